// SPDX-License-Identifier: MIT
#include "data/ProgramEnd.h"
#include "shell/frmInfo.h"
#include "support/TestInstallation.h"
#include "widgets/FlexGrid.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

namespace {
// These values are tab bar indexes: showTab hands them to setCurrentIndex, and
// tabsAreNamedByTheirCaptions expects the captions in this same order. Moving a tab means changing
// both places.
enum Tab { Things = 0, Popular = 1, Search = 2, Worksheet = 3, Help = 4, About = 5 };

// One row of kNames. The table drives two tests: everyControlHasItsName turns each entry into a
// data row, and everyControlCanBeReachedByKeyboard walks it directly, so an entry added here is
// checked for its name and for its focus.
struct Expected {
    // The object name looked up with findChild. It also serves as the data row's tag, so it should
    // occur once in the table.
    const char* control;
    int tab;
    const char* name;        // nullptr: the control's own text, which it shows as a value
    const char* description; // nullptr: none asked for
};

// Every control a user works with or reads, by tab, under the name assistive technology gives it.
const Expected kNames[] = {
    {"optList(0)", Search, "By Name", nullptr},
    {"optList(1)", Search, "By Meaning", nullptr},
    {"optList(2)", Search, "By Origin", nullptr},
    {"optList1(0)", Search, "Boy", nullptr},
    {"optList1(1)", Search, "Girl", nullptr},
    {"optList1(2)", Search, "Both", nullptr},
    {"cboAlphabet", Search, "Letter", nullptr},
    {"cmdList", Search, "List", nullptr},
    {"fraSearchSorting", Search, "List", nullptr},
    {"fraSearch", Search, "List - Search Criterias", nullptr},
    {"optSearch(0)", Search, "Boy", nullptr},
    {"optSearch(1)", Search, "Girl", nullptr},
    {"optSearch(2)", Search, "Both", nullptr},
    {"lblSCName", Search, "Name:", nullptr},
    {"cboNameCondition", Search, "Name condition", nullptr},
    {"txtSearchName", Search, "Name:", nullptr},
    {"lblSCOrigin", Search, "Origin:", nullptr},
    {"cboOrigin", Search, "Origin:", nullptr},
    {"lblSCMeaning", Search, "Meaning Containing", nullptr},
    {"txtMeaning", Search, "Meaning Containing", nullptr},
    {"cmdSearch", Search, "Search", nullptr},
    {"chkSelected", Search, "Selected", nullptr},
    {"cmdSave", Search, "Save", nullptr},
    {"msSearchList", Search, "Results", nullptr},
    {"lblRecStatus", Search, nullptr, "Records found"},
    {"lblRecSelected", Search, nullptr, "Records selected"},
    {"lblLRecSelected", Search, "record(s) selected", nullptr},
    {"cmdFirstPage", Search, "|<", "First Page"},
    {"cmdPageDown", Search, "<", "Page Up"},
    {"lblPage", Search, nullptr, "Page"},
    {"cmdPageUp", Search, ">", "Page Down"},
    {"cmdLastPage", Search, ">|", "Last Page"},
    {"lblTopNNote", Worksheet, nullptr, nullptr},
    {"msfPrevTopN", Worksheet, "Ranked names", nullptr},
    {"msfResult", Worksheet, "Saved names", nullptr},
    {"cmdSaveTopN", Worksheet, "Save", nullptr},
    {"cmdPrintTopN", Worksheet, "Print Preview", nullptr},
    {"cmdNext", Worksheet, "Next >>", nullptr},
    {"lblNote", Worksheet, "Key in the Middle, Last and any other Initials that your tovin may have", nullptr},
    {"msfInitial", Worksheet, "Full names", nullptr},
    {"cmdSaveInitial", Worksheet, "Save", nullptr},
    {"cmdPrintInitial", Worksheet, "Print Preview", nullptr},
    {"cmdBack", Worksheet, "<< Back", nullptr},
    {"dhtmThings", Things, "Things to Consider", nullptr},
    {"dhtmPopular", Popular, "Popular", nullptr},
    {"dhtmHelp", Help, "Help", nullptr},
    {"lblProgramName", About, "Quillory", nullptr},
    {"lblVersion", About, nullptr, "Version"},
    {"lblTerms", About, "(Terms and Conditions Apply)", nullptr},
};

// The Search tab in reading order: row by row, left to right.
const char* kSearchReadingOrder[] = {
    "optList(0)",    "optList(1)",   "optList(2)",   "optList1(0)",  "optList1(1)",  "optList1(2)",
    "cboAlphabet",   "cmdList",      "optSearch(0)", "optSearch(1)", "optSearch(2)", "cboNameCondition",
    "txtSearchName", "cboOrigin",    "txtMeaning",   "cmdSearch",    "chkSelected",  "cmdSave",
    "msSearchList",  "cmdFirstPage", "cmdPageDown",  "cmdPageUp",    "cmdLastPage"};

// The name a screen reader announces. A combo box on this platform reports its current item as its
// name, and its name comes from its label relation instead.
QStringList announcedNames(QAccessibleInterface* iface) {
    // The result may hold several names. A line edit with a buddy label gives its own name and
    // then the label's, while a combo box gives only the names of its labels.
    QStringList names;
    if (iface->role() != QAccessible::ComboBox)
        names << iface->text(QAccessible::Name);
    // Each relation is a pair whose first part is the interface of the other object, here the
    // label that describes this control.
    for (const auto& rel : iface->relations(QAccessible::Label))
        names << rel.first->text(QAccessible::Name);
    return names;
}

// Depth-first search that stops at the first match. Comparing pointers is enough because Qt keeps
// one interface per object and hands out the same one on each query.
bool inAccessibleTree(QAccessibleInterface* root, QAccessibleInterface* target, int depth = 0) {
    if (root == target)
        return true;
    // Bounds the recursion should the tree ever loop. The root has depth 0, so a node at depth 21
    // is still compared with the target, but its children are not visited.
    if (depth > 20)
        return false;
    // A child index may yield a null interface; such a child is passed over and the search goes on
    // with the next one.
    for (int i = 0; i < root->childCount(); ++i)
        if (QAccessibleInterface* child = root->child(i); child && inAccessibleTree(child, target, depth + 1))
            return true;
    return false;
}

// Qt links the widgets of a window in a ring. The walk starts after the window and stops on coming
// back to it, so the window itself is not in the list. Hidden widgets and widgets that refuse the
// focus are in it, which is why callers check the focus policy separately.
QList<QWidget*> focusChain(QWidget* window) {
    QList<QWidget*> chain;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        chain << w;
    return chain;
}

// Finds the letter that Alt activates, in upper case so that "&s" and "&S" count as the same key.
// "By &Meaning" gives M; text without a mnemonic gives a null QChar.
QChar mnemonicOf(const QString& text) {
    // Stopping one short of the end keeps at(i + 1) in range, so a lone ampersand at the end, or
    // an empty text, yields no mnemonic.
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&')) {
            if (text.at(i + 1) != QLatin1Char('&'))
                return text.at(i + 1).toUpper();
            // A doubled ampersand stands for a literal one, so its second half is skipped too. In
            // "Save && &Print" the pair at 5 and 6 is passed over and the one at 8 gives P;
            // without the skip, the second half would be read as the start of a mnemonic.
            ++i;
        }
    }
    return {};
}
} // namespace

