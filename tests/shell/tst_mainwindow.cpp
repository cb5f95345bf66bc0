// SPDX-License-Identifier: MIT
#include "data/ProgramEnd.h"
#include "shell/VersionLine.h"
#include "shell/frmInfo.h"
#include "shell/frmTerms.h"
#include "shell/frmTovinHelp.h"
#include "support/TestInstallation.h"
#include "widgets/FlexGrid.h"
#include "widgets/HtmlPane.h"
#include "widgets/Twips.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTest>

namespace {
// Four names but three origins, since Hebrew occurs twice: stateAfterLoad() counts on this for its
// four entries in cboOrigin.
QList<CatalogName> fixtureNames() {
    return {{"Anna", "G", "Hebrew", "grace"},
            {"Bruno", "B", "German", "brown"},
            {"Clara", "G", "Latin", "bright"},
            {"Dov", "B", "Hebrew", "bear"}};
}

// Lets deferred deletes run, so that a closed window is gone.
void flushDeletes() {
    // processEvents() alone leaves deferred deletes waiting, so they are sent by type first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Closing only schedules the deletion; after the flush, instance() is null again. Without this, a
// window left by one test would break the next one that expects none, such as aboutTab().
void closeAuxiliaryWindows() {
    if (frmTovinHelp* help = frmTovinHelp::instance())
        help->close();
    if (frmTerms* terms = frmTerms::instance())
        terms->close();
    flushDeletes();
}

// Counts the F1 presses that reach a control.
class KeySpy : public QObject {
public:
    int f1 = 0;
    // The cast is valid only because the event type is tested first. Returning false lets the key
    // travel on, so the spy counts without changing what the control does.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1)
            ++f1;
        return false;
    }
};

// Centres on the whole screen, taskbars included, and adds the screen's own offset for a second
// monitor. A window 600 wide on a screen 1920 wide at x 0 belongs at x 660; an odd pixel is
// dropped by the integer division.
QPoint centred(const QWidget* w) {
    const QRect s = w->screen()->geometry();
    return {s.x() + (s.width() - w->width()) / 2, s.y() + (s.height() - w->height()) / 2};
}
} // namespace

// init() builds a fresh installation before each test or data row, the test itself calls load() to
// open the main window on it, and cleanup() closes everything and checks that no message was
// shown. Controls are found by object name, so renaming one in the window breaks the tests that
// look it up.
class tst_mainwindow : public QObject {
    Q_OBJECT
private slots:
    // Fixes the default locale before any window is built, so that text made with it, such as
    // dates, doesn't vary with the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void init();
    void cleanup();

    void stateAfterLoad();
    void inventory_data();
    void inventory();
    void hiddenControlsStayHidden();
    void tabsShowTheirFrames_data();
    void tabsShowTheirFrames();
    void worksheetTabSetsItsNoteEveryTime();
    void keysSwitchTabs();
    void aboutTab();
    void f1OpensHelp_data();
    void f1OpensHelp();
    void f1FromABrowserPane();
    void helpWindowExistsOnce();
    void termsWindowExistsOnce();

private:
    frmInfo* load();

    // The window is built on this installation's database. Members are destroyed in reverse order,
    // so m_info has to stay declared after m_inst.
    std::unique_ptr<TestInstallation> m_inst;
    std::unique_ptr<frmInfo> m_info;
};

// Runs before every data row too, so no row sees what another one changed.
void tst_mainwindow::init() {
    // Turns a request to end the program into a failure of the running test. QFAIL returns from
    // the lambda only, so control goes back to whoever asked for the end.
    SetProgramEndHandler([](int status) { QFAIL(qPrintable(QStringLiteral("program ended with %1").arg(status))); });
    InstallationSettings s;
    // These two values come back in the window title, "Quillory 1.0", and on the About tab, "1.0 -
    // 30 Jul 2004".
    s.versionno = QStringLiteral("1.0");
    s.versiondate = QDate(2004, 7, 30);
    m_inst = std::make_unique<TestInstallation>(fixtureNames(), s);
    QVERIFY(m_inst->ok());
    // The window is handed a closed database, so loading has to cope with that.
    m_inst->db->CloseDatabase();
}

