// SPDX-License-Identifier: MIT
#include "PdfText.h"
#include "PreviewSupport.h"
#include "ReportFixture.h"
#include "reports/PrintSeam.h"
#include "reports/ReportBrowser.h"
#include "reports/ReportFindings.h"
#include "reports/ReportHtml.h"
#include "reports/TempTopN.h"
#include "reports/frmPrintTopN.h"
#include "shell/frmInfo.h"
#include "support/GridDriver.h"
#include "wholename/WholeNameChecker.h"
#include "widgets/ContextMenuGuard.h"
#include "widgets/FlexGrid.h"
#include "widgets/Twips.h"
#include "worksheets/TopNRanks.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <optional>

namespace {
// Finds the page by its object name, so renaming the widget breaks these tests. The callers use
// the result unchecked and first make sure that w itself is not null.
ReportBrowser* browser(frmPrintTopN* w) {
    return w->findChild<ReportBrowser*>(QStringLiteral("WebBrowser1"));
}

QPushButton* printButton(frmPrintTopN* w) {
    return w->findChild<QPushButton*>(QStringLiteral("cmdPrint"));
}

const QTextDocument* page(frmPrintTopN* w) {
    return browser(w)->document();
}

// Opens the preview of reportType and waits until its page has been built.
frmPrintTopN* openPreview(TestInstallation& inst, ReportType reportType, const QString& topN = "10") {
    frmPrintTopN* w = frmPrintTopN::ShowPreview(*inst.db, reportType, topN);
    if (!w)
        return nullptr;
    // The page is built from the event loop after ShowPreview returns, so a spy attached here is
    // early enough. For a preview that is already open no new build comes, and this helper would
    // wait out its 30 seconds and answer null; tests of that case call ShowPreview directly.
    QSignalSpy built(w, &frmPrintTopN::reportBuilt);
    if (!built.wait(30000))
        return nullptr;
    return w;
}

// Whether the browser shows what the page text makes of it: the same words in the same shape.
bool bodyIs(ReportBrowser* view, const QString& pageText) {
    QTextDocument expected;
    // The expected text goes through the same HTML import as the page, so whatever the toolkit
    // changes on the way in is changed on both sides.
    expected.setHtml(pageText);
    return expected.toPlainText() == view->document()->toPlainText() && Shape(&expected) == Shape(view->document());
}

// The widget of an HTML pane that the mouse's events reach: a text browser's viewport.
QWidget* mouseTarget(QWidget* pane) {
    // Three cases are tried in order: the pane is a text browser, it holds one, or it passes its
    // focus to an inner widget. Null means that none of them is there yet, which the Help tab
    // tests poll for.
    if (auto* area = qobject_cast<QTextBrowser*>(pane))
        return area->viewport();
    if (auto* inner = pane->findChild<QTextBrowser*>())
        return inner->viewport();
    return pane->focusProxy();
}

// Records the mouse and context-menu events that reach a widget.
class EventRecorder : public QObject {
public:
    // An event filter sees an event before the widget handles it. An event swallowed before it
    // gets this far is missing from the list, and that is how the tests notice the guard at work.
    explicit EventRecorder(QObject* target) : m_target(target) { target->installEventFilter(this); }
    ~EventRecorder() override {
        // The target can be destroyed before the recorder, which the QPointer turns into null.
        if (m_target)
            m_target->removeEventFilter(this);
    }
    QList<QEvent::Type> seen;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        // Other events, such as moves and paints, are left out, so that the lists can be compared
        // exactly.
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease ||
            e->type() == QEvent::ContextMenu)
            seen << e->type();
        // False lets the event go on to the widget: recording does not change what a click does.
        return false;
    }

private:
    QPointer<QObject> m_target;
};

// Sends a click of button and, for the right button, the context-menu request that follows it;
// answers the events that reached the target.
QList<QEvent::Type> click(QWidget* target, Qt::MouseButton button) {
    // The recorder lives for this one click, so nothing from earlier or later gets into the
    // answer.
    EventRecorder recorder(target);
    const QPointF pos(20, 20);
    const QPointF global = target->mapToGlobal(pos);
    // The last button argument is the set held down during the event: the button itself on the
    // press, none on the release.
    QMouseEvent press(QEvent::MouseButtonPress, pos, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, global, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    // sendEvent goes straight to the widget and skips the window code that would turn a right
    // click into a menu request, so the request is sent by hand.
    if (button == Qt::RightButton) {
        QContextMenuEvent menu(QContextMenuEvent::Mouse, pos.toPoint(), global.toPoint());
        QApplication::sendEvent(target, &menu);
    }
    return recorder.seen;
}

const QList<QEvent::Type> kRightClick{QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::ContextMenu};
const QList<QEvent::Type> kLeftClick{QEvent::MouseButtonPress, QEvent::MouseButtonRelease};

// Whether a real right click on the view's page makes the toolkit ask for its context menu.
// waitMs: how long a menu may take to be asked for; a busy machine needs more where one is expected.
bool pageAsksForMenu(QWidget* view, int waitMs = 2000) {
    // With this policy the widget emits a signal where it would otherwise open a menu, and an open
    // menu would hold up the test.
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    QSignalSpy asked(view, &QWidget::customContextMenuRequested);
    QWidget* target = mouseTarget(view);
    // Through the window, as the system hands a click over: the toolkit then asks for the menu.
    QWidget* window = view->window();
    // The position is mapped from the inner target to the window, because the click is given to
    // the window and finds its widget from there.
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, target->mapTo(window, QPoint(30, 30)));
    // The signal may already have come during the click, and wait looks only for a further one, so
    // the count is read first. An answer of no costs the full waitMs.
    const bool answer = asked.count() > 0 || asked.wait(waitMs);
    // Puts back the default policy, not whichever one the widget had before the call.
    view->setContextMenuPolicy(Qt::DefaultContextMenu);
    return answer;
}

// The main window on its Worksheet tab.
struct MainWindow {
    // Form_Load runs before the window is shown, and the tab is chosen last, so the buttons and
    // grids of the Worksheet tab are in view when a test uses them.
    explicit MainWindow(TestInstallation& inst) : info(*inst.db) {
        info.Form_Load();
        info.show();
        info.findChild<QTabBar*>(QStringLiteral("tabInfo"))->setCurrentIndex(3);
    }
    QPushButton* button(const char* name) { return info.findChild<QPushButton*>(QLatin1String(name)); }
    FlexGrid* grid(const char* name) { return info.findChild<FlexGrid*>(QLatin1String(name)); }
    frmInfo info;
};

} // namespace