// Qt Test calls initTestCase once, then init and cleanup around each test function and each of its
// data rows, so every row gets a new installation and a new window. A test can therefore change
// tabs, add grid rows or check options without affecting the next one.
class tst_accessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyControlHasItsName_data();
    void everyControlHasItsName();
    void labelsAreBuddies_data();
    void labelsAreBuddies();
    void tabsAreNamedByTheirCaptions();
    void gridCellsReadAsTheirText();
    void everyControlCanBeReachedByKeyboard();
    void searchTabOrderFollowsReadingOrder();
    void worksheetTabOrderFollowsReadingOrder();
    void mnemonicsAreUniqueOnEachTab();
    void mnemonicsWork_data();
    void mnemonicsWork();

private:
    // Needs the window that init made. Controls are found by object name whatever tab is showing,
    // but their visibility depends on this call.
    void showTab(int tab) { m_info->findChild<QTabBar*>("tabInfo")->setCurrentIndex(tab); }
    // Declared before m_info so that it is destroyed after it: the window was built from this
    // installation's database. cleanup keeps the same order.
    std::unique_ptr<TestInstallation> m_inst;
    std::unique_ptr<frmInfo> m_info;
};

// A failure here makes Qt Test skip all the test functions, since none of them means much without
// accessibility. The variable is only checked, not set, so whatever starts the test has to provide
// it.
void tst_accessibility::initTestCase() {
    // The bridge to assistive technology is on, as with a screen reader running.
    QVERIFY(qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"));
    QAccessible::setActive(true);
}

void tst_accessibility::init() {
    // Installed before anything else is made, so that a program end during Form_Load too is
    // reported as a test failure with its status.
    SetProgramEndHandler([](int status) { QFAIL(qPrintable(QStringLiteral("program ended with %1").arg(status))); });
    m_inst = std::make_unique<TestInstallation>(
        QList<CatalogName>{{"Anna", "G", "Hebrew", "grace"}, {"Bruno", "B", "German", "brown"}});
    QVERIFY(m_inst->ok());
    m_inst->db->CloseDatabase();
    m_info = std::make_unique<frmInfo>(*m_inst->db);
    m_info->Form_Load();
    m_info->show();
    // The HTML panes are made when their tab is first shown: show those tabs once, ending on the first.
    auto* tabs = m_info->findChild<QTabBar*>(QStringLiteral("tabInfo"));
    // Ending on 0 after 4 makes the last step a real change of tab; QTabBar emits no
    // currentChanged when the index stays the same.
    for (int tab : {1, 4, 0})
        tabs->setCurrentIndex(tab);
}

// The window goes first, while the installation it works on still exists.
void tst_accessibility::cleanup() {
    m_info.reset();
    m_inst.reset();
}

void tst_accessibility::everyControlHasItsName_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    // A nullptr becomes an empty string here. The test then reads an empty name as "compare with
    // the label's own text" and an empty description as "do not check".
    for (const Expected& e : kNames)
        QTest::newRow(e.control) << QString::fromLatin1(e.control) << e.tab
                                 << (e.name ? QString::fromLatin1(e.name) : QString())
                                 << (e.description ? QString::fromLatin1(e.description) : QString());
}