// The help and terms windows are children of the main window, so they are closed first, while
// their parent still exists. In the check, value(0) gives an empty entry for an empty list, so the
// failure text can be built even when nothing was shown.
void tst_mainwindow::cleanup() {
    closeAuxiliaryWindows();
    // The pages are missing from a test installation: their panes show an error page and nothing
    // is said.
    if (m_inst)
        QVERIFY2(m_inst->prompter.shown().isEmpty(), qPrintable(m_inst->prompter.shown().value(0).text));
    if (m_info)
        m_info->hide();
    // The window goes before the installation whose database it was built on.
    m_info.reset();
    m_inst.reset();
}

// Form_Load() comes before show(), and the wait lets the first pane appear, which happens only
// after painting. The wait sits in a lambda because the macro has a plain `return;`, which a
// function returning a pointer can't contain. After a timeout the test is marked as failed, but
// load() still returns the window.
frmInfo* tst_mainwindow::load() {
    m_info = std::make_unique<frmInfo>(*m_inst->db);
    m_info->Form_Load();
    m_info->show();
    // Once the window has painted, the first tab's pane is made and told its page.
    [this] { QTRY_VERIFY_WITH_TIMEOUT(m_info->findChild<HtmlPane*>("dhtmThings"), 20000); }();
    // m_info keeps ownership: the pointer is good until cleanup() or another load().
    return m_info.get();
}

void tst_mainwindow::stateAfterLoad() {
    frmInfo* info = load();
    auto* tabs = info->findChild<QTabBar*>("tabInfo");
    QVERIFY(tabs);
    const QStringList captions{"Things to Consider", "Popular", "Search", "Worksheet", "Help", "About"};
    const QStringList keys{"t", "p", "s", "w", "h", "a"};
    QCOMPARE(tabs->count(), 6);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(tabs->tabText(i), captions.at(i));
        QCOMPARE(tabs->tabData(i).toString(), keys.at(i));
    }
    QCOMPARE(tabs->currentIndex(), 0);
    // isVisible() is true only if all the parents are shown as well, so this also proves that the
    // window itself is up.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(info->findChild<QWidget*>(QStringLiteral("fraInfo(%1)").arg(i))->isVisible(), i == 0);
    QCOMPARE(info->windowTitle(), QStringLiteral("Quillory 1.0"));

    const QString folder = m_inst->folder();
    auto* things = info->findChild<HtmlPane*>("dhtmThings");
    QCOMPARE(things->page(), QUrl::fromLocalFile(folder + "/things.htm"));
    QCOMPARE(things->accessibleName(), QStringLiteral("Things to Consider"));
    // The page is missing here: the pane says so in its place.
    QVERIFY(things->toPlainText().contains(QStringLiteral("This page could not be opened")));
    QVERIFY(things->toPlainText().contains(QStringLiteral("things.htm")));
    // The other panes are made, in their frames, when their tab is first shown, and keep their page after.
    const struct {
        int tab;
        const char* pane;
        const char* caption;
        const char* page;
    } others[] = {{1, "dhtmPopular", "Popular", "/popular.htm"}, {4, "dhtmHelp", "Help", "/tovinhelp.htm"}};
    // Checked for both panes before any tab is switched, since showing a tab is what creates its
    // pane.
    for (const auto& o : others)
        QVERIFY2(!info->findChild<HtmlPane*>(o.pane), o.pane);
    for (const auto& o : others) {
        tabs->setCurrentIndex(o.tab);
        auto* view = info->findChild<HtmlPane*>(o.pane);
        QVERIFY2(view, o.pane);
        QCOMPARE(view->parentWidget(), info->findChild<QWidget*>(QStringLiteral("fraInfo(%1)").arg(o.tab)));
        QVERIFY(view->isVisible());
        QCOMPARE(view->page(), QUrl::fromLocalFile(folder + o.page));
        QCOMPARE(view->accessibleName(), QString::fromLatin1(o.caption));
        // Leaving the tab must neither delete the pane nor lead to a second one of the same name.
        tabs->setCurrentIndex(0);
        QCOMPARE(info->findChildren<HtmlPane*>(o.pane).size(), 1);
    }

    auto* origin = info->findChild<QComboBox*>("cboOrigin");
    QVERIFY(origin);
    QCOMPARE(origin->currentIndex(), 0);
    QCOMPARE(origin->currentText(), QStringLiteral("All"));
    QCOMPARE(origin->count(), 4); // "All" and the three origins of the fixture
    for (const char* name : {"optList(0)", "optList1(0)", "optSearch(0)"}) {
        auto* option = info->findChild<QRadioButton*>(name);
        QVERIFY2(option, name);
        QVERIFY2(option->isChecked(), name);
    }
    // text() keeps the ampersand that marks the access key, so a lost or moved shortcut fails here
    // too.
    QCOMPARE(info->findChild<QRadioButton*>("optList(0)")->text(), QStringLiteral("By &Name"));
    QCOMPARE(info->findChild<QRadioButton*>("optList1(0)")->text(), QStringLiteral("Boy"));
    QCOMPARE(info->findChild<QRadioButton*>("optSearch(0)")->text(), QStringLiteral("&Boy"));
    auto* results = info->findChild<FlexGrid*>("msSearchList");
    QVERIFY(results);
    // No search has run yet: the grid holds a single row and the page label is empty.
    QCOMPARE(results->rows(), 1);
    auto* page = info->findChild<QLabel*>("lblPage");
    QVERIFY(page);
    QVERIFY(page->text().isEmpty());
    QCOMPARE(info->topN(), QStringLiteral("10"));
}