// Drives the report preview window as a user would and checks the page, the printed file and the
// guard that holds back context menus. A typical test fills an installation, opens a preview,
// waits for its page and compares it with the expected rows. Printing goes through a handler
// installed once for the whole class, which writes to the file named in m_pdf and leaves its
// outcome in m_printed. There is one preview at a time in the program, so each test has to close
// its own; the check before each test fails if a window or the guard is left over.
class tst_printpreview : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void topNReport();
    void emptyTopNReport();
    void rankedNamesNumberedInRankOrder();
    void markupInValuesIsText();
    void initialReport();
    void openPreviewIsOnlyBroughtToFront();
    void browserSize_data();
    void browserSize();
    void guardLivesWithTheWindow();
    void guardSwallowsRightClicksOnHtmlPanes();
    void rightClickOpensNoMenuWhileOpen();
    void printButtonPrintsThePage();
    void previewShowsThePrintedPages();
    void printedPageIsText_data();
    void printedPageIsText();
    void failedPrintIsTold();
    void systemPrinterGetsTextThroughTheSpooler_data();
    void systemPrinterGetsTextThroughTheSpooler();
    void longWordsWrapInTheirCells_data();
    void longWordsWrapInTheirCells();
    void wordsBreakOnlyWhenTheyCannotFit_data();
    void wordsBreakOnlyWhenTheyCannotFit();
    void logoPathAsWritten_data();
    void logoPathAsWritten();
    void pageIsNotSelectable();
    void failedReadLeavesThePageBlank();
    void unsavedRankRefusesTheTopNPreview();
    void otherStepsButtonLeavesTheOpenReport();

private:
    // Prints the open preview through its Print button; answers whether the job succeeded.
    bool printThroughButton(frmPrintTopN* w);

    // Read when the print handler runs, so a test sets it before it presses Print.
    QString m_pdf;
    // Counts the runs of the handler across all tests; a test that checks the count sets it to 0
    // first.
    int m_prints = 0;
    // Empty while a job is pending, then true or false. It has to be reset before each new job.
    std::optional<bool> m_printed;
};

void tst_printpreview::initTestCase() {
    // The system's print dialog would wait for a user: the page prints to the PDF file that the
    // dialog gives when the user chooses a file.
    SetPrintHandler([this](ReportBrowser& view, Prompter& prompter) {
        ++m_prints;
        // The job may end after the handler has returned, so the printer lives on the heap and is
        // deleted by the callback that reports the outcome.
        auto* printer = new QPrinter(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(m_pdf);
        PrintOnPrinter(view, prompter, *printer, [this, printer](bool success) {
            m_printed = success;
            delete printer;
        });
    });
}

bool tst_printpreview::printThroughButton(frmPrintTopN* w) {
    // Without the reset, the outcome of an earlier job would end the wait below at once.
    m_printed.reset();
    // A click on a disabled button does nothing, so the answer is given here instead of after a
    // wait of 30 seconds.
    if (!printButton(w)->isEnabled())
        return false;
    printButton(w)->click();
    // False covers both a job that failed and one that did not report in time.
    return QTest::qWaitFor([this] { return m_printed.has_value(); }, 30000) && *m_printed;
}

void tst_printpreview::init() {
    // A preview left open would be handed to the next test in place of its own, with the old
    // report in it.
    QVERIFY(!frmPrintTopN::Instance());
    QVERIFY(!IsMouseHooked());
}

void tst_printpreview::topNReport() {
    TestInstallation inst;
    // Declared after the installation and so destroyed before it: the window closes while its
    // database still exists, even when a check fails and the test returns early. The other tests
    // keep the same order.
    PreviewCloser closer;
    QVERIFY(PlaceLogo(inst));
    AddSaved(*inst.db, "Cy", "Greek", "B", "lord");
    AddSaved(*inst.db, "Bea", "Latin", "G", "blessed");
    AddSaved(*inst.db, "Abe", "Hebrew", "B", "father");
    AddRank(*inst.db, "01", "Bea", "Latin", "G", "blessed");
    // Prepares the scratch table that the Top-N report is read from. Rows added after this call
    // would not be in the report.
    QVERIFY(FillTempTopN(*inst.db, "10"));
    frmPrintTopN* w = openPreview(inst, ReportType::TopN);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QString("Top 10 Tovin Names Report"));
    QVERIFY(w->isVisible());
    ReportBrowser* view = browser(w);

    ReportRows rows;
    // Bea is both saved and ranked, and is expected in the ranked table alone. The saved names
    // come sorted, Abe before Cy, although Cy was written first.
    rows.ranked = {{"Bea", "Latin", "G", "blessed"}};
    rows.saved = {{"Abe", "Hebrew", "B", "father"}, {"Cy", "Greek", "B", "lord"}};
    QVERIFY(bodyIs(view, BuildReportHtml(ReportType::TopN, ReportLogoFolder(inst.folder()), "10", rows)));
    QCOMPARE(Headings(page(w)), (QStringList{"Your Top 10 Selected Tovin Names", "Your Selected Tovin Names"}));
    QCOMPARE(TableRows(page(w), 0), (QStringList{"No.|Name|Origin|Boy/Girl|Meaning", "1|Bea|Latin|G|blessed"}));
    QCOMPARE(TableRows(page(w), 1),
             (QStringList{"No.|Name|Origin|Boy/Girl|Meaning", "1|Abe|Hebrew|B|father", "2|Cy|Greek|B|lord"}));
    // The page's button is the window's own, under the page; the page shows no button of its own.
    QCOMPARE(printButton(w)->text(), QString("&Print"));
    QVERIFY(printButton(w)->isVisible() && printButton(w)->isEnabled());
    QVERIFY(printButton(w)->geometry().top() >= view->geometry().bottom());
    QVERIFY(!page(w)->toPlainText().contains("Print"));
    // The logo is loaded from the application folder, from the address the page writes.
    const QString logo = ReportLogoFolder(inst.folder()) + "\\logocust.jpg";
    QCOMPARE(ImageNames(page(w)), QStringList{logo});
    // The address in the page is not a plain path; ImageFile has to lead from it back to the file
    // in the installation.
    QCOMPARE(ReportBrowser::ImageFile(QUrl(logo)), inst.path("logocust.jpg"));
    const QImage shown = page(w)->resource(QTextDocument::ImageResource, QUrl(logo)).value<QImage>();
    QVERIFY(!shown.isNull());
    // Equal sizes show that the picture was loaded from that file and not replaced by a
    // placeholder.
    QCOMPARE(shown.size(), QImage(inst.path("logocust.jpg")).size());
}

