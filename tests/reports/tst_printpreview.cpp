// SPDX-License-Identifier: MIT
#include "PdfText.h"
#include "PreviewSupport.h"
#include "ReportFixture.h"
#include "reports/PrintSeam.h"
#include "reports/ReportHtml.h"
#include "reports/TempTopN.h"
#include "reports/frmPrintTopN.h"
#include "shell/frmInfo.h"
#include "support/GridDriver.h"
#include "widgets/ContextMenuGuard.h"
#include "widgets/FlexGrid.h"
#include "widgets/Twips.h"
#include "worksheets/TopNRanks.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <optional>

namespace {
QWebEngineView* browser(frmPrintTopN* w) {
    return w->findChild<QWebEngineView*>(QStringLiteral("WebBrowser1"));
}

// Opens the preview of reportType and waits until its page has been built.
frmPrintTopN* openPreview(TestInstallation& inst, ReportType reportType, const QString& topN = "10") {
    frmPrintTopN* w = frmPrintTopN::ShowPreview(*inst.db, reportType, topN);
    if (!w)
        return nullptr;
    QSignalSpy built(w, &frmPrintTopN::reportBuilt);
    if (!built.wait(30000))
        return nullptr;
    return w;
}

// Whether the page's body is what the page text makes of it (the engine writes its own form of
// the markup back, so both go through the same parser).
bool bodyIs(QWebEngineView* view, const QString& pageText) {
    return RunScript(view, QStringLiteral("(function(){var d=document.createElement('body');d.innerHTML=") +
                               ScriptString(pageText) +
                               QStringLiteral(";return d.innerHTML===document.body.innerHTML;})()"))
        .toBool();
}

// Records the mouse and context-menu events that reach a widget.
class EventRecorder : public QObject {
public:
    explicit EventRecorder(QObject* target) : m_target(target) { target->installEventFilter(this); }
    ~EventRecorder() override {
        if (m_target)
            m_target->removeEventFilter(this);
    }
    QList<QEvent::Type> seen;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease ||
            e->type() == QEvent::ContextMenu)
            seen << e->type();
        return false;
    }

private:
    QPointer<QObject> m_target;
};