// One row per control, named after it, so a failure names the control at once. A new control on
// the window needs a row here to be covered.
void tst_mainwindow::inventory_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("hasCaption");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("toolTip");
    struct Row {
        const char* control;
        const char* kind;
        // nullptr means the caption isn't compared; "" means it has to be empty. The hasCaption
        // column carries this difference, which a QString comparison would lose.
        const char* caption;
        // Here nullptr is itself an expectation: the control must have no tool tip.
        const char* toolTip;
    };
    const Row rows[] = {
        {"tabInfo", "QTabBar", nullptr, nullptr},
        {"fraSearchSorting", "QGroupBox", "List", nullptr},
        {"fraListDesc", "QWidget", "", nullptr},
        {"optList(0)", "QRadioButton", "By &Name", nullptr},
        {"optList(1)", "QRadioButton", "By &Meaning", nullptr},
        {"optList(2)", "QRadioButton", "By &Origin", nullptr},
        {"fraListGender", "QWidget", "", nullptr},
        {"optList1(0)", "QRadioButton", "Boy", nullptr},
        {"optList1(1)", "QRadioButton", "Girl", nullptr},
        {"optList1(2)", "QRadioButton", "Both", nullptr},
        {"cboAlphabet", "QComboBox", nullptr, nullptr},
        {"cmdList", "QPushButton", "&List", nullptr},
        {"fraSearch", "QGroupBox", "List - Search Criterias", nullptr},
        {"optSearch(0)", "QRadioButton", "&Boy", nullptr},
        {"optSearch(1)", "QRadioButton", "&Girl", nullptr},
        {"optSearch(2)", "QRadioButton", "Both", nullptr},
        {"lblSCName", "QLabel", "Name:", nullptr},
        {"cboNameCondition", "QComboBox", nullptr, nullptr},
        {"txtSearchName", "QLineEdit", nullptr, nullptr},
        {"lblSCOrigin", "QLabel", "Origin:", nullptr},
        {"cboOrigin", "QComboBox", nullptr, nullptr},
        {"lblSCMeaning", "QLabel", "Meaning Containing", nullptr},
        {"txtMeaning", "QLineEdit", nullptr, nullptr},
        {"cmdSearch", "QPushButton", "&Search", nullptr},
        {"chkSelected", "QCheckBox", "Selected", nullptr},
        {"cmdSave", "QPushButton", "Sa&ve", nullptr},
        {"msSearchList", "FlexGrid", nullptr, nullptr},
        {"lblRecStatus", "QLabel", nullptr, nullptr},
        {"lblRecSelected", "QLabel", nullptr, nullptr},
        {"lblLRecSelected", "QLabel", "record(s) selected", nullptr},
        {"cmdFirstPage", "QPushButton", "|<", "First Page"},
        {"cmdPageDown", "QPushButton", "<", "Page Up"},
        {"lblPage", "QLabel", "", nullptr},
        {"cmdPageUp", "QPushButton", ">", "Page Down"},
        {"cmdLastPage", "QPushButton", ">|", "Last Page"},
        {"fraTopN", "QWidget", "", nullptr},
        {"lblTopNNote", "QLabel", nullptr, nullptr},
        {"msfPrevTopN", "FlexGrid", nullptr, nullptr},
        {"msfResult", "FlexGrid", nullptr, nullptr},
        {"cmdSaveTopN", "QPushButton", "&Save", nullptr},
        {"cmdPrintTopN", "QPushButton", "&Print Preview", nullptr},
        {"cmdNext", "QPushButton", "&Next >>", nullptr},
        {"fraInitial", "QWidget", "", nullptr},
        {"lblNote", "QLabel", "Key in the Middle, Last and any other Initials that your tovin may have", nullptr},
        {"msfInitial", "FlexGrid", nullptr, nullptr},
        {"cmdSaveInitial", "QPushButton", "&Save", nullptr},
        {"cmdPrintInitial", "QPushButton", "&Print Preview", nullptr},
        {"cmdBack", "QPushButton", "<< &Back", nullptr},
        {"ImgImage", "QLabel", nullptr, nullptr},
        {"lblImageBK", "QLabel", "", nullptr},
        {"lblProgramName", "QLabel", "Quillory", nullptr},
        {"lblVersion", "QLabel", nullptr, nullptr},
        {"lblTerms", "QLabel", "(Terms and Conditions Apply)", nullptr},
    };
    for (const Row& r : rows)
        QTest::newRow(r.control) << QString::fromLatin1(r.control) << QString::fromLatin1(r.kind)
                                 << (r.caption != nullptr) << QString::fromLatin1(r.caption ? r.caption : "")
                                 << (r.toolTip ? QString::fromLatin1(r.toolTip) : QString());
}