void tst_printpreview::emptyTopNReport() {
    TestInstallation inst;
    PreviewCloser closer;
    // Run with no saved and no ranked names, so the scratch table is empty.
    QVERIFY(FillTempTopN(*inst.db, "10"));
    frmPrintTopN* w = openPreview(inst, ReportType::TopN);
    QVERIFY(w);
    ReportBrowser* view = browser(w);
    QVERIFY(bodyIs(view, BuildReportHtml(ReportType::TopN, ReportLogoFolder(inst.folder()), "10", {})));
    QCOMPARE(Headings(page(w)).size(), 2);
    // A table without names keeps its heading row, and both headings of the page stay.
    QCOMPARE(TableRows(page(w), 0), QStringList{"No.|Name|Origin|Boy/Girl|Meaning"});
    QCOMPARE(TableRows(page(w), 1), QStringList{"No.|Name|Origin|Boy/Girl|Meaning"});
}

void tst_printpreview::rankedNamesNumberedInRankOrder() {
    TestInstallation inst;
    PreviewCloser closer;
    AddSaved(*inst.db, "Abe", "Hebrew", "B", "father");
    AddSaved(*inst.db, "Cy", "Greek", "B", "lord");
    // The ranks are written out of order and with a gap. The report sorts by rank but numbers by
    // position, so Cy with rank 03 is shown as 2.
    AddRank(*inst.db, "03", "Cy", "Greek", "B", "lord");
    AddRank(*inst.db, "01", "Abe", "Hebrew", "B", "father");
    QVERIFY(FillTempTopN(*inst.db, "5"));
    frmPrintTopN* w = openPreview(inst, ReportType::TopN, "5");
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QString("Top 5 Tovin Names Report"));
    QCOMPARE(TableRows(page(w), 0),
             (QStringList{"No.|Name|Origin|Boy/Girl|Meaning", "1|Abe|Hebrew|B|father", "2|Cy|Greek|B|lord"}));
    // Both saved names are ranked, which leaves the second table with its heading row alone.
    QCOMPARE(TableRows(page(w), 1), QStringList{"No.|Name|Origin|Boy/Girl|Meaning"});
}

void tst_printpreview::markupInValuesIsText() {
    TestInstallation inst;
    PreviewCloser closer;
    AddSaved(*inst.db, "Abe", "Hebrew", "B", "<b>father</b> & <script>x()</script>");
    QVERIFY(FillTempTopN(*inst.db, "10"));
    frmPrintTopN* w = openPreview(inst, ReportType::TopN);
    QVERIFY(w);
    // The tags come back letter for letter in the cell's text. Had they been read as markup, the
    // brackets would be gone and father would be bold.
    QCOMPARE(TableRows(page(w), 1).value(1), QString("1|Abe|Hebrew|B|<b>father</b> & <script>x()</script>"));
    QCOMPARE(MarkedTableRuns(page(w)), 0);
}

void tst_printpreview::initialReport() {
    TestInstallation inst;
    PreviewCloser closer;
    // The three rows differ in the fourth field: a Null, an empty text and a letter. The third row
    // also has markup characters in two cells.
    AddInitial(*inst.db, {"Anna", "Marie", "Smith", std::nullopt, "AMS"});
    AddInitial(*inst.db, {"Ben", "", "Lee", "", "BL"});
    AddInitial(*inst.db, {"Cy", "<i>", "Ray", "Q", "C<R"});
    frmPrintTopN* w = openPreview(inst, ReportType::Initial);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QString("Tovin Full Name and Initial Report"));
    ReportBrowser* view = browser(w);
    ReportRows rows;
    rows.initial = {{"Anna", "Marie", "Smith", std::nullopt, "AMS"},
                    {"Ben", "", "Lee", "", "BL"},
                    {"Cy", "<i>", "Ray", "Q", "C<R"}};
    WholeNameChecker checker(*inst.db);
    // The remarks on the whole names are worked out from the same rows and database, so the
    // expected page holds them in full.
    rows.initialFindings = ReportFindings(checker, rows.initial);
    QVERIFY(bodyIs(view, BuildReportHtml(ReportType::Initial, ReportLogoFolder(inst.folder()), "10", rows)));
    QCOMPARE(Headings(page(w)).value(0), QString("Your Tovin Full Name and Initials"));
    // After the table, how each whole name reads, its typed text shown as text.
    QCOMPARE(Headings(page(w), 3), QStringList{"How the whole names read"});
    for (const char* line : {"1. Anna Marie Smith: ", "2. Ben Lee: ", "3. Cy <i> Ray: "})
        QVERIFY2(page(w)->toPlainText().contains(QString::fromUtf8(line)), line);
    // A Null is the blank that keeps the cell, an empty text an empty cell.
    QCOMPARE(TableRows(page(w), 0).value(1), QString("1|Anna|Marie|Smith|") + QChar(0xA0) + "|AMS");
    QCOMPARE(TableRows(page(w), 0).value(2), QString("2|Ben||Lee||BL"));
    QCOMPARE(TableRows(page(w), 0).value(3), QString("3|Cy|<i>|Ray|Q|C<R"));
    QCOMPARE(MarkedTableRuns(page(w)), 0);
}

void tst_printpreview::openPreviewIsOnlyBroughtToFront() {
    TestInstallation inst;
    PreviewCloser closer;
    AddSaved(*inst.db, "Abe", "Hebrew", "B", "father");
    AddInitial(*inst.db, {"Abe", "", "", "", "A"});
    QVERIFY(FillTempTopN(*inst.db, "10"));
    frmPrintTopN* w = openPreview(inst, ReportType::TopN);
    QVERIFY(w);
    // Attached after the first build is over, so a signal seen from here on would mean that the
    // page was built again.
    QSignalSpy built(w, &frmPrintTopN::reportBuilt);
    // The other step's Print Preview while the window is open.
    QCOMPARE(frmPrintTopN::ShowPreview(*inst.db, ReportType::Initial, "10"), w);
    // Waits for something that must not happen, so a passing run always spends the 1.5 seconds.
    QVERIFY(!built.wait(1500));
    QCOMPARE(w->windowTitle(), QString("Top 10 Tovin Names Report"));
    QCOMPARE(w->reportType(), ReportType::TopN);
    QCOMPARE(Headings(page(w)).value(0), QString("Your Top 10 Selected Tovin Names"));
    QCOMPARE(TableRows(page(w), 1).value(1), QString("1|Abe|Hebrew|B|father"));
}