// Sends a click of button and, for the right button, the context-menu request that follows it;
// answers the events that reached the target.
QList<QEvent::Type> click(QWidget* target, Qt::MouseButton button) {
    EventRecorder recorder(target);
    const QPointF pos(20, 20);
    const QPointF global = target->mapToGlobal(pos);
    QMouseEvent press(QEvent::MouseButtonPress, pos, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, global, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    if (button == Qt::RightButton) {
        QContextMenuEvent menu(QContextMenuEvent::Mouse, pos.toPoint(), global.toPoint());
        QApplication::sendEvent(target, &menu);
    }
    return recorder.seen;
}

const QList<QEvent::Type> kRightClick{QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::ContextMenu};
const QList<QEvent::Type> kLeftClick{QEvent::MouseButtonPress, QEvent::MouseButtonRelease};

// Whether a real right click on the view's page makes the engine ask for its context menu; the
// page must be known to take clicks (PageTakesClicks), or a silent page would pass for a guarded one.
// waitMs: how long a menu may take to be asked for; a busy machine needs more where one is expected.
bool pageAsksForMenu(QWebEngineView* view, int waitMs = 2000) {
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    QSignalSpy asked(view, &QWidget::customContextMenuRequested);
    QTest::mouseClick(view->focusProxy(), Qt::RightButton, {}, QPoint(30, 30));
    const bool answer = asked.wait(waitMs);
    view->setContextMenuPolicy(Qt::DefaultContextMenu);
    return answer;
}

// The main window on its Worksheet tab.
struct MainWindow {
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
    void printedPageIsText_data();
    void printedPageIsText();
    void failedPrintIsTold();
    void systemPrinterGetsTextThroughTheSpooler_data();
    void systemPrinterGetsTextThroughTheSpooler();
    void longWordsWrapInTheirCells_data();
    void longWordsWrapInTheirCells();
    void failedReadLeavesThePageBlank();
    void unsavedRankRefusesTheTopNPreview();
    void otherStepsButtonLeavesTheOpenReport();

private:
    // Prints the open preview through its page's Print button; answers whether the job succeeded.
    bool printThroughButton(QWebEngineView* view);

    QString m_pdf;
    int m_prints = 0;
    std::optional<bool> m_printed;
};

void tst_printpreview::initTestCase() {
    // The system's print dialog would wait for a user: the page prints to the PDF file that the
    // dialog gives when the user chooses a file.
    SetPrintHandler([this](QWidget& view, Prompter& prompter) {
        ++m_prints;
        auto* printer = new QPrinter(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(m_pdf);
        PrintOnPrinter(view, prompter, *printer, [this, printer](bool success) {
            m_printed = success;
            delete printer;
        });
    });
}

bool tst_printpreview::printThroughButton(QWebEngineView* view) {
    m_printed.reset();
    RunScript(view, "document.querySelector('input[type=button]').click()");
    return QTest::qWaitFor([this] { return m_printed.has_value(); }, 30000) && *m_printed;
}

void tst_printpreview::init() {
    QVERIFY(!frmPrintTopN::Instance());
    QVERIFY(!IsMouseHooked());
}

void tst_printpreview::topNReport() {
    TestInstallation inst;
    PreviewCloser closer;
    QVERIFY(PlaceLogo(inst));
    AddSaved(*inst.db, "Cy", "Greek", "B", "lord");
    AddSaved(*inst.db, "Bea", "Latin", "G", "blessed");
    AddSaved(*inst.db, "Abe", "Hebrew", "B", "father");
    AddRank(*inst.db, "01", "Bea", "Latin", "G", "blessed");
    QVERIFY(FillTempTopN(*inst.db, "10"));
    frmPrintTopN* w = openPreview(inst, ReportType::TopN);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QString("Top 10 Tovin Names Report"));
    QVERIFY(w->isVisible());
    QWebEngineView* view = browser(w);

    ReportRows rows;
    rows.ranked = {{"Bea", "Latin", "G", "blessed"}};
    rows.saved = {{"Abe", "Hebrew", "B", "father"}, {"Cy", "Greek", "B", "lord"}};
    QVERIFY(bodyIs(view, BuildReportHtml(ReportType::TopN, ReportLogoFolder(inst.folder()), "10", rows)));
    QCOMPARE(RunScript(view, "Array.from(document.querySelectorAll('h2')).map(h => h.textContent)").toStringList(),
             (QStringList{"Your Top 10 Selected Tovin Names", "Your Selected Tovin Names"}));
    QCOMPARE(TableRows(view, 0), (QStringList{"No.|Name|Origin|Boy/Girl|Meaning", "1|Bea|Latin|G|blessed"}));
    QCOMPARE(TableRows(view, 1),
             (QStringList{"No.|Name|Origin|Boy/Girl|Meaning", "1|Abe|Hebrew|B|father", "2|Cy|Greek|B|lord"}));
    QCOMPARE(RunScript(view, "document.querySelector('input[type=button]').value").toString(), QString("Print"));
    // The logo is loaded from the application folder.
    QTRY_VERIFY_WITH_TIMEOUT(RunScript(view, "document.images[0].complete").toBool(), 10000);
    QVERIFY(RunScript(view, "document.images[0].naturalWidth").toInt() > 0);
    QCOMPARE(RunScript(view, "document.images[0].src").toString(),
             QUrl::fromLocalFile(inst.path("logocust.jpg")).toString(QUrl::FullyEncoded));
}

void tst_printpreview::emptyTopNReport() {
    TestInstallation inst;
    PreviewCloser closer;
    QVERIFY(FillTempTopN(*inst.db, "10"));
    frmPrintTopN* w = openPreview(inst, ReportType::TopN);
    QVERIFY(w);
    QWebEngineView* view = browser(w);
    QVERIFY(bodyIs(view, BuildReportHtml(ReportType::TopN, ReportLogoFolder(inst.folder()), "10", {})));
    QCOMPARE(RunScript(view, "document.querySelectorAll('h2').length").toInt(), 2);
    QCOMPARE(TableRows(view, 0), QStringList{"No.|Name|Origin|Boy/Girl|Meaning"});
    QCOMPARE(TableRows(view, 1), QStringList{"No.|Name|Origin|Boy/Girl|Meaning"});
}

void tst_printpreview::rankedNamesNumberedInRankOrder() {
    TestInstallation inst;
    PreviewCloser closer;
    AddSaved(*inst.db, "Abe", "Hebrew", "B", "father");
    AddSaved(*inst.db, "Cy", "Greek", "B", "lord");
    AddRank(*inst.db, "03", "Cy", "Greek", "B", "lord");
    AddRank(*inst.db, "01", "Abe", "Hebrew", "B", "father");
    QVERIFY(FillTempTopN(*inst.db, "5"));
    frmPrintTopN* w = openPreview(inst, ReportType::TopN, "5");
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QString("Top 5 Tovin Names Report"));
    QCOMPARE(TableRows(browser(w), 0),
             (QStringList{"No.|Name|Origin|Boy/Girl|Meaning", "1|Abe|Hebrew|B|father", "2|Cy|Greek|B|lord"}));
    QCOMPARE(TableRows(browser(w), 1), QStringList{"No.|Name|Origin|Boy/Girl|Meaning"});
}