void tst_accessibility::everyControlHasItsName() {
    QFETCH(QString, control);
    QFETCH(int, tab);
    QFETCH(QString, name);
    QFETCH(QString, description);
    // The tab has to be in front before the visibility comparison at the end, which would
    // otherwise see most controls hidden.
    showTab(tab);
    QWidget* w = m_info->findChild<QWidget*>(control);
    QVERIFY2(w, "the control is missing");
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    QVERIFY(iface);
    if (name.isEmpty()) {
        // A label that shows a value keeps its text as its name.
        auto* label = qobject_cast<QLabel*>(w);
        // Only a label may leave its name out of the table; leaving it out for another kind of
        // control fails here.
        QVERIFY(label);
        QCOMPARE(iface->text(QAccessible::Name), label->text());
    } else {
        // One match is enough, since a control can be announced by its own name as well as by its
        // label's. On failure the message lists all the names found.
        const QStringList names = announcedNames(iface);
        QVERIFY2(names.contains(name), qPrintable(QStringLiteral("announced as \"%1\"").arg(names.join("\", \""))));
    }
    if (!description.isEmpty())
        QCOMPARE(iface->text(QAccessible::Description), description);
    // It is part of the window's accessible tree, where assistive technology finds it.
    QVERIFY(inAccessibleTree(QAccessible::queryAccessibleInterface(m_info.get()), iface));
    // Checked both ways: a hidden control must be reported as invisible, and a visible one must
    // not be.
    QCOMPARE(bool(iface->state().invisible), !w->isVisible());
}

void tst_accessibility::labelsAreBuddies_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("control");
    QTest::newRow("Name:") << "lblSCName"
                           << "txtSearchName";
    QTest::newRow("Origin:") << "lblSCOrigin"
                             << "cboOrigin";
    QTest::newRow("Meaning Containing") << "lblSCMeaning"
                                        << "txtMeaning";
}

void tst_accessibility::labelsAreBuddies() {
    QFETCH(QString, label);
    QFETCH(QString, control);
    auto* l = m_info->findChild<QLabel*>(label);
    QWidget* c = m_info->findChild<QWidget*>(control);
    QVERIFY(l && c);
    // The buddy is what gives a label's mnemonic its target, and Qt derives the accessible label
    // relation from it. The relation is still checked separately below.
    QCOMPARE(l->buddy(), c);
    // The control is labelled by the label, and the label labels the control.
    QAccessibleInterface* ci = QAccessible::queryAccessibleInterface(c);
    QAccessibleInterface* li = QAccessible::queryAccessibleInterface(l);
    bool labelled = false;
    // A control may have several labels, so one relation that leads back to this label is enough.
    for (const auto& rel : ci->relations(QAccessible::Label))
        labelled = labelled || rel.first == li;
    QVERIFY(labelled);
}