void tst_printpreview::browserSize_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QSize>("twips");
    // Each size needs both its width and its height: 1280 x 720 is wide enough for the largest
    // page but too low, and gets the middle one.
    QTest::newRow("800 x 600") << 800 << 600 << QSize(11800, 8000);
    QTest::newRow("1024 x 768") << 1024 << 768 << QSize(14360, 10520);
    QTest::newRow("1920 x 1080") << 1920 << 1080 << QSize(14360, 10520);
    QTest::newRow("1280 x 720") << 1280 << 720 << QSize(11800, 8000);
    // One line under 600 is enough to fall to the smallest size, although the width would do for
    // the largest.
    QTest::newRow("1024 x 599") << 1024 << 599 << QSize(8600, 6200);
    // A screen that could not be measured counts as 0 x 0 and gets the smallest size.
    QTest::newRow("unknown screen") << 0 << 0 << QSize(8600, 6200);
}

void tst_printpreview::browserSize() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QSize, twips);
    TestInstallation inst;
    PreviewCloser closer;
    frmPrintTopN* w = frmPrintTopN::ShowPreview(*inst.db, ReportType::Initial, "10");
    QVERIFY(w);
    // Sizes the window as if the screen had the row's measurements, so the result does not depend
    // on the machine. The page need not be built for this.
    w->SizeForScreen(short(width), short(height));
    ReportBrowser* view = browser(w);
    QCOMPARE(Twips::geometry(view), QRect(QPoint(0, 0), twips));
    // The size in pixels is derived from the twips through the same conversion, so it holds at
    // other screen resolutions too.
    QCOMPARE(view->size(), QSize(Twips::toPixels(twips.width(), view), Twips::toPixels(twips.height(), view)));
    QVERIFY(w->width() >= view->width() && w->height() >= view->height());
    // The Print button sits under the page, inside the window.
    const QRect button = printButton(w)->geometry();
    QVERIFY(button.top() > view->geometry().bottom());
    // The rectangle starts at 0,0 because the button's geometry is relative to the window.
    QVERIFY(QRect(QPoint(0, 0), w->size()).contains(button));
}

void tst_printpreview::guardLivesWithTheWindow() {
    TestInstallation inst;
    PreviewCloser closer;
    frmPrintTopN* w = frmPrintTopN::ShowPreview(*inst.db, ReportType::Initial, "10");
    QVERIFY(w);
    QCOMPARE(frmPrintTopN::Instance(), w);
    QVERIFY(IsMouseHooked());
    // Asking again for an open preview gives the same window and must leave the guard in place.
    QCOMPARE(frmPrintTopN::ShowPreview(*inst.db, ReportType::Initial, "10"), w);
    QVERIFY(IsMouseHooked());
    QVERIFY(w->close());
    // The guard and the instance end with close itself, while the window object still waits for
    // its deletion.
    QVERIFY(!IsMouseHooked());
    QVERIFY(!frmPrintTopN::Instance());
    // A new preview after the close is a new window with a page of its own.
    QSignalSpy destroyed(w, &QObject::destroyed);
    // Deferred deletions wait for the event loop. Sending them here makes the old window go now,
    // and the spy confirms that it did.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(destroyed.size(), 1);
    frmPrintTopN* again = openPreview(inst, ReportType::Initial);
    QVERIFY(again);
    QVERIFY(IsMouseHooked());
}

void tst_printpreview::guardSwallowsRightClicksOnHtmlPanes() {
    TestInstallation inst;
    PreviewCloser closer;
    frmInfo info(*inst.db);
    info.Form_Load();
    info.show();
    // The Help tab's pane is made when the tab is first shown.
    info.findChild<QTabBar*>("tabInfo")->setCurrentIndex(4);
    auto* help = info.findChild<QWidget*>("dhtmHelp");
    QVERIFY(help);
    // The pane's inner page may appear some time after the tab is chosen, so the test polls until
    // there is something to click.
    QTRY_VERIFY_WITH_TIMEOUT(mouseTarget(help), 15000);
    QLineEdit lineEdit;
    lineEdit.show();

    frmPrintTopN* w = openPreview(inst, ReportType::Initial);
    QVERIFY(w);
    ReportBrowser* report = browser(w);
    // Both the viewport and the outer widget are tried, since an event sent to either has to be
    // caught. The Help pane belongs to another window: the guard is not limited to the preview.
    const QList<QWidget*> panes{mouseTarget(report), report, mouseTarget(help), help};
    for (QWidget* pane : panes) {
        // An empty list means that the press, the release and the menu request were all held back
        // before the widget's own filters.
        QVERIFY2(click(pane, Qt::RightButton).isEmpty(), qPrintable(pane->objectName()));
        QCOMPARE(click(pane, Qt::LeftButton), kLeftClick);
    }
    // An ordinary field and the preview window outside its page keep their right click.
    QCOMPARE(click(&lineEdit, Qt::RightButton), kRightClick);
    QCOMPARE(click(w, Qt::RightButton), kRightClick);
    // The page's scroll bar and the window's button keep their own menus (the scroll bar's asked
    // for, not opened).
    report->verticalScrollBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    QCOMPARE(click(report->verticalScrollBar(), Qt::RightButton), kRightClick);
    QCOMPARE(click(printButton(w), Qt::RightButton), kRightClick);

    QVERIFY(w->close());
    // With the preview closed, the same panes get their right clicks back.
    for (QWidget* pane : {mouseTarget(help), help}) {
        QCOMPARE(click(pane, Qt::RightButton), kRightClick);
        QCOMPARE(click(pane, Qt::LeftButton), kLeftClick);
    }
}

void tst_printpreview::rightClickOpensNoMenuWhileOpen() {
    TestInstallation inst;
    PreviewCloser closer;
    frmInfo info(*inst.db);
    info.Form_Load();
    info.show();
    // The Help tab's pane is made when the tab is first shown.
    info.findChild<QTabBar*>("tabInfo")->setCurrentIndex(4);
    auto* help = info.findChild<QWidget*>("dhtmHelp");
    QVERIFY(help);
    QTRY_VERIFY_WITH_TIMEOUT(mouseTarget(help), 15000);
    QVERIFY(QTest::qWaitForWindowExposed(&info));
    // Shows first that a right click here does raise a request; otherwise the refusals further
    // down would prove nothing.
    QVERIFY(pageAsksForMenu(help, 15000));

    frmPrintTopN* w = openPreview(inst, ReportType::Initial);
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Without the guard the report's browser asks for its menu as any widget does.
    UnhookMouse();
    QVERIFY(pageAsksForMenu(browser(w)));
    HookMouse();
    // Left clicks still reach both pages; right clicks raise no menu.
    {
        // The block ends the recorder before the right clicks, which are judged by the menu signal
        // instead.
        EventRecorder recorder(mouseTarget(browser(w)));
        QTest::mouseClick(mouseTarget(browser(w)), Qt::LeftButton, {}, QPoint(30, 30));
        QCOMPARE(recorder.seen, kLeftClick);
    }
    QVERIFY(!pageAsksForMenu(browser(w)));
    QVERIFY(!pageAsksForMenu(help));
    QVERIFY(w->close());
    // The longer wait is for a request that is expected; the refusals above use the shorter
    // default.
    QVERIFY(pageAsksForMenu(help, 15000));
}