void tst_printpreview::markupInValuesIsText() {
    TestInstallation inst;
    PreviewCloser closer;
    AddSaved(*inst.db, "Abe", "Hebrew", "B", "<b>father</b> & <script>x()</script>");
    QVERIFY(FillTempTopN(*inst.db, "10"));
    frmPrintTopN* w = openPreview(inst, ReportType::TopN);
    QVERIFY(w);
    QCOMPARE(TableRows(browser(w), 1).value(1), QString("1|Abe|Hebrew|B|<b>father</b> & <script>x()</script>"));
    QCOMPARE(RunScript(browser(w), "document.querySelectorAll('table b, table script').length").toInt(), 0);
}

void tst_printpreview::initialReport() {
    TestInstallation inst;
    PreviewCloser closer;
    AddInitial(*inst.db, {"Anna", "Marie", "Smith", std::nullopt, "AMS"});
    AddInitial(*inst.db, {"Ben", "", "Lee", "", "BL"});
    AddInitial(*inst.db, {"Cy", "<i>", "Ray", "Q", "C<R"});
    frmPrintTopN* w = openPreview(inst, ReportType::Initial);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QString("Tovin Full Name and Initial Report"));
    QWebEngineView* view = browser(w);
    ReportRows rows;
    rows.initial = {{"Anna", "Marie", "Smith", std::nullopt, "AMS"},
                    {"Ben", "", "Lee", "", "BL"},
                    {"Cy", "<i>", "Ray", "Q", "C<R"}};
    QVERIFY(bodyIs(view, BuildReportHtml(ReportType::Initial, ReportLogoFolder(inst.folder()), "10", rows)));
    QCOMPARE(RunScript(view, "document.querySelector('h2').textContent").toString(),
             QString("Your Tovin Full Name and Initials"));
    const QString cells = "Array.from(document.querySelectorAll('table')[0].rows[%1].cells).map(c => c.innerHTML)";
    QCOMPARE(RunScript(view, cells.arg(1)).toStringList(),
             (QStringList{"1", "Anna", "Marie", "Smith", "&nbsp;", "AMS"}));
    QCOMPARE(RunScript(view, cells.arg(2)).toStringList(), (QStringList{"2", "Ben", "", "Lee", "", "BL"}));
    QCOMPARE(TableRows(view, 0).value(3), QString("3|Cy|<i>|Ray|Q|C<R"));
    QCOMPARE(RunScript(view, "document.querySelectorAll('table i').length").toInt(), 0);
}

void tst_printpreview::openPreviewIsOnlyBroughtToFront() {
    TestInstallation inst;
    PreviewCloser closer;
    AddSaved(*inst.db, "Abe", "Hebrew", "B", "father");
    AddInitial(*inst.db, {"Abe", "", "", "", "A"});
    QVERIFY(FillTempTopN(*inst.db, "10"));
    frmPrintTopN* w = openPreview(inst, ReportType::TopN);
    QVERIFY(w);
    QSignalSpy built(w, &frmPrintTopN::reportBuilt);
    // The other step's Print Preview while the window is open.
    QCOMPARE(frmPrintTopN::ShowPreview(*inst.db, ReportType::Initial, "10"), w);
    QVERIFY(!built.wait(1500));
    QCOMPARE(w->windowTitle(), QString("Top 10 Tovin Names Report"));
    QCOMPARE(w->reportType(), ReportType::TopN);
    QCOMPARE(RunScript(browser(w), "document.querySelector('h2').textContent").toString(),
             QString("Your Top 10 Selected Tovin Names"));
    QCOMPARE(TableRows(browser(w), 1).value(1), QString("1|Abe|Hebrew|B|father"));
}