// Loads a whole window for each row, so one broken control doesn't hide the state of the others.
void tst_mainwindow::inventory() {
    QFETCH(QString, control);
    QFETCH(QString, kind);
    QFETCH(bool, hasCaption);
    QFETCH(QString, caption);
    QFETCH(QString, toolTip);
    frmInfo* info = load();
    QWidget* w = info->findChild<QWidget*>(control);
    QVERIFY2(w, "the control is missing");
    // findChild() would return the first match and hide a duplicate name, so the matches are
    // counted.
    QCOMPARE(info->findChildren<QWidget*>(control).size(), 1);
    // inherits() goes by class name up the whole chain: a subclass of QLabel passes as "QLabel",
    // and any widget passes as "QWidget".
    QVERIFY2(w->inherits(qPrintable(kind)), w->metaObject()->className());
    // Stays empty for widgets that are neither button, label nor group box. A plain frame row with
    // caption "" therefore passes, but would fail if the frame became a group box with a title.
    QString text;
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        text = b->text();
    else if (auto* l = qobject_cast<QLabel*>(w))
        text = l->text();
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        text = g->title();
    if (hasCaption)
        QCOMPARE(text, caption);
    QCOMPARE(w->toolTip(), toolTip);
}

void tst_mainwindow::hiddenControlsStayHidden() {
    frmInfo* info = load();
    auto* tabs = info->findChild<QTabBar*>("tabInfo");
    // The measuring label of every grid fill, and the working controls some of the tabs may keep.
    QVERIFY(info->findChild<QLabel*>("lblTest"));
    // Only lblTest has to exist; the others are checked if they are found and passed over if not.
    const char* hidden[] = {"lblTest",        "picChecked",       "picUnchecked",     "lstTopNList",
                            "lstPrevTopNDel", "msSearchListP(0)", "msSearchListP(1)", "msSearchListN"};
    // A control in a hidden frame is invisible whatever its own state, so each tab has to be shown
    // to catch one that would appear there.
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        for (const char* name : hidden)
            if (QWidget* w = info->findChild<QWidget*>(QString::fromLatin1(name)))
                QVERIFY2(!w->isVisible(), name);
    }
}

void tst_mainwindow::tabsShowTheirFrames_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("frame");
    const char* names[] = {"Things to Consider", "Popular", "Search", "Worksheet", "Help", "About"};
    // Tab and frame share one index: tab 2, "Search", must show fraInfo(2) and no other frame.
    for (int i = 0; i < 6; ++i)
        QTest::newRow(names[i]) << i << i;
}