void tst_printpreview::printButtonPrintsThePage() {
    TestInstallation inst;
    PreviewCloser closer;
    QVERIFY(PlaceLogo(inst));
    AddRank(*inst.db, "01", "Abe", "Hebrew", "B", "father");
    QVERIFY(FillTempTopN(*inst.db, "10"));
    m_pdf = inst.path("report.pdf");
    // The three ways of pressing the button below are counted from here: mouse 1, Space 2, Alt+P
    // 3.
    m_prints = 0;
    frmPrintTopN* w = openPreview(inst, ReportType::TopN);
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    m_printed.reset();
    QTest::mouseClick(printButton(w), Qt::LeftButton, {}, printButton(w)->rect().center());
    QVERIFY(QTest::qWaitFor([this] { return m_printed.has_value(); }, 30000));
    QCOMPARE(m_prints, 1);
    QCOMPARE(*m_printed, true);
    QFile pdf(m_pdf);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // The size and the first five bytes are a rough check that a PDF was written; its words are
    // read in printedPageIsText.
    QVERIFY(pdf.size() > 1000);
    QVERIFY(pdf.read(5) == "%PDF-");

    // The keyboard reaches the button: Tab from the page past Preview, and Alt+P from anywhere in the
    // window.
    w->activateWindow();
    // Keyboard focus is given only in the active window, so the Tab checks need this wait.
    QVERIFY(QTest::qWaitForWindowActive(w));
    browser(w)->setFocus();
    QTest::keyClick(browser(w), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->findChild<QPushButton*>("cmdPreview"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), printButton(w));
    m_printed.reset();
    QTest::keyClick(printButton(w), Qt::Key_Space);
    QVERIFY(QTest::qWaitFor([this] { return m_printed.has_value(); }, 30000));
    QCOMPARE(m_prints, 2);
    browser(w)->setFocus();
    m_printed.reset();
    // The shortcut comes from the ampersand in the button's label, and it has to work while the
    // page has the focus.
    QTest::keyClick(browser(w), Qt::Key_P, Qt::AltModifier);
    QVERIFY(QTest::qWaitFor([this] { return m_printed.has_value(); }, 30000));
    QCOMPARE(m_prints, 3);
}

// The Preview button shows the printed pages; their Print button prints as the window's does, and
// Escape closes them.
void tst_printpreview::previewShowsThePrintedPages() {
    TestInstallation inst;
    PreviewCloser closer;
    QVERIFY(PlaceLogo(inst));
    AddInitial(*inst.db, {"Anna", "Marie", "Smith", std::nullopt, "AMS"});
    m_pdf = inst.path("report.pdf");
    m_prints = 0;
    frmPrintTopN* w = openPreview(inst, ReportType::Initial);
    QVERIFY(w);
    auto* preview = w->findChild<QPushButton*>("cmdPreview");
    QVERIFY(preview && preview->isVisible() && preview->isEnabled());
    QCOMPARE(preview->text(), QString("Pre&view..."));
    QVERIFY(preview->geometry().right() < printButton(w)->geometry().left());
    // The first pass leaves with Escape and must print nothing, the second prints. The order
    // matters to the counts: 0 after the first, 1 after the second.
    for (bool printIt : {false, true}) {
        preview->click();
        auto* dialog = w->findChild<QDialog*>("dlgPrintPreview");
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        auto* pages = dialog->findChild<QPrintPreviewWidget*>("previewPages");
        QVERIFY(pages);
        // Lays out the pages now, so that the page count can be read straight away.
        pages->updatePreview();
        QCOMPARE(pages->pageCount(), 1);
        // Turns null when the dialog is destroyed. Both ways of closing must lead to that, not
        // just to a hidden dialog.
        QPointer<QDialog> open(dialog);
        if (printIt) {
            m_printed.reset();
            dialog->findChild<QPushButton*>("cmdPreviewPrint")->click();
            QVERIFY(QTest::qWaitFor([this] { return m_printed.has_value(); }, 30000));
            QVERIFY(*m_printed);
            QCOMPARE(m_prints, 1);
            QFile pdf(m_pdf);
            QVERIFY(pdf.open(QIODevice::ReadOnly));
            QVERIFY(PdfText::of(pdf.readAll()).contains("Anna"));
        } else {
            QTest::keyClick(dialog, Qt::Key_Escape);
            QCOMPARE(m_prints, 0);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!open);
    }
}

void tst_printpreview::printedPageIsText_data() {
    QTest::addColumn<ReportType>("type");
    QTest::addColumn<QStringList>("lines");
    // Each entry is looked for on its own, so the row says nothing about the order of the words on
    // the page.
    QTest::newRow("Top-N report") << ReportType::TopN
                                  << QStringList{"Your Top 10 Selected Tovin Names",
                                                 "Your Selected Tovin Names",
                                                 "Bea",
                                                 "Latin",
                                                 "blessed",
                                                 "Abe",
                                                 "Hebrew",
                                                 "father",
                                                 "Cy",
                                                 "<lord> & master"};
    QTest::newRow("full-name report")
        << ReportType::Initial
        << QStringList{"Your Tovin Full Name and Initials", "Anna", "Marie", "Smith", "AMS", "Cy", "<i>", "C<R"};
}

// The printed file holds the report's words as text, not a picture of them, and leaves out the
// page's own Print button.
void tst_printpreview::printedPageIsText() {
    QFETCH(ReportType, type);
    QFETCH(QStringList, lines);
    TestInstallation inst;
    PreviewCloser closer;
    QVERIFY(PlaceLogo(inst));
    AddSaved(*inst.db, "Cy", "Greek", "B", "<lord> & master");
    AddSaved(*inst.db, "Bea", "Latin", "G", "blessed");
    AddSaved(*inst.db, "Abe", "Hebrew", "B", "father");
    AddRank(*inst.db, "01", "Bea", "Latin", "G", "blessed");
    QVERIFY(FillTempTopN(*inst.db, "10"));
    AddInitial(*inst.db, {"Anna", "Marie", "Smith", std::nullopt, "AMS"});
    AddInitial(*inst.db, {"Cy", "<i>", "Ray", "Q", "C<R"});
    m_pdf = inst.path("report.pdf");
    frmPrintTopN* w = openPreview(inst, type);
    QVERIFY(w);
    QVERIFY(printThroughButton(w));
    QFile pdf(m_pdf);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QString text = PdfText::of(pdf.readAll());
    // A missing word is reported together with the whole text that was read, which shows whether
    // one cell or the whole page is at fault.
    for (const QString& line : lines)
        QVERIFY2(text.contains(line), qPrintable(line + " not in the printed text:\n" + text));
    QVERIFY2(text.contains(ReportFooterLine()), qPrintable(text));
    QVERIFY2(!text.contains("Print"), qPrintable(text));
    // The logo is printed with the words.
    QVERIFY(pdf.seek(0));
    // The image object in the raw file stands for the logo, since the text reader passes over
    // pictures.
    QVERIFY(pdf.readAll().contains("/Subtype /Image"));
    // On screen the button is still there to be pressed.
    QVERIFY(printButton(w)->isVisible() && printButton(w)->isEnabled());
}