void tst_printpreview::browserSize_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QSize>("twips");
    QTest::newRow("800 x 600") << 800 << 600 << QSize(11800, 8000);
    QTest::newRow("1024 x 768") << 1024 << 768 << QSize(14360, 10520);
    QTest::newRow("1920 x 1080") << 1920 << 1080 << QSize(14360, 10520);
    QTest::newRow("1280 x 720") << 1280 << 720 << QSize(11800, 8000);
    QTest::newRow("1024 x 599") << 1024 << 599 << QSize(8600, 6200);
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
    w->SizeForScreen(short(width), short(height));
    QWebEngineView* view = browser(w);
    QCOMPARE(Twips::geometry(view), QRect(QPoint(0, 0), twips));
    QCOMPARE(view->size(), QSize(Twips::toPixels(twips.width(), view), Twips::toPixels(twips.height(), view)));
    QVERIFY(w->width() >= view->width() && w->height() >= view->height());
}

void tst_printpreview::guardLivesWithTheWindow() {
    TestInstallation inst;
    PreviewCloser closer;
    frmPrintTopN* w = frmPrintTopN::ShowPreview(*inst.db, ReportType::Initial, "10");
    QVERIFY(w);
    QCOMPARE(frmPrintTopN::Instance(), w);
    QVERIFY(IsMouseHooked());
    QCOMPARE(frmPrintTopN::ShowPreview(*inst.db, ReportType::Initial, "10"), w);
    QVERIFY(IsMouseHooked());
    QVERIFY(w->close());
    QVERIFY(!IsMouseHooked());
    QVERIFY(!frmPrintTopN::Instance());
    // A new preview after the close is a new window with a page of its own.
    QSignalSpy destroyed(w, &QObject::destroyed);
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
    auto* help = info.findChild<QWebEngineView*>("dhtmHelp");
    QVERIFY(help);
    QTRY_VERIFY_WITH_TIMEOUT(help->focusProxy(), 15000);
    QLineEdit lineEdit;
    lineEdit.show();

    frmPrintTopN* w = openPreview(inst, ReportType::Initial);
    QVERIFY(w);
    QWebEngineView* report = browser(w);
    QVERIFY(report->focusProxy());
    const QList<QWidget*> panes{report->focusProxy(), report, help->focusProxy(), help};
    for (QWidget* pane : panes) {
        QVERIFY2(click(pane, Qt::RightButton).isEmpty(), qPrintable(pane->objectName()));
        QCOMPARE(click(pane, Qt::LeftButton), kLeftClick);
    }
    QCOMPARE(click(&lineEdit, Qt::RightButton), kRightClick);
    QCOMPARE(click(w, Qt::RightButton), kRightClick);

    QVERIFY(w->close());
    for (QWidget* pane : {help->focusProxy(), static_cast<QWidget*>(help)}) {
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
    auto* help = info.findChild<QWebEngineView*>("dhtmHelp");
    QTRY_VERIFY_WITH_TIMEOUT(help->focusProxy(), 15000);
    QVERIFY(QTest::qWaitForWindowExposed(&info));
    QVERIFY(PageTakesClicks(help));
    QVERIFY(pageAsksForMenu(help, 15000));

    frmPrintTopN* w = openPreview(inst, ReportType::Initial);
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Left clicks still reach both pages; right clicks raise no menu.
    QVERIFY(PageTakesClicks(browser(w)));
    QVERIFY(!pageAsksForMenu(browser(w)));
    QVERIFY(PageTakesClicks(help));
    QVERIFY(!pageAsksForMenu(help));
    QVERIFY(w->close());
    QVERIFY(PageTakesClicks(help));
    QVERIFY(pageAsksForMenu(help, 15000));
}

void tst_printpreview::printButtonPrintsThePage() {
    TestInstallation inst;
    PreviewCloser closer;
    QVERIFY(PlaceLogo(inst));
    AddRank(*inst.db, "01", "Abe", "Hebrew", "B", "father");
    QVERIFY(FillTempTopN(*inst.db, "10"));
    m_pdf = inst.path("report.pdf");
    m_prints = 0;
    frmPrintTopN* w = openPreview(inst, ReportType::TopN);
    QVERIFY(w);
    QWebEngineView* view = browser(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The button is measured once the logo has taken its place above it.
    QTRY_VERIFY_WITH_TIMEOUT(RunScript(view, "document.images[0].complete").toBool(), 10000);
    const QVariantList box =
        RunScript(view, "(function(){var b=document.querySelector('input[type=button]');b.scrollIntoView();"
                        "var r=b.getBoundingClientRect();return [r.left+r.width/2, r.top+r.height/2];})()")
            .toList();
    QCOMPARE(box.size(), 2);
    m_printed.reset();
    QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {},
                      QPoint(qRound(box[0].toDouble()), qRound(box[1].toDouble())));
    QVERIFY(QTest::qWaitFor([this] { return m_printed.has_value(); }, 30000));
    QCOMPARE(m_prints, 1);
    QCOMPARE(*m_printed, true);
    QFile pdf(m_pdf);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.size() > 1000);
    QVERIFY(pdf.read(5) == "%PDF-");
}