void tst_accessibility::tabsAreNamedByTheirCaptions() {
    auto* tabs = m_info->findChild<QTabBar*>("tabInfo");
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(tabs);
    QCOMPARE(iface->role(), QAccessible::PageTabList);
    QStringList names;
    // The tab bar's accessible children include its scroll buttons besides the tabs, so only
    // children with the tab role are collected.
    for (int i = 0; i < iface->childCount(); ++i)
        if (iface->child(i)->role() == QAccessible::PageTab)
            names << iface->child(i)->text(QAccessible::Name);
    QCOMPARE(names, (QStringList{"Things to Consider", "Popular", "Search", "Worksheet", "Help", "About"}));
    // lblTerms is a label that works as a link, so it must have the link role and offer a press
    // action that assistive technology can trigger.
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(m_info->findChild<QWidget*>("lblTerms"));
    QCOMPARE(link->role(), QAccessible::Link);
    QVERIFY(link->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

void tst_accessibility::gridCellsReadAsTheirText() {
    showTab(Search);
    auto* grid = m_info->findChild<FlexGrid*>("msSearchList");
    QVERIFY(grid);
    grid->addRow({"1", "A", "Anna", "Girl", "Hebrew", "grace", ""});
    grid->addRow({"2", "B", "Bruno", "Boy", "German", "brown", ""});
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(grid)->tableInterface();
    QVERIFY(table);
    // Row 0 of the grid holds the headings and is not part of the accessible table's rows: grid
    // row 1 is read as cellAt(0, c), row 2 as cellAt(1, c). The last column is left out of the
    // comparison.
    for (int r = 1; r < grid->rows(); ++r)
        for (int c = 0; c < grid->cols() - 1; ++c)
            QCOMPARE(table->cellAt(r - 1, c)->text(QAccessible::Name), grid->textMatrix(r, c));
}

void tst_accessibility::everyControlCanBeReachedByKeyboard() {
    // The panes are made as their tabs are first shown.
    for (const char* pane : {"dhtmThings", "dhtmPopular", "dhtmHelp"})
        QTRY_VERIFY_WITH_TIMEOUT(m_info->findChild<QWidget*>(pane), 20000);
    // Taken only after the three panes exist, because the list is a snapshot and would lack panes
    // made later.
    const QList<QWidget*> chain = focusChain(m_info.get());
    for (const Expected& e : kNames) {
        QWidget* w = m_info->findChild<QWidget*>(QString::fromLatin1(e.control));
        QVERIFY2(w, e.control);
        // Labels and frames are read, not operated; everything else takes the focus with Tab.
        if (qobject_cast<QLabel*>(w) && QString::fromLatin1(e.control) != QLatin1String("lblTerms"))
            continue;
        if (qobject_cast<QGroupBox*>(w))
            continue;
        // A widget with a focus proxy passes the focus on, so the proxy is the one that must
        // accept Tab and be in the chain.
        QWidget* target = w->focusProxy() ? w->focusProxy() : w;
        // Tests a single bit: StrongFocus and WheelFocus contain TabFocus, ClickFocus does not.
        QVERIFY2(target->focusPolicy() & Qt::TabFocus, e.control);
        QVERIFY2(chain.contains(target), e.control);
    }
    QVERIFY(chain.contains(m_info->findChild<QWidget*>("tabInfo")));
}

void tst_accessibility::searchTabOrderFollowsReadingOrder() {
    QList<QWidget*> expected;
    for (const char* name : kSearchReadingOrder) {
        QWidget* w = m_info->findChild<QWidget*>(QString::fromLatin1(name));
        QVERIFY2(w, name);
        expected << w;
    }
    QList<QWidget*> actual;
    // Widgets that are not in the list, such as frames and the controls of other tabs, may lie in
    // between; only the relative order of the listed ones counts.
    for (QWidget* w : focusChain(m_info.get()))
        if (expected.contains(w))
            actual << w;
    QStringList names;
    for (QWidget* w : actual)
        names << w->objectName();
    // Joining the names lets a failure show both orders in full. A listed control that is absent
    // from the chain fails here as well.
    QCOMPARE(names.join(' '), QStringList(std::begin(kSearchReadingOrder), std::end(kSearchReadingOrder)).join(' '));
    // The tabs come before the frame.
    const QList<QWidget*> chain = focusChain(m_info.get());
    // expected.first() is optList(0). With the order above already confirmed, being ahead of it
    // puts the tab bar ahead of the whole list.
    QVERIFY(chain.indexOf(m_info->findChild<QWidget*>("tabInfo")) < chain.indexOf(expected.first()));
}

void tst_accessibility::worksheetTabOrderFollowsReadingOrder() {
    const QList<QWidget*> chain = focusChain(m_info.get());
    // Gives -1 both for a widget that does not exist and for one outside the chain, so the a >= 0
    // and b >= 0 checks below cover both cases.
    auto pos = [&](const char* name) {
        QWidget* w = m_info->findChild<QWidget*>(QString::fromLatin1(name));
        return w ? chain.indexOf(w) : -1;
    };
    // Each step: its grids from top to bottom, then its buttons from top to bottom.
    const QList<QStringList> steps{{"msfPrevTopN", "msfResult", "cmdSaveTopN", "cmdPrintTopN", "cmdNext"},
                                   {"msfInitial", "cmdSaveInitial", "cmdPrintInitial", "cmdBack"}};
    // Comparing neighbours is enough to fix a whole step: the five names of the first step make
    // four pairs. The order between the two steps is not checked.
    for (const QStringList& step : steps)
        for (int i = 0; i + 1 < step.size(); ++i) {
            const qsizetype a = pos(qPrintable(step.at(i)));
            const qsizetype b = pos(qPrintable(step.at(i + 1)));
            QVERIFY2(a >= 0 && b >= 0 && a < b, qPrintable(step.at(i) + " before " + step.at(i + 1)));
        }
}

void tst_accessibility::mnemonicsAreUniqueOnEachTab() {
    for (int tab : {Search, Worksheet, About}) {
        showTab(tab);
        // Starts empty for each tab, because two tabs may use the same key as long as their
        // controls are not visible together.
        QHash<QChar, QString> seen;
        const QList<QWidget*> widgets = m_info->findChildren<QWidget*>();
        for (QWidget* w : widgets) {
            if (!w->isVisible())
                continue;
            // Stays empty for other kinds of widget, which then have no mnemonic and are skipped.
            // A label counts only if it has a buddy, since without one QLabel shows the ampersand
            // as plain text.
            QString text;
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                text = b->text();
            else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy())
                text = l->text();
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                text = g->title();
            const QChar key = mnemonicOf(text);
            if (key.isNull())
                continue;
            QVERIFY2(!seen.contains(key), qPrintable(QStringLiteral("Alt+%1 is both %2 and %3 on tab %4")
                                                         .arg(key)
                                                         .arg(seen.value(key), w->objectName())
                                                         .arg(tab)));
            seen.insert(key, w->objectName());
        }
    }
}

// Each option listed must start out unchecked, as the test verifies that first. "&Girl" leads to
// optSearch(1), not to optList1(1), which carries the same word.
void tst_accessibility::mnemonicsWork_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("option");
    QTest::newRow("By &Meaning") << int(Qt::Key_M) << "optList(1)";
    QTest::newRow("By &Origin") << int(Qt::Key_O) << "optList(2)";
    QTest::newRow("&Girl") << int(Qt::Key_G) << "optSearch(1)";
}

void tst_accessibility::mnemonicsWork() {
    QFETCH(int, key);
    QFETCH(QString, option);
    showTab(Search);
    // Qt matches mnemonics only in the active window, so the key must not be sent before
    // activation is confirmed.
    m_info->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_info.get()));
    auto* o = m_info->findChild<QRadioButton*>(option);
    QVERIFY(o);
    // Without this, an option that was already checked would pass even if the key did nothing.
    QVERIFY(!o->isChecked());
    // Sent to the window and not to the option, so that the key has to find its button through the
    // shortcut handling.
    QTest::keyClick(m_info.get(), Qt::Key(key), Qt::AltModifier);
    // A mnemonic clicks its button the way a mouse does, pressed and released a moment later.
    QTRY_VERIFY(o->isChecked());
}

QTEST_MAIN(tst_accessibility)
#include "tst_accessibility.moc"