void tst_printpreview::failedPrintIsTold() {
    TestInstallation inst;
    PreviewCloser closer;
    // The folder does not exist, so the file cannot be created and the job fails.
    m_pdf = inst.path("no such folder/report.pdf");
    frmPrintTopN* w = openPreview(inst, ReportType::Initial);
    QVERIFY(w);
    // The expected message is registered before the click, because it appears while the job runs.
    inst.prompter.expect("Failed to print the report!", "Error", MessageIcon::Critical);
    QVERIFY(!printThroughButton(w));
    QVERIFY(inst.prompter.allSeen());
    QVERIFY(!QFile::exists(m_pdf));
}

void tst_printpreview::systemPrinterGetsTextThroughTheSpooler_data() {
    QTest::addColumn<int>("exitCode");
    QTest::newRow("printed") << 0;
    QTest::newRow("the spooler refuses") << 1;
}

// A system printer is given the page as a PDF of text through the spooler's lp command, here a stand-in
// on PATH that keeps its arguments and the file it was given.
void tst_printpreview::systemPrinterGetsTextThroughTheSpooler() {
    QFETCH(int, exitCode);
    TestInstallation inst;
    PreviewCloser closer;
    AddInitial(*inst.db, {"Anna", "Marie", "Smith", std::nullopt, "AMS"});
    const QString bin = inst.path("bin");
    QVERIFY(QDir().mkpath(bin));
    QFile lp(bin + "/lp");
    QVERIFY(lp.open(QIODevice::WriteOnly));
    // The script writes each argument on a line of its own, copies the last one, which is the
    // file, and ends with the row's exit code. The copy is needed because the program removes its
    // file afterwards.
    lp.write(QString("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1/args'\nfor f; do last=\"$f\"; done\n"
                     "cp \"$last\" '%1/spooled.pdf'\nexit %2\n")
                 .arg(inst.path(""))
                 .arg(exitCode)
                 .toUtf8());
    lp.close();
    // Without the execute permission the script could not be started as a command.
    QVERIFY(lp.setPermissions(lp.permissions() | QFileDevice::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    // The folder goes in front of the old value, so this lp is found before one installed on the
    // system.
    qputenv("PATH", bin.toUtf8() + ":" + path);

    frmPrintTopN* w = openPreview(inst, ReportType::Initial);
    QVERIFY(w);
    if (exitCode != 0)
        inst.prompter.expect("Failed to print the report!", "Error", MessageIcon::Critical);
    std::optional<bool> printed;
    // The printer's name holds quotes, a blank and something that looks like an option; it has to
    // arrive as one unchanged argument.
    PrintThroughSpooler(*browser(w), inst.prompter, {"Office \"2\" -x", 2, "two-sided-long-edge"}, ReportPageLayout(),
                        {}, [&](bool ok) { printed = ok; });
    QTRY_VERIFY_WITH_TIMEOUT(printed.has_value(), 20000);
    // Put back after the job has ended, so that later tests run with the usual PATH.
    qputenv("PATH", path);
    QCOMPARE(*printed, exitCode == 0);
    QVERIFY(inst.prompter.verifyDone());

    QFile args(inst.path("args"));
    QVERIFY(args.open(QIODevice::ReadOnly));
    const QStringList given = QString::fromUtf8(args.readAll()).split('\n', Qt::SkipEmptyParts);
    // The double dash ends the options, so what follows it is taken as a file whatever its name
    // begins with.
    QCOMPARE(given.mid(0, 7),
             (QStringList{"-d", "Office \"2\" -x", "-n", "2", "-o", "sides=two-sided-long-edge", "--"}));
    // The temporary file is gone once the spooler has it.
    QVERIFY(!QFile::exists(given.value(7)));
    QFile pdf(inst.path("spooled.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QString text = PdfText::of(pdf.readAll());
    QVERIFY2(text.contains("Anna") && text.contains("Smith"), qPrintable(text));
}

void tst_printpreview::longWordsWrapInTheirCells_data() {
    // 16000 letters, 4 characters of markup and 16763 more letters make 32767, the same length as
    // long2. The markup sits deep inside the word, where it must still be kept as text.
    const QString long1 = QString(16000, 'W') + "<b>&" + QString(32767 - 16000 - 4, 'M');
    const QString long2 = QString(32767, 'm');
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<InitialReportRow>("row");
    const InitialReportRow oneLong{"Anna", "Marie", long1, "Q", "AMWQ"};
    const InitialReportRow allLong{long2, long1, long2, long1, "AMWQ"};
    // Three screens with two rows each give six runs, one screen for each page size the window can
    // take.
    for (const QSize& screen : {QSize(1024, 768), QSize(800, 600), QSize(640, 480)}) {
        const QString size = QString("%1 x %2").arg(screen.width()).arg(screen.height());
        QTest::addRow("one long last name, %s", qPrintable(size)) << screen << oneLong;
        QTest::addRow("every cell long, %s", qPrintable(size)) << screen << allLong;
    }
}

// One unbroken word as long as a cell takes breaks inside its cell: every column stays in the
// window and on the printed page, and each cell still holds the text that was saved.
void tst_printpreview::longWordsWrapInTheirCells() {
    QFETCH(QSize, screen);
    QFETCH(InitialReportRow, row);
    TestInstallation inst;
    PreviewCloser closer;
    AddInitial(*inst.db, row);
    m_pdf = inst.path("report.pdf");
    frmPrintTopN* w = openPreview(inst, ReportType::Initial);
    QVERIFY(w);
    // Changes the width after the page is built, so the long words have to be laid out again for
    // the new window.
    w->SizeForScreen(short(screen.width()), short(screen.height()));
    ReportBrowser* view = browser(w);
    // The text is laid out exactly as wide as the visible area; the cell checks below rest on
    // that.
    QCOMPARE(view->document()->textWidth(), qreal(view->viewport()->width()));
    QCOMPARE(TableRows(page(w), 0).value(1),
             QStringList({"1", *row.first, *row.middle, *row.last, *row.other, *row.initials}).join('|'));
    QCOMPARE(MarkedTableRuns(page(w)), 0);
    // Every cell ends inside the page's width: nothing to scroll sideways to.
    const QTextTable* table = Tables(page(w)).value(0);
    QVERIFY(table);
    // A heading row and one name with six columns each: 2 x 6 = 12.
    QCOMPARE(table->rows() * table->columns(), 12);
    QAbstractTextDocumentLayout* layout = view->document()->documentLayout();
    for (int r = 0; r < table->rows(); ++r)
        for (int c = 0; c < table->columns(); ++c) {
            // Measures the first block of each cell in page coordinates. A right edge of 0 or less
            // would mean a cell that was not laid out.
            const QRectF cell = layout->blockBoundingRect(table->cellAt(r, c).firstCursorPosition().block());
            QVERIFY2(cell.right() > 0 && cell.right() <= view->viewport()->width(),
                     qPrintable(QString::number(cell.right())));
        }
    QCOMPARE(view->horizontalScrollBar()->maximum(), 0);

    // The printed page is narrower than the larger windows; one long value leaves the other
    // columns their width there.
    QVERIFY(printThroughButton(w));
    QFile pdf(m_pdf);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QStringList lines = PdfText::of(pdf.readAll()).split('\n');
    // Run for the row with one long name. In the other row the neighbouring columns are long as
    // well, so their words are broken by need.
    if (row.first == QStringLiteral("Anna")) {
        // Compared with whole lines: a short word split over two lines would not be found.
        for (const char* word : {"First", "Middle", "Other", "Initial", "Anna", "Marie", "Q", "AMWQ"})
            QVERIFY2(lines.contains(QLatin1String(word)), word);
    }
}

void tst_printpreview::wordsBreakOnlyWhenTheyCannotFit_data() {
    QTest::addColumn<QPageLayout>("layout");
    QTest::addColumn<InitialReportRow>("row");
    // Words that must come out unbroken go in whole; tooLong holds a word that must be broken, or
    // is empty when there is none.
    QTest::addColumn<QStringList>("whole");
    QTest::addColumn<QString>("tooLong");
    const QPageLayout a4 = ReportPageLayout();
    const QPageLayout a5(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                         QPageLayout::Millimeter);
    const QStringList heads{"No.", "First", "Middle", "Last", "Other", "Initial"};
    const QString longLast = "Wolfeschlegelsteinhausenbergerdorvoralternwaren";
    QTest::newRow("a long last name, A4")
        << a4 << InitialReportRow{"Olivia", "Maximiliana", longLast, "Q", "OMWQ"}
        << heads + QStringList{"Olivia", "Maximiliana", longLast, "Q", "OMWQ"} << QString();
    // The last name is not among the whole words: its hyphen gives it a regular place to break.
    QTest::newRow("long names in every place, A5")
        << a5 << InitialReportRow{"Olivia Rose", "Maximiliana Josephine", "Montgomery-Wolfeschlegelstein", "Q", "ORMMQ"}
        << heads + QStringList{"Olivia", "Rose", "Maximiliana", "Josephine", "Q", "ORMMQ"} << QString();
    // The narrow paper has both difficulties at once: five short first names that must stay whole
    // and a word of 120 letters that cannot.
    QTest::newRow("a long name beside many short ones and a word wider than the page, A5")
        << a5 << InitialReportRow{"Maximiliana", "Anne Marie Louise Josephine Claire", QString(120, 'W'), "Q", "MAWQ"}
        << heads + QStringList{"Maximiliana", "Anne", "Marie", "Louise", "Josephine", "Claire", "Q", "MAWQ"}
        << QString(120, 'W');
    QTest::newRow("a word wider than the page, A4")
        << a4 << InitialReportRow{"Olivia", "Marie", QString(160, 'W'), "Q", "OMWQ"}
        << heads + QStringList{"Olivia", "Marie", "Q", "OMWQ"} << QString(160, 'W');
}

// The printed full-name report keeps every word that fits a cell on its own whole on one line,
// beside a long name; only a word wider than any cell can be is broken, and all of it is printed.
void tst_printpreview::wordsBreakOnlyWhenTheyCannotFit() {
    QFETCH(QPageLayout, layout);
    QFETCH(InitialReportRow, row);
    QFETCH(QStringList, whole);
    QFETCH(QString, tooLong);
    TestInstallation inst;
    PreviewCloser closer;
    AddInitial(*inst.db, row);
    frmPrintTopN* w = openPreview(inst, ReportType::Initial);
    QVERIFY(w);
    const QString file = inst.path("report.pdf");
    std::optional<bool> printed;
    PrintToPdfFile(*browser(w), inst.prompter, file, layout, {}, [&](bool ok) { printed = ok; });
    // Read without waiting: with this call the outcome is reported before PrintToPdfFile returns.
    QVERIFY(printed.value_or(false));
    QFile pdf(file);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QString text = PdfText::of(pdf.readAll());
    QStringList words;
    // Splitting at line ends and blanks gives the words as they stand on the paper, so a broken
    // word shows up as its pieces.
    for (const QString& line : text.split('\n'))
        words += line.split(' ', Qt::SkipEmptyParts);
    for (const QString& word : whole)
        QVERIFY2(words.contains(word), qPrintable(word + " is not whole in the printed text:\n" + text));
    if (!tooLong.isEmpty()) {
        QVERIFY2(!words.contains(tooLong), qPrintable(text));
        // With the line ends removed, the pieces join up again, which shows that no letter was
        // lost at a break.
        QVERIFY2(QString(text).remove('\n').contains(tooLong), qPrintable(text));
    }
}

void tst_printpreview::logoPathAsWritten_data() {
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain") << "/opt/quillory";
    QTest::newRow("apostrophe and blank") << "/home/o'neil/my names";
    QTest::newRow("letters past ASCII") << QStringLiteral("/home/zo\u00EB/\u674E");
    // In an address, the hash starts a fragment, the question mark a query, and %20 reads as a
    // blank. Here they are plain characters of a folder's name and must survive the way there and
    // back.
    QTest::newRow("URL characters") << "/tmp/a#b?c%20d";
    // The folder's own backslash must not be mistaken for the one that the page puts before the
    // file name.
    QTest::newRow("a backslash of its own") << "/tmp/back\\slash";
}

// The logo's address as the page writes it (the folder's file address, a backslash, the file name)
// names the logo in that folder, whatever characters the folder's name holds.
void tst_printpreview::logoPathAsWritten() {
    QFETCH(QString, folder);
    QCOMPARE(ReportBrowser::ImageFile(QUrl(ReportLogoFolder(folder) + "\\logocust.jpg")), folder + "/logocust.jpg");
    // An address on the web names no local file and gives an empty path.
    QCOMPARE(ReportBrowser::ImageFile(QUrl("https://example.com/logocust.jpg")), QString());
}

// The report had no selection: neither a drag nor Select All marks any of its text.
void tst_printpreview::pageIsNotSelectable() {
    TestInstallation inst;
    PreviewCloser closer;
    AddInitial(*inst.db, {"Anna", "Marie", "Smith", std::nullopt, "AMS"});
    frmPrintTopN* w = openPreview(inst, ReportType::Initial);
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    ReportBrowser* view = browser(w);
    // The flags are the setting; the drag and the key press below check what comes of it.
    QCOMPARE(view->textInteractionFlags(), Qt::NoTextInteraction);
    QWidget* target = mouseTarget(view);
    QTest::mousePress(target, Qt::LeftButton, {}, QPoint(5, 5));
    // Goes from near the top left corner to halfway down the right side, across the text, where a
    // selectable page would mark some of it.
    QTest::mouseMove(target, QPoint(target->width() - 5, target->height() / 2));
    QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(target->width() - 5, target->height() / 2));
    QVERIFY(!view->textCursor().hasSelection());
    view->setFocus();
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(!view->textCursor().hasSelection());
    // The page still scrolls from the keyboard.
    QCOMPARE(view->focusPolicy(), Qt::StrongFocus);
}

void tst_printpreview::failedReadLeavesThePageBlank() {
    TestInstallation inst;
    PreviewCloser closer;
    // With the table gone, the report's query fails after the window has opened.
    QVERIFY(inst.db->ExecuteSQL("drop table tblinitial"));
    inst.prompter.expectAny();
    // openPreview is not used, because it would wait for a build that does not come here.
    frmPrintTopN* w = frmPrintTopN::ShowPreview(*inst.db, ReportType::Initial, "10");
    QVERIFY(w);
    QSignalSpy built(w, &frmPrintTopN::reportBuilt);
    QTRY_VERIFY_WITH_TIMEOUT(inst.prompter.allSeen(), 30000);
    QVERIFY(inst.prompter.shown().at(0).text.contains("tblinitial", Qt::CaseInsensitive));
    // The error message has been shown by now; this wait makes sure that no page follows it.
    QVERIFY(!built.wait(1000));
    QVERIFY(page(w)->isEmpty());
    // Nothing to print either: the button waits for a page.
    QVERIFY(!printButton(w)->isEnabled());
}

void tst_printpreview::unsavedRankRefusesTheTopNPreview() {
    TestInstallation inst;
    PreviewCloser closer;
    AddSaved(*inst.db, "Abe", "Hebrew", "B", "father");
    AddSaved(*inst.db, "Cy", "Greek", "B", "lord");
    // Fills the scratch table before the rank is chosen, to have known rows to compare with after
    // the refusal.
    QVERIFY(FillTempTopN(*inst.db, "10"));
    MainWindow main(inst);
    // Changes the rank in the grid without saving it, which is the state that the button must
    // refuse.
    GridDriver(main.grid("msfResult")).choose(1, TopNRanks::kRankColumn, "01");
    inst.prompter.expect("Record changed, please save before print!", "Top 10", MessageIcon::Information);
    main.button("cmdPrintTopN")->click();
    QVERIFY(inst.prompter.allSeen());
    QVERIFY(!frmPrintTopN::Instance());
    QVERIFY(!IsMouseHooked());
    // Nothing was written: the scratch rows are the last report's.
    QCOMPARE(inst.column("select name_desc || ' ' || name_mid || ' ' || name_select from TEMPTOPN"),
             (QStringList{"Abe 1 Y", "Cy 2 Y"}));
    // The chosen rank was not saved on the way either.
    QCOMPARE(inst.value("select count(*) from tbltopn"), QString("0"));
}

void tst_printpreview::otherStepsButtonLeavesTheOpenReport() {
    TestInstallation inst;
    PreviewCloser closer;
    AddSaved(*inst.db, "Abe", "Hebrew", "B", "father");
    AddSaved(*inst.db, "Cy", "Greek", "B", "lord");
    AddRank(*inst.db, "01", "Abe", "Hebrew", "B", "father");
    AddInitial(*inst.db, {"Abe", "Lee", "Ray", "", "ALR"});
    MainWindow main(inst);
    // The test does not fill the scratch table itself: the button has to do it before it opens the
    // preview.
    main.button("cmdPrintTopN")->click();
    frmPrintTopN* w = frmPrintTopN::Instance();
    QVERIFY(w);
    // The click has opened the window but its page is still to come, so the spy is in time.
    QSignalSpy built(w, &frmPrintTopN::reportBuilt);
    QVERIFY(built.wait(30000));
    QCOMPARE(w->windowTitle(), QString("Top 10 Tovin Names Report"));
    QCOMPARE(TableRows(page(w), 0).value(1), QString("1|Abe|Hebrew|B|father"));
    QCOMPARE(TableRows(page(w), 1).value(1), QString("1|Cy|Greek|B|lord"));

    // Moves on to the full-name step, whose button asks for another report while the first is
    // open.
    main.button("cmdNext")->click();
    main.button("cmdPrintInitial")->click();
    QCOMPARE(frmPrintTopN::Instance(), w);
    // The same spy now has to stay silent: the open window is handed back without a new build.
    QVERIFY(!built.wait(1500));
    QCOMPARE(w->windowTitle(), QString("Top 10 Tovin Names Report"));
    QCOMPARE(Headings(page(w)).value(0), QString("Your Top 10 Selected Tovin Names"));

    // Once closed, the step's own report opens.
    QVERIFY(w->close());
    // Removes the closed window for good, so the next one is certain to be new.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main.button("cmdPrintInitial")->click();
    frmPrintTopN* initial = frmPrintTopN::Instance();
    QVERIFY(initial);
    QSignalSpy initialBuilt(initial, &frmPrintTopN::reportBuilt);
    QVERIFY(initialBuilt.wait(30000));
    QCOMPARE(initial->windowTitle(), QString("Tovin Full Name and Initial Report"));
    QCOMPARE(TableRows(page(initial), 0).value(1), QString("1|Abe|Lee|Ray||ALR"));
}

// Creates the full application object that the windows, focus and printing in these tests need.
QTEST_MAIN(tst_printpreview)
#include "tst_printpreview.moc"