void tst_printpreview::printedPageIsText_data() {
    QTest::addColumn<ReportType>("type");
    QTest::addColumn<QStringList>("lines");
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
    QWebEngineView* view = browser(w);
    QTRY_VERIFY_WITH_TIMEOUT(RunScript(view, "document.images[0].complete").toBool(), 10000);
    QVERIFY(printThroughButton(view));
    QFile pdf(m_pdf);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QString text = PdfText::of(pdf.readAll());
    for (const QString& line : lines)
        QVERIFY2(text.contains(line), qPrintable(line + " not in the printed text:\n" + text));
    QVERIFY2(text.contains(ReportFooterLine()), qPrintable(text));
    QVERIFY2(!text.contains("Print"), qPrintable(text));
    // On screen the button is still there to be pressed.
    QCOMPARE(RunScript(view, "getComputedStyle(document.querySelector('input[type=button]')).display").toString(),
             QString("inline-block"));
}

void tst_printpreview::failedPrintIsTold() {
    TestInstallation inst;
    PreviewCloser closer;
    m_pdf = inst.path("no such folder/report.pdf");
    frmPrintTopN* w = openPreview(inst, ReportType::Initial);
    QVERIFY(w);
    inst.prompter.expect("Failed to print the report!", "Error", MessageIcon::Critical);
    QVERIFY(!printThroughButton(browser(w)));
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
    lp.write(QString("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1/args'\nfor f; do last=\"$f\"; done\n"
                     "cp \"$last\" '%1/spooled.pdf'\nexit %2\n")
                 .arg(inst.path(""))
                 .arg(exitCode)
                 .toUtf8());
    lp.close();
    QVERIFY(lp.setPermissions(lp.permissions() | QFileDevice::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.toUtf8() + ":" + path);

    frmPrintTopN* w = openPreview(inst, ReportType::Initial);
    QVERIFY(w);
    if (exitCode != 0)
        inst.prompter.expect("Failed to print the report!", "Error", MessageIcon::Critical);
    std::optional<bool> printed;
    PrintThroughSpooler(*browser(w), inst.prompter, {"Office \"2\" -x", 2, "two-sided-long-edge"}, ReportPageLayout(),
                        {}, [&](bool ok) { printed = ok; });
    QTRY_VERIFY_WITH_TIMEOUT(printed.has_value(), 20000);
    qputenv("PATH", path);
    QCOMPARE(*printed, exitCode == 0);
    QVERIFY(inst.prompter.verifyDone());

    QFile args(inst.path("args"));
    QVERIFY(args.open(QIODevice::ReadOnly));
    const QStringList given = QString::fromUtf8(args.readAll()).split('\n', Qt::SkipEmptyParts);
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
    const QString long1 = QString(16000, 'W') + "<b>&" + QString(32767 - 16000 - 4, 'M');
    const QString long2 = QString(32767, 'm');
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<InitialReportRow>("row");
    const InitialReportRow oneLong{"Anna", "Marie", long1, "Q", "AMWQ"};
    const InitialReportRow allLong{long2, long1, long2, long1, "AMWQ"};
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
    w->SizeForScreen(short(screen.width()), short(screen.height()));
    QWebEngineView* view = browser(w);
    QTRY_COMPARE_WITH_TIMEOUT(RunScript(view, "window.innerWidth").toInt(), view->width(), 10000);
    QCOMPARE(TableRows(view, 0).value(1),
             QStringList({"1", *row.first, *row.middle, *row.last, *row.other, *row.initials}).join('|'));
    QCOMPARE(RunScript(view, "document.querySelectorAll('table b').length").toInt(), 0);
    const QVariantList rights =
        RunScript(view, "Array.from(document.querySelectorAll('td')).map(c => c.getBoundingClientRect().right)")
            .toList();
    const double width = RunScript(view, "document.documentElement.clientWidth").toDouble();
    QCOMPARE(rights.size(), 12);
    for (const QVariant& right : rights)
        QVERIFY2(right.toDouble() > 0 && right.toDouble() <= width, qPrintable(QString::number(right.toDouble())));
    QVERIFY(RunScript(view, "document.documentElement.scrollWidth <= document.documentElement.clientWidth").toBool());

    // The printed page is narrower than the larger windows; one long value leaves the other
    // columns their width there.
    QVERIFY(printThroughButton(view));
    QFile pdf(m_pdf);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QStringList lines = PdfText::of(pdf.readAll()).split('\n');
    if (row.first == QStringLiteral("Anna")) {
        for (const char* word : {"First", "Middle", "Other", "Initial", "Anna", "Marie", "Q", "AMWQ"})
            QVERIFY2(lines.contains(QLatin1String(word)), word);
    }
}

void tst_printpreview::failedReadLeavesThePageBlank() {
    TestInstallation inst;
    PreviewCloser closer;
    QVERIFY(inst.db->ExecuteSQL("drop table tblinitial"));
    inst.prompter.expectAny();
    frmPrintTopN* w = frmPrintTopN::ShowPreview(*inst.db, ReportType::Initial, "10");
    QVERIFY(w);
    QSignalSpy built(w, &frmPrintTopN::reportBuilt);
    QTRY_VERIFY_WITH_TIMEOUT(inst.prompter.allSeen(), 30000);
    QVERIFY(inst.prompter.shown().at(0).text.contains("tblinitial", Qt::CaseInsensitive));
    QVERIFY(!built.wait(1000));
    QCOMPARE(RunScript(browser(w), "document.body.innerHTML").toString(), QString());
}

void tst_printpreview::unsavedRankRefusesTheTopNPreview() {
    TestInstallation inst;
    PreviewCloser closer;
    AddSaved(*inst.db, "Abe", "Hebrew", "B", "father");
    AddSaved(*inst.db, "Cy", "Greek", "B", "lord");
    QVERIFY(FillTempTopN(*inst.db, "10"));
    MainWindow main(inst);
    GridDriver(main.grid("msfResult")).choose(1, TopNRanks::kRankColumn, "01");
    inst.prompter.expect("Record changed, please save before print!", "Top 10", MessageIcon::Information);
    main.button("cmdPrintTopN")->click();
    QVERIFY(inst.prompter.allSeen());
    QVERIFY(!frmPrintTopN::Instance());
    QVERIFY(!IsMouseHooked());
    // Nothing was written: the scratch rows are the last report's.
    QCOMPARE(inst.column("select name_desc || ' ' || name_mid || ' ' || name_select from TEMPTOPN"),
             (QStringList{"Abe 1 Y", "Cy 2 Y"}));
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
    main.button("cmdPrintTopN")->click();
    frmPrintTopN* w = frmPrintTopN::Instance();
    QVERIFY(w);
    QSignalSpy built(w, &frmPrintTopN::reportBuilt);
    QVERIFY(built.wait(30000));
    QCOMPARE(w->windowTitle(), QString("Top 10 Tovin Names Report"));
    QCOMPARE(TableRows(browser(w), 0).value(1), QString("1|Abe|Hebrew|B|father"));
    QCOMPARE(TableRows(browser(w), 1).value(1), QString("1|Cy|Greek|B|lord"));

    main.button("cmdNext")->click();
    main.button("cmdPrintInitial")->click();
    QCOMPARE(frmPrintTopN::Instance(), w);
    QVERIFY(!built.wait(1500));
    QCOMPARE(w->windowTitle(), QString("Top 10 Tovin Names Report"));
    QCOMPARE(RunScript(browser(w), "document.querySelector('h2').textContent").toString(),
             QString("Your Top 10 Selected Tovin Names"));

    // Once closed, the step's own report opens.
    QVERIFY(w->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main.button("cmdPrintInitial")->click();
    frmPrintTopN* initial = frmPrintTopN::Instance();
    QVERIFY(initial);
    QSignalSpy initialBuilt(initial, &frmPrintTopN::reportBuilt);
    QVERIFY(initialBuilt.wait(30000));
    QCOMPARE(initial->windowTitle(), QString("Tovin Full Name and Initial Report"));
    QCOMPARE(TableRows(browser(initial), 0).value(1), QString("1|Abe|Lee|Ray||ALR"));
}

QTEST_MAIN(tst_printpreview)
#include "tst_printpreview.moc"