void tst_mainwindow::tabsShowTheirFrames() {
    QFETCH(int, tab);
    QFETCH(int, frame);
    frmInfo* info = load();
    auto* tabs = info->findChild<QTabBar*>("tabInfo");
    // Criteria on the Search tab stay while another tab is shown.
    auto* name = info->findChild<QLineEdit*>("txtSearchName");
    if (name)
        name->setText(QStringLiteral("Ann"));
    // A mouse click in the middle of the tab goes through the same path as a user's, unlike
    // setCurrentIndex(). For tab 0 it lands on the tab that is already current.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    QCOMPARE(tabs->currentIndex(), tab);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(info->findChild<QWidget*>(QStringLiteral("fraInfo(%1)").arg(i))->isVisible(), i == frame);
    if (name)
        QCOMPARE(name->text(), QStringLiteral("Ann"));
}

// The note is blanked before a click, so finding the text again proves that this very click wrote
// it. The clicks go to tabs 3, 3, 2 and 3; only the one on tab 2 must leave the note blank.
void tst_mainwindow::worksheetTabSetsItsNoteEveryTime() {
    frmInfo* info = load();
    auto* tabs = info->findChild<QTabBar*>("tabInfo");
    auto* note = info->findChild<QLabel*>("lblTopNNote");
    QVERIFY(note);
    const QString expected = QStringLiteral("Select your top 10 choices");
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
    QCOMPARE(note->text(), expected);
    // Clicking the tab that is already selected runs the tab's click again.
    note->setText(QString());
    // QTabBar sends no currentChanged when the current tab is clicked again, so a handler tied to
    // that signal alone would leave the note blank here.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
    QCOMPARE(note->text(), expected);
    note->setText(QString());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    QVERIFY(note->text().isEmpty());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
    QCOMPARE(note->text(), expected);
}

// The current tab goes 0, 1, 2, 1, 0, then round to 5, and last to 4. Each step starts from where
// the one before it ended, so the order of the key presses matters.
void tst_mainwindow::keysSwitchTabs() {
    frmInfo* info = load();
    auto* tabs = info->findChild<QTabBar*>("tabInfo");
    QWidget* inFrame = info->findChild<QWidget*>("dhtmThings");
    // Sent to the pane inside the frame and not to the tab bar: the window has to catch the key
    // wherever the focus is.
    QTest::keyClick(inFrame, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 1);
    QVERIFY(info->findChild<QWidget*>("fraInfo(1)")->isVisible());
    QTest::keyClick(tabs, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 2);
    // Qt reports Shift+Tab as Key_Backtab, so the backward step needs that key and not Key_Tab
    // with Shift.
    QTest::keyClick(tabs, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(tabs, Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 0);
    // From the first tab backwards to the last one, which fills the About tab.
    QTest::keyClick(tabs, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(tabs->currentIndex(), 5);
    QVERIFY(info->findChild<QWidget*>("fraInfo(5)")->isVisible());
    // Reaching the tab by keyboard must fill in the version just as a click does in aboutTab().
    QCOMPARE(info->findChild<QLabel*>("lblVersion")->text(), QStringLiteral("1.0 - 30 Jul 2004"));
    // The arrow keys move along the tabs when they have the focus.
    QTest::keyClick(tabs, Qt::Key_Left);
    QCOMPARE(tabs->currentIndex(), 4);
    QVERIFY(info->findChild<QWidget*>("fraInfo(4)")->isVisible());
}

void tst_mainwindow::aboutTab() {
    frmInfo* info = load();
    auto* tabs = info->findChild<QTabBar*>("tabInfo");
    auto* version = info->findChild<QLabel*>("lblVersion");
    // The label is filled when the tab is shown, not when the window loads.
    QVERIFY(version->text().isEmpty());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(5).center());
    QCOMPARE(version->text(), QStringLiteral("1.0 - 30 Jul 2004"));
    QCOMPARE(info->findChild<QLabel*>("lblProgramName")->text(), QStringLiteral("Quillory"));

    QWidget* about = info->findChild<QWidget*>("fraInfo(5)");
    auto* picture = about->findChild<QLabel*>("ImgImage");
    auto* shadow = about->findChild<QLabel*>("lblImageBK");
    // Places are given in twips, 1440 to the inch: at 96 dots an inch, 15 make a pixel, so 720 is
    // pixel 48. The shadow has the picture's size and sits 120 twips to the right and 135 down.
    QCOMPARE(Twips::geometry(picture), QRect(720, 1605, 2655, 4095));
    QCOMPARE(Twips::geometry(shadow), QRect(840, 1740, 2655, 4095));
    // The shadow lies behind the picture.
    QVERIFY(about->children().indexOf(shadow) < about->children().indexOf(picture));
    QVERIFY(shadow->autoFillBackground());
    QVERIFY(shadow->text().isEmpty());

    auto* terms = about->findChild<QLabel*>("lblTerms");
    QCOMPARE(terms->text(), QStringLiteral("(Terms and Conditions Apply)"));
    QCOMPARE(terms->cursor().shape(), Qt::PointingHandCursor);
    // A label takes no focus by default; without the Tab policy, the link could not be reached by
    // keyboard.
    QVERIFY(terms->focusPolicy() & Qt::TabFocus);
    // Relies on cleanup() having closed the terms window of any earlier test, and shows that the
    // key press below is what opens it.
    QVERIFY(!frmTerms::instance());
    QTest::keyClick(terms, Qt::Key_Space);
    QVERIFY(frmTerms::instance());
}

// The target is a widget on that tab which receives the key. Only the Help tab, which shows the
// help page itself, must open no window.
void tst_mainwindow::f1OpensHelp_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("opens");
    QTest::newRow("Things to Consider") << 0 << "dhtmThings" << true;
    QTest::newRow("Popular") << 1 << "dhtmPopular" << true;
    QTest::newRow("Search") << 2 << "txtSearchName" << true;
    QTest::newRow("Worksheet") << 3 << "fraInfo(3)" << true;
    QTest::newRow("Help") << 4 << "dhtmHelp" << false;
    QTest::newRow("About") << 5 << "lblTerms" << true;
}

void tst_mainwindow::f1OpensHelp() {
    QFETCH(int, tab);
    QFETCH(QString, target);
    QFETCH(bool, opens);
    frmInfo* info = load();
    // The tab comes first: the Popular and Help panes don't exist until their tab has been shown,
    // and a lookup before that would find nothing.
    info->findChild<QTabBar*>("tabInfo")->setCurrentIndex(tab);
    QWidget* receiver = info->findChild<QWidget*>(target);
    QVERIFY(receiver);
    QVERIFY(receiver->isVisible());
    KeySpy spy;
    // Installed on the receiver alone, so it counts only keys that get past the window. Qt drops
    // the filter by itself when the spy is destroyed.
    receiver->installEventFilter(&spy);
    QTest::keyClick(receiver, Qt::Key_F1);
    frmTovinHelp* help = frmTovinHelp::instance();
    QCOMPARE(help != nullptr, opens);
    // The window takes F1 before the control; on the Help tab the key goes on to the control.
    QCOMPARE(spy.f1, opens ? 0 : 1);
    // No window was opened, so `help` is null and must not be used below.
    if (!opens)
        return;
    QVERIFY(help->isVisible());
    QVERIFY(help->isWindow());
    QCOMPARE(help->windowTitle(), QStringLiteral("Tovin Names Library Help"));
    QVERIFY(!help->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!help->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes are what make the window fixed.
    QCOMPARE(help->minimumSize(), help->maximumSize());
    // At 96 dots an inch, 6330 by 8055 twips are 422 by 537 pixels. The page is checked below to
    // fill the same area from 0,0.
    QCOMPARE(help->size(), QSize(Twips::toPixels(6330, help), Twips::toPixels(8055, help)));
    auto* page = help->findChild<HtmlPane*>("webHelp");
    QCOMPARE(page->page(), QUrl::fromLocalFile(m_inst->folder() + "/tovinhelp.htm"));
    QCOMPARE(Twips::geometry(page), QRect(0, 0, 6330, 8055));
    QCOMPARE(help->pos(), centred(help));
    // Modeless: the main window still takes input.
    QVERIFY(!help->isModal());
    QVERIFY(!QApplication::activeModalWidget());
}

// The pane has key handling of its own, which must not swallow F1 before the window sees it.
void tst_mainwindow::f1FromABrowserPane() {
    frmInfo* info = load();
    auto* view = info->findChild<HtmlPane*>("dhtmThings");
    QTest::keyClick(view, Qt::Key_F1);
    QVERIFY(frmTovinHelp::instance());
}

void tst_mainwindow::helpWindowExistsOnce() {
    frmInfo* info = load();
    QWidget* frame = info->findChild<QWidget*>("fraInfo(0)");
    QTest::keyClick(frame, Qt::Key_F1);
    frmTovinHelp* first = frmTovinHelp::instance();
    QVERIFY(first);
    // Moved off centre on purpose: if the second F1 loaded or centred the window again, the shift
    // of 7 pixels would be gone.
    first->move(first->pos() + QPoint(7, 7));
    QTest::keyClick(frame, Qt::Key_F1);
    QCOMPARE(frmTovinHelp::instance(), first);
    // Counting the children finds a second window that instance() alone would not reveal.
    QCOMPARE(info->findChildren<frmTovinHelp*>().size(), 1);
    // An open window is brought back as it is, not loaded again.
    QCOMPARE(first->pos(), centred(first) + QPoint(7, 7));
    first->close();
    // The instance is cleared by the deferred delete, so the check for null has to wait for the
    // flush.
    flushDeletes();
    QVERIFY(!frmTovinHelp::instance());
    // After a close, F1 must build a new window and not reach for the deleted one.
    QTest::keyClick(frame, Qt::Key_F1);
    QVERIFY(frmTovinHelp::instance());
    QCOMPARE(info->findChildren<frmTovinHelp*>().size(), 1);
}

void tst_mainwindow::termsWindowExistsOnce() {
    frmInfo* info = load();
    // The link has to be visible before it is clicked, so the About tab is shown first.
    info->findChild<QTabBar*>("tabInfo")->setCurrentIndex(5);
    auto* link = info->findChild<QLabel*>("lblTerms");
    QTest::mouseClick(link, Qt::LeftButton);
    frmTerms* terms = frmTerms::instance();
    QVERIFY(terms);
    QVERIFY(terms->isVisible());
    QVERIFY(!terms->isModal());
    QCOMPARE(terms->windowTitle(), QStringLiteral("Terms And Conditions"));
    QCOMPARE(terms->size(), QSize(Twips::toPixels(7275, terms), Twips::toPixels(8490, terms)));
    QVERIFY(terms->minimumSize() != terms->maximumSize()); // sizable
    QCOMPARE(terms->pos(), centred(terms));
    auto* page = terms->findChild<HtmlPane*>("WebBrowser1");
    const QUrl termsPage = QUrl::fromLocalFile(m_inst->folder() + "/terms.htm");
    QCOMPARE(page->page(), termsPage);
    QVERIFY(page->toPlainText().contains(QStringLiteral("This page could not be opened")));
    QCOMPARE(Twips::geometry(page), QRect(0, 0, 7215, 7815));
    auto* ok = terms->findChild<QPushButton*>("cmdOK");
    QCOMPARE(ok->text(), QStringLiteral("&Ok"));
    // The button lines up with the page above it: 6000 + 1215 gives the page's right edge at 7215,
    // and its top at 7920 leaves 105 twips below the page's 7815.
    QCOMPARE(Twips::geometry(ok), QRect(6000, 7920, 1215, 375));
    QVERIFY(ok->font().bold());

    // The second click brings back the same window and asks for the page again: it reads the page
    // that is there now.
    QFile written(m_inst->path("terms.htm"));
    QVERIFY(written.open(QIODevice::WriteOnly));
    written.write("<html><body><h1>Terms written since</h1></body></html>");
    // Closing writes the buffered text to disk, so the click below can read all of it.
    written.close();
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(frmTerms::instance(), terms);
    QCOMPARE(info->findChildren<frmTerms*>().size(), 1);
    // The address is the same as before while the text is new, so a pane that skipped loading an
    // unchanged address would fail on the next line.
    QCOMPARE(page->page(), termsPage);
    QCOMPARE(page->toPlainText(), QStringLiteral("Terms written since"));

    // The OK button must close the window and so lead to its deletion, which the flush then
    // completes.
    ok->click();
    flushDeletes();
    QVERIFY(!frmTerms::instance());
    QCOMPARE(info->findChildren<frmTerms*>().size(), 0);
}

// These tests show real widgets, so they need the QApplication that this macro makes.
QTEST_MAIN(tst_mainwindow)
#include "tst_mainwindow.moc"
