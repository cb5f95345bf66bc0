// SPDX-License-Identifier: MIT
#include "data/Statement.h"
#include "search/BrowseCounts.h"
#include "search/PageQueries.h"
#include "search/SearchTab.h"
#include "shell/frmInfo.h"
#include "support/DesignedLayout.h"
#include "support/GridDriver.h"
#include "support/TestInstallation.h"
#include "widgets/FlexGrid.h"
#include "widgets/Twips.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <variant>

namespace {
// A few names with the cases the tab must get right: two meanings of one name, origin and gender
// (one row, one tick), an apostrophe, names that contain "ann", and the same name for a boy and a girl.
QList<CatalogName> fixtureNames() {
    // The counts expected further down rest on this list. Its 12 entries make 11 rows, since the
    // two Aarons are merged: 4 boys (Aaron, Adrian, Alex, O'Neil) and 7 girls (Abigail, Alex,
    // Anna, Annabel, Hannah, Joanna, Leanne). A name added here changes the expected values of
    // many tests.
    return {{"Aaron", "B", "Hebrew", "exalted"},        {"Aaron", "B", "Hebrew", "mountain of strength"},
            {"Abigail", "G", "Hebrew", "father's joy"}, {"Adrian", "B", "Latin", "from Hadria"},
            {"Alex", "B", "Greek", "defender"},         {"Alex", "G", "Greek", "defender"},
            {"Anna", "G", "Hebrew", "grace"},           {"Annabel", "G", "Latin", "lovable"},
            {"Hannah", "G", "Hebrew", "grace, favour"}, {"Joanna", "G", "Hebrew", "God is gracious"},
            {"Leanne", "G", "English", "grace"},        {"O'Neil", "B", "Irish", "champion"}};
}

// The Search tab in a window of its own, with the load steps of the main window done.
struct SearchFixture {
    explicit SearchFixture(const QList<CatalogName>& names = fixtureNames(), const InstallationSettings& s = {})
        : inst(names, s) {
        // The over-limit warning is expected under this same title in saveOverLimit, so the two
        // texts have to change together.
        window.setWindowTitle(QStringLiteral("Quillory 1.0"));
        window.resize(820, 640);
        // The window is the parent and deletes the tab, so the fixture has no delete of its own.
        tab = new SearchTab(*inst.db, &window);
        Twips::place(tab, 240, 480, 11580, 7695);
        load();
    }
    // Fills the lists before a test touches them: searchFor and list choose entries by position or
    // text, which needs cboNameCondition, cboOrigin and cboAlphabet filled. The selection limit is
    // read from tblsetup, which is how a maxselect given in InstallationSettings reaches the tab.
    void load() {
        tab->InitialiseNameCondition();
        tab->FillOrigins();
        tab->SetDefaultOptions();
        tab->InitialiseAlphabet();
        tab->setSelectionLimit(inst.db->GetFieldValue("select maxselect from tblsetup "));
        tab->setTopN(inst.db->GetTopN());
    }
    // Finds a control at any depth by object name and class, so a control of another class counts
    // as missing. qFail marks the test as failed but does not leave the function: null is
    // returned, and a caller that wants to stop cleanly has to check the pointer with QVERIFY. The
    // helpers below use the result at once, so they need names that exist.
    template <typename T> T* get(const QString& name) const {
        T* w = window.findChild<T*>(name);
        if (!w)
            QTest::qFail(qPrintable("no control " + name), __FILE__, __LINE__);
        return w;
    }
    FlexGrid* grid() const { return get<FlexGrid>("msSearchList"); }
    QString text(const char* label) const { return get<QLabel>(label)->text(); }
    // Checking one radio button unchecks the others of its exclusive group, so a test names just
    // the option it wants. setChecked emits no clicked signal, unlike press.
    void check(const QString& option) const { get<QRadioButton>(option)->setChecked(true); }
    // Sets the three list criteria first and clicks List last, because the browse reads them at
    // the click. field is an "optList(n)" name and gender an "optList1(n)" name; the search side
    // has its own gender options, "optSearch(n)".
    void list(const QString& letter, const QString& field, const QString& gender) const {
        check(field);
        check(gender);
        get<QComboBox>("cboAlphabet")->setCurrentText(letter);
        get<QPushButton>("cmdList")->click();
    }
    // Sets the text, condition, gender, origin and meaning on every call, so the defaults "All"
    // and empty clear what an earlier search left behind. chkSelected is not touched. condition is
    // the position in cboNameCondition: 0 Exact, 1 Starts With, 3 Contains.
    void searchFor(const QString& name, int condition, const QString& gender, const QString& origin = "All",
                   const QString& meaning = {}) const {
        get<QLineEdit>("txtSearchName")->setText(name);
        get<QComboBox>("cboNameCondition")->setCurrentIndex(condition);
        check(gender);
        get<QComboBox>("cboOrigin")->setCurrentText(origin);
        get<QLineEdit>("txtMeaning")->setText(meaning);
        get<QPushButton>("cmdSearch")->click();
    }
    void press(const char* button) const { get<QPushButton>(button)->click(); }
    // Starts at row 1, since row 0 of textMatrix is the header. A grid without results therefore
    // gives an empty list.
    QStringList column(int col) const {
        QStringList out;
        for (int r = 1; r < grid()->rows(); ++r)
            out << grid()->textMatrix(r, col);
        return out;
    }
    QStringList rowTexts(int row) const {
        QStringList out;
        for (int c = 0; c < grid()->cols(); ++c)
            out << grid()->textMatrix(row, c);
        return out;
    }
    // Copies of one QPixmap share a cacheKey, so this asks whether the cell shows the very picture
    // held by picChecked, not whether two images look alike. A scaled or newly loaded copy would
    // count as unticked.
    bool ticked(int row) const {
        return grid()->cellPicture(row, 6).cacheKey() == get<QLabel>("picChecked")->pixmap().cacheKey();
    }
    GridDriver results() const { return GridDriver(grid()); }
    // Gives the captions of the enabled page buttons in bar order, such as "> >|" on the first of
    // several pages, or an empty string when all four are disabled. By caption, cmdPageDown is "<"
    // and goes back a page, while cmdPageUp is ">" and goes forward.
    QString enabledButtons() const {
        QStringList on;
        for (const char* b : {"cmdFirstPage", "cmdPageDown", "cmdPageUp", "cmdLastPage"})
            if (get<QPushButton>(b)->isEnabled())
                on << get<QPushButton>(b)->text();
        return on.join(QLatin1Char(' '));
    }
    // Joins the tick flags of all stored rows with this name. A name held by a boy and a girl
    // gives two flags, such as "Y,N" for Alex when the boy alone is ticked.
    QString stored(const QString& name) {
        return inst.column("select name_select from tblmaster where name_desc = '" + ReplaceChar(name, '\'', "'") + "'")
            .join(',');
    }

    // Has to stay declared before window: members are destroyed in reverse order, so the tab goes
    // with its window while the database it refers to still exists.
    TestInstallation inst;
    QWidget window;
    SearchTab* tab = nullptr;
};

// Both ends are included and the numbers are text, to be compared directly with column 0 of the
// grid: numbers(201, 250) gives 50 entries.
QStringList numbers(int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QString::number(i);
    return out;
}
} // namespace

// A slot ending in _data fills the table for the slot it is named after, which then runs once for
// each row. The tests run in the order declared here, and each sets up its own installation, so
// the expected counts assume a store that holds just the names the test passed in.
class tst_searchtab : public QObject {
    Q_OBJECT
private slots:
    void moreCriteria();
    void captions_data();
    void captions();
    void designedPositions_data();
    void designedPositions();
    void loadDefaults();
    void accessibility();
    void mnemonics_data();
    void mnemonics();
    void listAndSearch();
    void enterKeys_data();
    void enterKeys();
    void pageArithmetic_data();
    void pageArithmetic();
    void emptyBrowse();
    void secondPageNumbering();
    void pageMovesKeepTicks();
    void beforeFirstBrowse();
    void movesPageTheListShown_data();
    void movesPageTheListShown();
    void failedCountShowsNoPage();
    void unreadPageShowsNoCount();
    void unreadPageIsNotMovedTo();
    void selectedCountFromTheStart();
    void gridFollowsTheButtonThatFilledIt_data();
    void gridFollowsTheButtonThatFilledIt();
    void storedCountIsShown_data();
    void storedCountIsShown();
    void storeWithoutCountsCounts();
    void tooComplexSearchStops();
    void windowPaintsDuringLongStatement();
    void longPasteIsTold_data();
    void longPasteIsTold();
    void activatePageButtons_data();
    void activatePageButtons();
    void tickRoundTrip();
    void selectMarksFromStore();
    void tickOnlyInSelectColumn();
    void refusedTickIsTakenBack();
    void typingIntoGridChangesNothing();
    void saveChecks_data();
    void saveChecks();
    void saveOverLimit();
    void failedSaveKeepsShortlist();
    void saveLandsOnWorksheet();
};

void tst_searchtab::captions_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("caption");
    // The captions are compared with their ampersands. Of the two Boy and Girl pairs in the
    // window, the search pair alone has mnemonics: the same Alt key on two buttons would make the
    // shortcut ambiguous.
    const std::pair<const char*, const char*> rows[] = {{"optList(0)", "By &Name"},
                                                        {"optList(1)", "By &Meaning"},
                                                        {"optList(2)", "By &Origin"},
                                                        {"optList1(0)", "Boy"},
                                                        {"optList1(1)", "Girl"},
                                                        {"optList1(2)", "Both"},
                                                        {"cmdList", "&List"},
                                                        {"optSearch(0)", "&Boy"},
                                                        {"optSearch(1)", "&Girl"},
                                                        {"optSearch(2)", "Both"},
                                                        {"lblSCName", "Name:"},
                                                        {"lblSCOrigin", "Origin:"},
                                                        {"lblSCMeaning", "Meaning Containing"},
                                                        {"cmdSearch", "&Search"},
                                                        {"chkSelected", "Selected"},
                                                        {"cmdSave", "Sa&ve"},
                                                        {"lblRecStatus", "0 record(s) found"},
                                                        {"lblRecSelected", "0"},
                                                        {"lblLRecSelected", "record(s) selected"},
                                                        {"cmdFirstPage", "|<"},
                                                        {"cmdPageDown", "<"},
                                                        {"lblPage", ""},
                                                        {"cmdPageUp", ">"},
                                                        {"cmdLastPage", ">|"},
                                                        {"fraSearchSorting", "List"},
                                                        {"fraListDesc", ""},
                                                        {"fraListGender", ""},
                                                        {"fraSearch", "List - Search Criterias"}};
    // The control's name is also the row's name, so a failure tells at once which control is
    // wrong.
    for (const auto& [control, caption] : rows)
        QTest::newRow(control) << QString::fromLatin1(control) << QString::fromLatin1(caption);
}

void tst_searchtab::captions() {
    QFETCH(QString, control);
    QFETCH(QString, caption);
    // An empty catalogue is enough here, as no caption depends on the names, and it gives the "0
    // record(s) found" expected for lblRecStatus.
    SearchFixture f(QList<CatalogName>{});
    QWidget* w = f.get<QWidget>(control);
    QVERIFY(w);
    QString actual;
    // The text comes from a different getter for each kind of control. A control of none of these
    // three classes leaves actual null, and a null QString equals an empty one, so rows that
    // expect "" should name a button, a label or a group box.
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        actual = b->text();
    else if (auto* l = qobject_cast<QLabel*>(w))
        actual = l->text();
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        actual = g->title();
    QCOMPARE(actual, caption);
}

void tst_searchtab::designedPositions_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("twips");
    // The Search tab's part of the main window's designed layout.
    for (const DesignedPlace& r : DesignedLayoutWithin("fraInfo(2)"))
        QTest::newRow(r.name) << QString::fromLatin1(r.name) << QString::fromLatin1(r.container) << r.twips;
}

void tst_searchtab::designedPositions() {
    QFETCH(QString, control);
    QFETCH(QString, container);
    QFETCH(QRect, twips);
    SearchFixture f(QList<CatalogName>{});
    QWidget* w = f.get<QWidget>(control);
    QVERIFY(w);
    // A widget's geometry is relative to its parent, so the rectangle compared next means nothing
    // unless the control sits in the right container.
    QCOMPARE(w->parentWidget()->objectName(), container);
    QCOMPARE(Twips::geometry(w), twips);
}

void tst_searchtab::loadDefaults() {
    SearchFixture f;
    auto* conditions = f.get<QComboBox>("cboNameCondition");
    QStringList items;
    for (int i = 0; i < conditions->count(); ++i)
        items << conditions->itemText(i);
    // The order counts as much as the words, because the condition is passed on as a position:
    // searchFor(..., 3, ...) means Contains.
    QCOMPARE(items, (QStringList{"Exact", "Starts With", "Ends With", "Contains", "Sounds Like"}));
    QCOMPARE(conditions->currentIndex(), 0);
    auto* letters = f.get<QComboBox>("cboAlphabet");
    QCOMPARE(letters->count(), 26);
    QCOMPARE(letters->itemText(0), "A");
    QCOMPARE(letters->itemText(25), "Z");
    QCOMPARE(letters->currentIndex(), 0);
    auto* origins = f.get<QComboBox>("cboOrigin");
    QCOMPARE(origins->currentText(), "All");
    QCOMPARE(origins->count(), 6); // All, English, Greek, Hebrew, Irish, Latin
    QVERIFY(f.get<QRadioButton>("optList(0)")->isChecked());
    QVERIFY(f.get<QRadioButton>("optList1(0)")->isChecked());
    QVERIFY(f.get<QRadioButton>("optSearch(0)")->isChecked());
    QVERIFY(!f.get<QCheckBox>("chkSelected")->isChecked());
    // The filter belongs to search mode and stays empty until a search has run.
    QVERIFY(f.tab->nameFilter().isEmpty());
    // No browse at load: the grid holds the header row only, with the seven columns.
    QCOMPARE(f.grid()->rows(), 1);
    QCOMPARE(f.grid()->cols(), 7);
    // Column 1 holds a text, "A" in Abigail's row for example, but with a width of 1 it hardly
    // shows. Tests still read it through textMatrix.
    QCOMPARE(f.grid()->colWidth(1), 1);
    // Before the first browse all four buttons are enabled, unlike any state ActivatePageButtons
    // is tested for with one page or none; beforeFirstBrowse covers what pressing them does.
    QCOMPARE(f.enabledButtons(), "|< < > >|");
    // The two labels just hold the tick pictures. isHidden is used because the window is not shown
    // in this test: isVisible would be false for every control, hidden or not.
    QVERIFY(f.get<QLabel>("picChecked")->isHidden());
    QVERIFY(f.get<QLabel>("picUnchecked")->isHidden());
    QCOMPARE(f.get<QLabel>("picChecked")->pixmap().size(), QSize(12, 12));
    QVERIFY(f.get<QLabel>("lblTest")->isHidden());
}

void tst_searchtab::accessibility() {
    SearchFixture f(QList<CatalogName>{});
    // The buddy link lets a label's mnemonic move the focus to its box, and it is also what
    // connects the two for a screen reader.
    QCOMPARE(f.get<QLabel>("lblSCName")->buddy(), f.get<QWidget>("txtSearchName"));
    QCOMPARE(f.get<QLabel>("lblSCOrigin")->buddy(), f.get<QWidget>("cboOrigin"));
    QCOMPARE(f.get<QLabel>("lblSCMeaning")->buddy(), f.get<QWidget>("txtMeaning"));
    QCOMPARE(f.get<QWidget>("cboAlphabet")->accessibleName(), "Letter");
    QCOMPARE(f.get<QWidget>("cboNameCondition")->accessibleName(), "Name condition");
    QCOMPARE(f.get<QWidget>("msSearchList")->accessibleName(), "Results");
    QCOMPARE(f.get<QWidget>("lblRecStatus")->accessibleDescription(), "Records found");
    QCOMPARE(f.get<QWidget>("lblRecSelected")->accessibleDescription(), "Records selected");
    QCOMPARE(f.get<QWidget>("lblPage")->accessibleDescription(), "Page");
    // The labels keep their text as their name; a text box or list is named by the label that labels
    // it (a drop-down list reports its current item as its name on this platform).
    const auto announced = [&f](const char* control) {
        // Collects what a screen reader could announce for a control: its own name, followed by
        // the names of the labels related to it. A combo box's own name is left out, so for a list
        // just the labels count.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(f.get<QWidget>(control));
        QStringList names;
        if (a->role() != QAccessible::ComboBox)
            names << a->text(QAccessible::Name);
        for (const auto& rel : a->relations(QAccessible::Label))
            names << rel.first->text(QAccessible::Name);
        return names;
    };
    // The two count labels must announce exactly their text, so the whole list is compared; their
    // purpose, such as "Records found", belongs in the description. For the boxes below it is
    // enough that the label is among the names.
    QCOMPARE(announced("lblRecStatus"), QStringList{"0 record(s) found"});
    QCOMPARE(announced("lblRecSelected"), QStringList{"0"});
    QVERIFY(announced("txtSearchName").contains("Name:"));
    QVERIFY(announced("cboOrigin").contains("Origin:"));
    QVERIFY(announced("txtMeaning").contains("Meaning Containing"));
    // Since a combo box's own name is skipped, "Letter" has to arrive through a label relation
    // here; the accessibleName checked above would not be enough.
    QVERIFY(announced("cboAlphabet").contains("Letter"));
    QVERIFY(announced("cboNameCondition").contains("Name condition"));

    // The tab order follows the reading order.
    const QStringList reading = {"optList(0)",   "optList(1)",       "optList(2)",    "optList1(0)",  "optList1(1)",
                                 "optList1(2)",  "cboAlphabet",      "cmdList",       "optSearch(0)", "optSearch(1)",
                                 "optSearch(2)", "cboNameCondition", "txtSearchName", "cboOrigin",    "txtMeaning",
                                 "cmdSearch",    "chkSelected",      "cmdSave",       "msSearchList", "cmdFirstPage",
                                 "cmdPageDown",  "cmdPageUp",        "cmdLastPage",   "cmdIdeas"};
    // The focus chain is a ring that also runs through labels, frames and inner widgets, so just
    // the names in the reading list are collected. The walk ends when it is back at the start or
    // has found as many names as the list holds; a missing control then shows as a shorter chain
    // instead of an endless loop.
    QStringList chain;
    QWidget* start = f.get<QWidget>(reading.first());
    QWidget* w = start;
    do {
        if (reading.contains(w->objectName()))
            chain << w->objectName();
        w = w->nextInFocusChain();
    } while (w != start && chain.size() < reading.size());
    QCOMPARE(chain, reading);
}

void tst_searchtab::mnemonics_data() {
    // The key is pressed together with Alt. It is stored as an int because an int column needs no
    // further registration.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("control");
    QTest::newRow("By &Name") << int(Qt::Key_N) << "optList(0)";
    QTest::newRow("By &Meaning") << int(Qt::Key_M) << "optList(1)";
    QTest::newRow("By &Origin") << int(Qt::Key_O) << "optList(2)";
    QTest::newRow("&Boy") << int(Qt::Key_B) << "optSearch(0)";
    QTest::newRow("&Girl") << int(Qt::Key_G) << "optSearch(1)";
    QTest::newRow("&List") << int(Qt::Key_L) << "cmdList";
    QTest::newRow("&Search") << int(Qt::Key_S) << "cmdSearch";
    QTest::newRow("Sa&ve") << int(Qt::Key_V) << "cmdSave";
}

void tst_searchtab::mnemonics() {
    QFETCH(int, key);
    QFETCH(QString, control);
    SearchFixture f;
    // Start from other options, so that a mnemonic's effect shows.
    f.check("optList(2)");
    f.check("optSearch(2)");
    // "By Origin" was just checked as the starting option, so its own row has to start from
    // another one; otherwise isChecked would already be true before the key is pressed.
    if (control == "optList(2)")
        f.check("optList(0)");
    f.window.show();
    f.window.activateWindow();
    // Shortcuts are handled for the active window, so without this wait the key could arrive too
    // early and do nothing.
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    auto* button = f.get<QAbstractButton>(control);
    // The spy is attached before the key press so that the click cannot be missed. A radio button
    // is judged by its checked state instead, which is what its mnemonic has to change.
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    // No browse has run, so the grid is empty and Save answers with its "No record found!"
    // message. The expected message has to be announced before the key press that brings it up.
    if (control == "cmdSave")
        f.inst.prompter.expect("No record found!", "Warning", MessageIcon::Information);
    QTest::keyClick(&f.window, Qt::Key(key), Qt::AltModifier);
    // A mnemonic clicks its button after the button's short press animation.
    if (qobject_cast<QRadioButton*>(button))
        QTRY_VERIFY(button->isChecked());
    else
        QTRY_COMPARE(clicked.count(), 1);
    QVERIFY(f.inst.prompter.allSeen());
}

void tst_searchtab::listAndSearch() {
    SearchFixture f;
    // List mode: girls' names beginning with "A".
    f.list("A", "optList(0)", "optList1(1)");
    // The girls with A are Abigail, Alex, Anna and Annabel. Joanna and Hannah contain an a but do
    // not begin with it.
    QCOMPARE(f.text("lblRecStatus"), "4 record(s) found");
    QCOMPARE(f.column(2), (QStringList{"Abigail", "Alex", "Anna", "Annabel"}));
    QCOMPARE(f.column(0), numbers(1, 4));
    // Shows the column layout the other tests count on: 0 the number, 2 the name, 3 the gender, 4
    // the origin, 5 the meaning and 6 the tick, which is empty while the row is not ticked.
    QCOMPARE(f.rowTexts(1), (QStringList{"1", "A", "Abigail", "G", "Hebrew", "father's joy", ""}));
    QCOMPARE(f.grid()->row(), 1);
    QCOMPARE(f.text("lblPage"), "Page 1 of 1");
    QCOMPARE(f.text("lblRecSelected"), "0");
    // "Both": the boy's and the girl's Alex, the boy's first.
    f.list("A", "optList(0)", "optList1(2)");
    // The four girls plus Aaron, Adrian and the boy Alex make 7. Aaron's two meanings count as one
    // record.
    QCOMPARE(f.text("lblRecStatus"), "7 record(s) found");
    QCOMPARE(f.column(2), (QStringList{"Aaron", "Abigail", "Adrian", "Alex", "Alex", "Anna", "Annabel"}));
    // mid(3, 2) takes the fourth and fifth rows, the two called Alex.
    QCOMPARE(f.column(3).mid(3, 2), (QStringList{"B", "G"}));
    // By meaning and by origin.
    f.list("G", "optList(1)", "optList1(2)");
    // The letter is compared without regard to case: "grace" and "God is gracious" both count for
    // G. The rows are still sorted by name, not by meaning.
    QCOMPARE(f.column(2), (QStringList{"Anna", "Hannah", "Joanna", "Leanne"}));
    f.list("I", "optList(2)", "optList1(0)");
    QCOMPARE(f.column(2), (QStringList{"O'Neil"}));
    QCOMPARE(f.get<QLineEdit>("txtSearchName")->text(), QString());

    // Search mode: names that contain "ann", of Hebrew origin, whose meaning contains "grace".
    f.searchFor("ann", 3, "optSearch(1)", "Hebrew", "grace");
    // Joanna's "gracious" does not contain "grace".
    QCOMPARE(f.text("lblRecStatus"), "2 record(s) found");
    QCOMPARE(f.column(2), (QStringList{"Anna", "Hannah"}));
    // The text typed is looked up in the folded columns name_fold and meaning_fold, while the
    // origin is compared as chosen from the list. The last two conditions join the meaning and
    // origin tables, so they are present whatever the criteria are.
    QCOMPARE(f.tab->nameFilter().rendered(),
             "where name_sex = 'G' and name_fold like '%ann%' and org_desc = 'Hebrew' and meaning_fold like "
             "'%grace%' and name_mid = meaning_id and name_orgid = org_id ");
    // Condition 1 is Starts With, so Hannah, Joanna and Leanne drop out. The origin and the
    // meaning of the search before are back at their defaults.
    f.searchFor("ann", 1, "optSearch(1)");
    QCOMPARE(f.column(2), (QStringList{"Anna", "Annabel"}));
    f.searchFor("O'Neil", 0, "optSearch(0)");
    QCOMPARE(f.column(2), (QStringList{"O'Neil"}));
    // A list-mode browse leaves the search-mode filter as it was.
    f.list("A", "optList(0)", "optList1(2)");
    // "B" and "o'neil" come from the O'Neil search, although a list browse for A has run since.
    // The name is folded to lower case and its apostrophe is not doubled, because it is kept as a
    // value and not as a piece of SQL text.
    QCOMPARE(f.tab->nameFilter().values(), (QStringList{"B", "o'neil"}));
}

void tst_searchtab::enterKeys_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("found");
    // List mode ("A", by name, girl) finds 4 names; search mode (girl, all empty) finds 7.
    for (const char* c : {"cboAlphabet", "optList(0)", "optList(2)", "optList1(1)"})
        QTest::newRow(c) << QString::fromLatin1(c) << "4 record(s) found";
    // Girl is checked in search mode and no other criterion is set, so all 7 girls of the fixture
    // are found.
    for (const char* c : {"txtSearchName", "cboNameCondition", "cboOrigin", "txtMeaning", "optSearch(0)",
                          "optSearch(2)", "chkSelected"})
        QTest::newRow(c) << QString::fromLatin1(c) << "7 record(s) found";
}

void tst_searchtab::enterKeys() {
    QFETCH(QString, control);
    QFETCH(QString, found);
    SearchFixture f;
    f.check("optList1(1)");
    // Girl is checked on both sides so that a wrongly changed option shows in the count. In the
    // row "optSearch(0)", Enter is pressed on the unchecked Boy: had it checked Boy, 4 records
    // would be found instead of 7.
    f.check("optSearch(1)");
    QWidget* w = f.get<QWidget>(control);
    // A QLineEdit emits returnPressed when Return reaches it, so a count of 0 on both boxes shows
    // that the tab took the key before they did.
    QSignalSpy returns(f.get<QLineEdit>("txtMeaning"), &QLineEdit::returnPressed);
    QSignalSpy nameReturns(f.get<QLineEdit>("txtSearchName"), &QLineEdit::returnPressed);
    // The options stay as they are: Enter on an option only runs its mode's browse.
    const bool wasChecked = qobject_cast<QRadioButton*>(w) ? qobject_cast<QRadioButton*>(w)->isChecked() : false;
    QTest::keyClick(w, Qt::Key_Return);
    QCOMPARE(f.text("lblRecStatus"), found);
    if (auto* o = qobject_cast<QRadioButton*>(w))
        QCOMPARE(o->isChecked(), wasChecked);
    // The key was swallowed: the text boxes never saw it.
    QCOMPARE(returns.count(), 0);
    QCOMPARE(nameReturns.count(), 0);
    // Other keys pass on.
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // Swallowing keys must stop at Enter: a letter typed afterwards still lands in the box.
        QTest::keyClicks(e, "x");
        QCOMPARE(e->text(), "x");
    }
}

void tst_searchtab::pageArithmetic_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<QStringList>("lastPageNumbers");
    QTest::addColumn<QString>("lastPage");
    // 250 names fill two pages of 100 and leave 50 for the third, so the last page is numbered 201
    // to 250.
    QTest::newRow("250") << 250 << "Page 1 of 3"
                         << "> >|" << numbers(201, 250) << "Page 3 of 3";
    // An exact multiple: 200 leaves no remainder, and the last page has to be 101 to 200 rather
    // than an empty third page.
    QTest::newRow("200") << 200 << "Page 1 of 2"
                         << "> >|" << numbers(101, 200) << "Page 2 of 2";
    QTest::newRow("100") << 100 << "Page 1 of 1"
                         << "" << numbers(1, 100) << "Page 1 of 1";
    QTest::newRow("1") << 1 << "Page 1 of 1"
                       << "" << numbers(1, 1) << "Page 1 of 1";
    // With nothing found the page number is 0, not 1, and the two backward buttons stay enabled;
    // emptyBrowse presses them and expects no change.
    QTest::newRow("0") << 0 << "Page 0 of 0"
                       << "|< <" << QStringList{} << "Page 0 of 0";
}

void tst_searchtab::pageArithmetic() {
    QFETCH(int, count);
    QFETCH(QString, page);
    QFETCH(QString, buttons);
    QFETCH(QStringList, lastPageNumbers);
    QFETCH(QString, lastPage);
    SearchFixture f(SyntheticNames(count));
    // Both genders and an empty name put no limit on the search, so it finds every name the
    // fixture was given.
    f.searchFor({}, 0, "optSearch(2)");
    QCOMPARE(f.text("lblRecStatus"), QString::number(count) + " record(s) found");
    // A page holds at most 100 rows: 250 names show 100 at first, and 1 name shows 1. The header
    // row is subtracted.
    QCOMPARE(f.grid()->rows() - 1, qMin(count, 100));
    QCOMPARE(f.text("lblPage"), page);
    QCOMPARE(f.enabledButtons(), buttons);
    // The last page holds the remainder, or a full page when it is 0; the handler runs even where
    // the button is disabled, to show the arithmetic.
    f.tab->cmdLastPage_Click();
    QCOMPARE(f.column(0), lastPageNumbers);
    QCOMPARE(f.text("lblPage"), lastPage);
}

void tst_searchtab::emptyBrowse() {
    SearchFixture f;
    // Ticks Anna through the tab's own method, with name, origin, gender and flag. This needs no
    // row in the grid and no mouse click.
    f.tab->UpdateSelectCounter("Anna", "Hebrew", "G", "Y");
    QCOMPARE(f.text("lblRecSelected"), "1");
    // The first browse fills the grid with four rows, so that the empty one after it has something
    // to clear away.
    f.list("A", "optList(0)", "optList1(1)");
    f.list("Q", "optList(0)", "optList1(2)");
    QCOMPARE(f.text("lblRecStatus"), "0 record(s) found");
    QCOMPARE(f.grid()->rows(), 1);
    // Nothing found: the selected count stays "0" though a name is selected in the store.
    QCOMPARE(f.text("lblRecSelected"), "0");
    QCOMPARE(f.text("lblPage"), "Page 0 of 0");
    QCOMPARE(f.enabledButtons(), "|< <");
    // From page 0 a step back must stay at 0 and not reach a negative page.
    f.press("cmdPageDown");
    QCOMPARE(f.text("lblPage"), "Page 0 of 0");
    QCOMPARE(f.grid()->rows(), 1);
    // "|<" runs the browse shown again, with its own criteria: only List takes the new letter.
    f.get<QComboBox>("cboAlphabet")->setCurrentText("L");
    f.press("cmdFirstPage");
    QCOMPARE(f.grid()->rows(), 1);
    QCOMPARE(f.text("lblPage"), "Page 0 of 0");
    f.press("cmdList");
    // Leanne appears once List has read the letter L, and the page label recovers from "Page 0 of
    // 0".
    QCOMPARE(f.column(2), (QStringList{"Leanne"}));
    QCOMPARE(f.text("lblPage"), "Page 1 of 1");
}

void tst_searchtab::secondPageNumbering() {
    // 137 names make one full page and one of 37 rows, so both the numbering and the row count of
    // a short last page are covered.
    SearchFixture f(SyntheticNames(137));
    f.list("N", "optList(0)", "optList1(2)");
    QCOMPARE(f.text("lblRecStatus"), "137 record(s) found");
    QCOMPARE(f.column(0), numbers(1, 100));
    f.press("cmdPageUp");
    QCOMPARE(f.text("lblPage"), "Page 2 of 2");
    QCOMPARE(f.column(0), numbers(101, 137));
    // The names carry their own number, so "N00101" beside row number 101 shows that the rows
    // themselves moved on by 100 and not just their numbering.
    QCOMPARE(f.column(2).first(), "N00101");
    // After a page move the current row is the first data row again, as after a new browse.
    QCOMPARE(f.grid()->row(), 1);
    QCOMPARE(f.enabledButtons(), "|< <");
    QVERIFY(f.grid()->isVisible() || !f.window.isVisible());
    // "|<" is a new browse: page 1 again.
    f.press("cmdFirstPage");
    QCOMPARE(f.column(0), numbers(1, 100));
    QCOMPARE(f.text("lblPage"), "Page 1 of 2");
}

void tst_searchtab::pageMovesKeepTicks() {
    SearchFixture f(SyntheticNames(250));
    f.window.show();
    f.searchFor({}, 0, "optSearch(2)");
    // Row numbers here count within the page: row 100 is the last row of page 1. The neighbour in
    // row 99 is checked at the end, so a tick that moved by one row would be noticed.
    f.results().clickCell(100, 6);
    QVERIFY(f.ticked(100));
    f.press("cmdPageUp");
    QCOMPARE(f.column(0), numbers(101, 200));
    QCOMPARE(f.text("lblPage"), "Page 2 of 3");
    QCOMPARE(f.enabledButtons(), "|< < > >|");
    // Row 1 of page 2 is record 101. The selected count then reads 2 although one tick alone is
    // visible, because it covers the whole store and not the page.
    f.results().clickCell(1, 6);
    QCOMPARE(f.text("lblRecSelected"), "2");
    f.press("cmdPageUp");
    QCOMPARE(f.column(0), numbers(201, 250));
    f.press("cmdPageDown");
    // Page 2 was left and entered again, so its rows were filled anew and the tick has to come
    // back with them, as the picture and as the "_" text.
    QVERIFY(f.ticked(1));
    QCOMPARE(f.grid()->textMatrix(1, 6), "_");
    f.press("cmdPageDown");
    QCOMPARE(f.column(0), numbers(1, 100));
    QVERIFY(f.ticked(100));
    QVERIFY(!f.ticked(99));
    QCOMPARE(f.text("lblRecSelected"), "2");
}

void tst_searchtab::beforeFirstBrowse() {
    SearchFixture f;
    f.press("cmdFirstPage");
    f.press("cmdPageDown");
    f.press("cmdPageUp");
    // The first three buttons do nothing while there is no browse to move in, and the page label
    // stays empty.
    QCOMPARE(f.text("lblPage"), QString());
    QCOMPARE(f.grid()->rows(), 1);
    f.press("cmdLastPage");
    // ">|" differs from the others: without a browse it shows the state for nothing found, with
    // the buttons set to match.
    QCOMPARE(f.text("lblPage"), "Page 0 of 0");
    QCOMPARE(f.enabledButtons(), "|< <");
    QCOMPARE(f.grid()->rows(), 1);
}

void tst_searchtab::movesPageTheListShown_data() {
    // List and search take their criteria from different controls, so keeping the criteria of the
    // browse on show has to be proved for both.
    QTest::addColumn<bool>("listMode");
    QTest::newRow("list") << true;
    QTest::newRow("search") << false;
}

void tst_searchtab::movesPageTheListShown() {
    // 332 girls' names with Q and 150 boys' names with Z; the criteria change after the browse of
    // the Q girls, and no List or Search follows.
    QFETCH(bool, listMode);
    QList<CatalogName> names;
    // The numbers are padded to three digits so that the order by name equals the order by number;
    // without the padding Q10 would sort before Q2 and the slices of girls below would not match.
    for (int i = 1; i <= 332; ++i)
        names.append({QStringLiteral("Q%1").arg(i, 3, 10, QLatin1Char('0')), "G", "English", "q"});
    for (int i = 1; i <= 150; ++i)
        names.append({QStringLiteral("Z%1").arg(i, 3, 10, QLatin1Char('0')), "B", "English", "z"});
    // The two groups differ in letter, gender and size, so a page move that read the changed
    // controls would show Z names or a page total of 2 instead of 4.
    SearchFixture f(names);
    QStringList girls;
    for (int i = 1; i <= 332; ++i)
        girls << QStringLiteral("Q%1").arg(i, 3, 10, QLatin1Char('0'));
    if (listMode) {
        f.list("Q", "optList(0)", "optList1(1)");
        f.check("optList1(0)");
        f.get<QComboBox>("cboAlphabet")->setCurrentText("Z");
    } else {
        f.searchFor("Q", 1, "optSearch(1)");
        f.check("optSearch(0)");
        f.get<QLineEdit>("txtSearchName")->setText("Z");
    }
    QCOMPARE(f.text("lblRecStatus"), "332 record(s) found");
    QCOMPARE(f.text("lblPage"), "Page 1 of 4");
    f.press("cmdPageUp");
    QCOMPARE(f.text("lblPage"), "Page 2 of 4");
    // mid(100, 100) is Q101 to Q200, the second hundred of the girls.
    QCOMPARE(f.column(2), girls.mid(100, 100));
    f.press("cmdPageUp");
    QCOMPARE(f.column(2), girls.mid(200, 100));
    f.press("cmdLastPage");
    QCOMPARE(f.text("lblPage"), "Page 4 of 4");
    // 332 names make three full pages and a fourth of 32 rows, numbered 301 to 332.
    QCOMPARE(f.column(0), numbers(301, 332));
    QCOMPARE(f.column(2), girls.mid(300));
    f.press("cmdPageDown");
    QCOMPARE(f.column(2), girls.mid(200, 100));
    f.press("cmdFirstPage");
    QCOMPARE(f.text("lblPage"), "Page 1 of 4");
    QCOMPARE(f.column(2), girls.mid(0, 100));
    // "|<" runs the browse on show again, so the count is still that of the girls although the
    // controls now ask for the Z boys.
    QCOMPARE(f.text("lblRecStatus"), "332 record(s) found");
    // List or Search starts the browse of the criteria as they stand.
    f.press(listMode ? "cmdList" : "cmdSearch");
    QCOMPARE(f.text("lblRecStatus"), "150 record(s) found");
    QCOMPARE(f.grid()->textMatrix(1, 2), "Z001");
    QVERIFY(f.inst.prompter.shown().isEmpty());
}

namespace {
// A like() that fails on the row of one name and matches every other: a store that can read the
// first page of a result but fails before the end of its count.
std::variant<bool, QString> failOnZzzz(const QString&, const QString& text) {
    // The result is either a bool, for match or no match, or a QString, which becomes the error of
    // the statement. Case is ignored because the text handed in may be the folded form of the
    // name.
    if (text.compare(QLatin1String("Zzzz"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("injected fault");
    // Every other text matches whatever the pattern is, so with this function in place a like
    // condition no longer narrows the rows.
    return true;
}
} // namespace

void tst_searchtab::failedCountShowsNoPage() {
    QList<CatalogName> names = SyntheticNames(150);
    // Zzzz sorts after all 150 synthetic names, so the first 100 rows can be had without reaching
    // it, while a count has to go through every row and meets the fault.
    names.append({"Zzzz", "G", "English", "last"});
    SearchFixture f(names);
    QVERIFY(Statement::ReplaceLike(*f.inst.db, failOnZzzz));
    // The same kind of filter that a Contains search for "z" uses, written out so that the first
    // page can be asked for on its own.
    const Sql filter =
        Sql("where name_fold like ") + Sql::value("%z%") + " and name_mid = meaning_id " + "and name_orgid = org_id ";
    // The first page alone can be read.
    std::optional<Rowset> first =
        f.inst.db->OpenRecordset(Sql("select top 100 name_desc ") + "from tblmaster, tblmeaning, tblorg " + filter +
                                 "order by name_fold, name_desc, name_sex, org_desc, meaning_name ");
    // 100 rows without an error prove that the first page is readable, so the failure below has to
    // come from the count.
    QVERIFY(first && first->rowCount() == 100);
    f.inst.prompter.expectAny();
    f.searchFor("z", 3, "optSearch(2)");
    // One failed browse gives one message, not one for the count and another for the page.
    QCOMPARE(f.inst.prompter.shown().size(), 1);
    QCOMPARE(f.inst.prompter.shown().first().text, QStringLiteral("injected fault"));
    QCOMPARE(f.text("lblRecStatus"), "0 record(s) found");
    QCOMPARE(f.grid()->rows(), 1);
    QCOMPARE(f.text("lblPage"), "Page 0 of 0");
    QCOMPARE(f.enabledButtons(), "|< <");
    // ">|" after the failure must not try to page through a result that was not counted: the
    // display stays as it is and no second message appears.
    f.press("cmdLastPage");
    QCOMPARE(f.text("lblPage"), "Page 0 of 0");
    QCOMPARE(f.grid()->rows(), 1);
    QCOMPARE(f.inst.prompter.shown().size(), 1);
}

// The count is the one the catalogue tool stored, the first page fails as a damaged page would: the
// window shows no count of rows it cannot show.
void tst_searchtab::unreadPageShowsNoCount() {
    QList<CatalogName> names = SyntheticNames(20);
    names.append({"Zzzz", "G", "English", "last"});
    SearchFixture f(names);
    // The counts are stored before like() is replaced, while the whole store can still be read. In
    // the other order the counting could run into the injected fault itself.
    QVERIFY(BrowseCounts::Store(*f.inst.db));
    QVERIFY(Statement::ReplaceLike(*f.inst.db, failOnZzzz));
    f.inst.prompter.expectAny();
    // Zzzz is the one girl with Z, so the stored count is 1 and the first page consists of exactly
    // the row that fails.
    f.list("Z", "optList(0)", "optList1(1)");
    QCOMPARE(f.inst.prompter.shown().size(), 1);
    QCOMPARE(f.inst.prompter.shown().first().text, QStringLiteral("injected fault"));
    QCOMPARE(f.grid()->rows(), 1);
    QCOMPARE(f.text("lblRecStatus"), "0 record(s) found");
    QCOMPARE(f.text("lblPage"), "Page 0 of 0");
}

// Page 2 cannot be read, neither ahead nor when ">" asks for it: page 1 stays shown with its number.
void tst_searchtab::unreadPageIsNotMovedTo() {
    // Digits sort before letters, so the 150 names Z00001 to Z00150 come first and Zzzz is record
    // 151, the last row of page 2. Page 1 is free of the fault.
    QList<CatalogName> names = SyntheticNames(150, QStringLiteral("Z"));
    names.append({"Zzzz", "G", "English", "last"});
    SearchFixture f(names);
    QVERIFY(BrowseCounts::Store(*f.inst.db));
    // The range on the folded name keeps the Z names; the like() fails on Zzzz while it is told to.
    static bool failing = true;
    // The flag is static so that the lambda can read it without a capture; a lambda without
    // captures still converts to a plain function pointer. The test can then switch the fault off
    // and on while the replacement stays in place.
    const auto like = [](const QString& pattern, const QString& text) -> std::variant<bool, QString> {
        if (failing)
            return failOnZzzz(pattern, text);
        return true;
    };
    QVERIFY(Statement::ReplaceLike(*f.inst.db, like));
    // Two messages are expected, one when page 2 is read ahead during the browse and one when ">"
    // asks for it.
    f.inst.prompter.expectAny().expectAny();
    f.list("Z", "optList(0)", "optList1(2)");
    // The first message comes with the browse itself, although page 1 is complete: the failure was
    // met while reading ahead.
    QCOMPARE(f.inst.prompter.shown().size(), 1);
    QCOMPARE(f.text("lblRecStatus"), "151 record(s) found");
    QCOMPARE(f.text("lblPage"), "Page 1 of 2");
    f.press("cmdPageUp");
    // Asked again, and told again.
    QCOMPARE(f.inst.prompter.shown().size(), 2);
    QCOMPARE(f.text("lblPage"), "Page 1 of 2");
    QCOMPARE(f.grid()->rows() - 1, 100);
    QCOMPARE(f.grid()->textMatrix(1, 2), "Z00001");
    QCOMPARE(f.text("lblRecStatus"), "151 record(s) found");
    // Once the store reads again, the page is there.
    failing = false;
    // The fault is switched off for this one press. Page 2 now has to be read again, so the
    // earlier failures must not have been remembered as the page's content.
    f.press("cmdPageUp");
    failing = true;
    QCOMPARE(f.text("lblPage"), "Page 2 of 2");
    // 151 records less the 100 of page 1 leave 51 rows, with Zzzz as the last.
    QCOMPARE(f.grid()->rows() - 1, 51);
    QCOMPARE(f.grid()->textMatrix(1, 2), "Z00101");
    QVERIFY(f.inst.prompter.verifyDone());
}

// Ticks stored by an earlier run are counted as the tab loads, before any browse.
void tst_searchtab::selectedCountFromTheStart() {
    SearchFixture f;
    // Two names but three rows, since Alex is stored for a boy and for a girl; hence the 3
    // expected below.
    QVERIFY(f.inst.db->ExecuteSQL("update tblmaster set name_select = 'Y' where name_desc in ('Anna', 'Alex') "));
    // A second tab on the same store stands for the next start of the program. The one in the
    // fixture had finished loading before the ticks were written.
    SearchTab again(*f.inst.db);
    again.InitialiseNameCondition();
    again.FillOrigins();
    again.SetDefaultOptions();
    again.InitialiseAlphabet();
    QCOMPARE(again.findChild<QLabel*>("lblRecSelected")->text(), "3");
    QVERIFY(f.inst.prompter.shown().isEmpty());
}

void tst_searchtab::gridFollowsTheButtonThatFilledIt_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("List") << "cmdList";
    QTest::newRow("Search") << "cmdSearch";
}

// Tab from the button that filled the grid goes to the grid, then along its page bar; Shift+Tab from
// the grid goes back to that button. Tab moves out of the grid, the arrows within it.
void tst_searchtab::gridFollowsTheButtonThatFilledIt() {
    QFETCH(QString, button);
    // The names begin with A, the letter chosen at load, so List finds rows as well as Search
    // without any criteria being set.
    SearchFixture f(SyntheticNames(250, QStringLiteral("A")));
    f.window.show();
    // The other browse first, so that the order has to follow the last one.
    f.press(button == "cmdList" ? "cmdSearch" : "cmdList");
    f.press(qPrintable(button));
    // Tells whether Tab would stop at a control: it accepts tab focus and is not hidden within its
    // window. Being enabled is not asked, since a disabled page button keeps its place in the
    // order; on page 1 "|<" and "<" are disabled and are still expected.
    const auto focusable = [](QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(w->window()); };
    QStringList after;
    QWidget* w = f.get<QWidget>(button);
    // Collects the five stops after the button. The guard ends the loop after 200 steps, so a
    // chain with fewer stops fails the comparison instead of running for ever.
    for (int guard = 0; after.size() < 5 && guard < 200; ++guard) {
        w = w->nextInFocusChain();
        if (focusable(w))
            after << w->objectName();
    }
    QCOMPARE(after, (QStringList{"msSearchList", "cmdFirstPage", "cmdPageDown", "cmdPageUp", "cmdLastPage"}));
    // Walks backwards past widgets that take no tab focus, because the direct predecessor in the
    // chain need not be a place where Shift+Tab stops.
    QWidget* back = f.grid()->previousInFocusChain();
    while (!focusable(back))
        back = back->previousInFocusChain();
    QCOMPARE(back->objectName(), button);
    // With tabKeyNavigation on, the view would use Tab to go from cell to cell and the focus could
    // not leave it that way.
    QVERIFY(!f.grid()->tabKeyNavigation());
    // Every control is still in the chain once.
    QStringList chain;
    // Moving the grid about in the chain could drop a control or leave the ring broken, so the
    // whole ring is walked once more from the first option.
    QWidget* start = f.get<QWidget>("optList(0)");
    w = start;
    do {
        if (focusable(w))
            chain << w->objectName();
        w = w->nextInFocusChain();
    } while (w != start);
    QCOMPARE(chain.size(), 25); // with "More criteria" after List and Ideas on the line of the page bar
    // removeDuplicates returns how many entries it removed, so 0 means that no control was met
    // twice.
    QCOMPARE(chain.removeDuplicates(), 0);
}

// A browse the catalogue tool counted shows the stored count, not one counted now: in a throwaway store
// every stored count is raised by 1000, and the window shows the raised one, again on a second browse. A
// browse it did not count (a search with a name) is counted.
void tst_searchtab::storedCountIsShown_data() {
    QTest::addColumn<bool>("list");
    QTest::addColumn<int>("field");  // optList, or -1: a search without criteria
    QTest::addColumn<int>("gender"); // optList1 or optSearch
    QTest::addColumn<QString>("letter");
    QTest::addColumn<bool>("stored");
    QTest::newRow("by name A, boy") << true << 0 << 0 << "A" << true;
    QTest::newRow("by meaning G, both") << true << 1 << 2 << "G" << true;
    QTest::newRow("by origin H, girl") << true << 2 << 1 << "H" << true;
    // A count of 0 must be told apart from a count that is not stored. No girl has a name with Z,
    // so the window shows 1000 over an empty grid.
    QTest::newRow("by name Z, girl: none stored as 0") << true << 0 << 1 << "Z" << true;
    QTest::newRow("no criteria, both") << false << -1 << 2 << "" << true;
    QTest::newRow("no criteria, boy") << false << -1 << 0 << "" << true;
    // A search with a name has no stored count, so the raised numbers must not show.
    QTest::newRow("a name, counted") << false << -1 << 2 << "ann" << false;
}

void tst_searchtab::storedCountIsShown() {
    QFETCH(bool, list);
    QFETCH(int, field);
    QFETCH(int, gender);
    QFETCH(QString, letter);
    QFETCH(bool, stored);
    SearchFixture f;
    // Counts the listed browses into tblbrowsecount from the names of this fixture, and gives the
    // update below something to raise.
    QVERIFY(BrowseCounts::Store(*f.inst.db));
    // Builds the same filter that the clicks below lead to. The 3 is Contains, as in the searchFor
    // call, and the last value leaves the search open to unticked names too.
    const Sql filter = list ? NameFilter::ListFilter({field, gender, letter})
                            : NameFilter::SearchFilter({gender, 3, letter, "All", {}, false});
    const int counted = f.inst.db->GetFieldValue(NameFilter::CountQuery(filter)).toInt();
    QVERIFY(f.inst.db->ExecuteSQL("update tblbrowsecount set count_rows = count_rows + 1000 "));
    // The difference of 1000 shows where the number came from: a count made at the browse would
    // give the plain value.
    const int shown = stored ? counted + 1000 : counted;
    for (int pass = 0; pass < 2; ++pass) {
        if (list)
            f.list(letter, QStringLiteral("optList(%1)").arg(field), QStringLiteral("optList1(%1)").arg(gender));
        else
            f.searchFor(letter, 3, QStringLiteral("optSearch(%1)").arg(gender));
        QCOMPARE(f.text("lblRecStatus"), QStringLiteral("%1 record(s) found").arg(shown));
        // The raised count is for show; the grid still holds the rows that exist.
        QCOMPARE(f.grid()->rows() - 1, counted);
        // The page total follows the count shown. For "by name A, boy" three names are found, 1003
        // is shown, and at 100 rows a page the label reads "Page 1 of 11". With no rows the label
        // is left unchecked.
        if (counted > 0)
            QCOMPARE(f.text("lblPage"), QStringLiteral("Page 1 of %1").arg(PageCountFor(shown)));
    }
    QVERIFY(f.inst.prompter.shown().isEmpty());
}

// A store made before the counts were stored, or one whose table is gone, browses as before: every
// count is counted, and nothing is said.
void tst_searchtab::storeWithoutCountsCounts() {
    SearchFixture f;
    QVERIFY(f.inst.db->ExecuteSQL("drop table tblbrowsecount "));
    f.list("A", "optList(0)", "optList1(2)");
    QCOMPARE(f.text("lblRecStatus"), "7 record(s) found");
    // Seven names and the header row.
    QCOMPARE(f.grid()->rows(), 8);
    f.searchFor("", 0, "optSearch(0)");
    // The four boys of the fixture: Aaron, Adrian, Alex and O'Neil.
    QCOMPARE(f.text("lblRecStatus"), "4 record(s) found");
    QVERIFY(f.inst.prompter.shown().isEmpty());
}

namespace {
// Names whose meanings are long runs of one letter: a pattern that nearly matches everywhere in
// them makes every row cost the product of the two lengths.
QList<CatalogName> longMeanings() {
    QList<CatalogName> names;
    // 5000 names with meanings of more than 2000 characters, by turns for a girl and a boy. The
    // number at the end makes every meaning different.
    for (int i = 0; i < 5000; ++i)
        names.append({QStringLiteral("N%1").arg(i, 4, 10, QLatin1Char('0')), i % 2 ? "B" : "G", "English",
                      QString(2000, QLatin1Char('a')) + QString::number(i)});
    return names;
}
// 99 characters, 98 times a and then a b. The meanings consist of a's and digits, so an attempt at
// a match runs through the a's and fails late, at the b.
const QString kNearMatch = QString(98, QLatin1Char('a')) + QLatin1Char('b');
} // namespace

void tst_searchtab::tooComplexSearchStops() {
    SearchFixture f(longMeanings());
    // With the usual budget the same store lists all its names, so what stops the search below is
    // its pattern and the small budget, not the size of the store.
    f.list("N", "optList(0)", "optList1(2)");
    QCOMPARE(f.text("lblRecStatus"), "5000 record(s) found");
    // Well under the search's own time here (tens of ms), whatever else the window does meanwhile.
    f.inst.db->setStatementBudget(5);
    f.inst.prompter.expect(kTooComplexMessage, "Error", MessageIcon::Critical);
    f.searchFor({}, 0, "optSearch(2)", "All", "a%%%" + kNearMatch);
    // Stopped once, with an empty result and no page.
    QCOMPARE(f.inst.prompter.shown().size(), 1);
    QVERIFY(f.inst.prompter.allSeen());
    // Tells a statement stopped by its budget from one that failed for another reason; both would
    // leave an empty result.
    QVERIFY(f.inst.db->lastStatementTimedOut());
    QCOMPARE(f.text("lblRecStatus"), "0 record(s) found");
    QCOMPARE(f.grid()->rows(), 1);
    QCOMPARE(f.text("lblPage"), "Page 0 of 0");
    // The store answers the next statement as before.
    f.inst.db->setStatementBudget(Database::kDefaultStatementBudgetMs);
    // The budget is back at its default before this search, which would otherwise run under the
    // same few milliseconds.
    f.searchFor("N0001", 0, "optSearch(2)");
    QCOMPARE(f.text("lblRecStatus"), "1 record(s) found");
    QCOMPARE(f.inst.prompter.shown().size(), 1);
}

void tst_searchtab::windowPaintsDuringLongStatement() {
    SearchFixture f(longMeanings());
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    // Long enough for the window to handle events while the statement runs, yet it keeps the test
    // short, since the statement is meant to use up the whole budget.
    f.inst.db->setStatementBudget(400);
    f.inst.prompter.expect(kTooComplexMessage, "Error", MessageIcon::Critical);
    struct PaintCounter : QObject {
        int paints = 0;
        int inputs = 0;
        // Installed on the application, the filter sees the events of every widget. It returns
        // false so that they go on to their receivers and painting happens as usual.
        bool eventFilter(QObject*, QEvent* e) override {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } counter;
    // A "_" keeps the pattern off the like's plain-text path: each row costs its length times the pattern's,
    // far beyond the budget, so the statement runs until the budget stops it. The box holds 100 characters.
    f.get<QLineEdit>("txtMeaning")->setText(QStringLiteral("a_") + kNearMatch.right(98));
    // The new text leaves a repaint pending, so there is something to paint when events are
    // handled during the statement. A window already drawn would have no reason to paint, and the
    // count could stay 0.
    f.get<QLabel>("lblRecStatus")->setText(QStringLiteral("searching"));
    // The filter is in place for the click alone. click() returns after the search has ended, so
    // paint events from showing the window or from later event handling are not counted.
    qApp->installEventFilter(&counter);
    f.get<QPushButton>("cmdSearch")->click();
    qApp->removeEventFilter(&counter);
    QVERIFY(f.inst.prompter.allSeen());
    // The window was painted while the statement ran, inside the click.
    QVERIFY(counter.paints > 0);
}

void tst_searchtab::longPasteIsTold_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("limit");
    // The limits are those of the boxes themselves, compared with maxLength first, and the same
    // number has to appear in the message.
    QTest::newRow("name") << "txtSearchName" << 60;
    QTest::newRow("meaning") << "txtMeaning" << 100;
}

void tst_searchtab::longPasteIsTold() {
    QFETCH(QString, box);
    QFETCH(int, limit);
    SearchFixture f;
    auto* edit = f.get<QLineEdit>(box);
    QCOMPARE(edit->maxLength(), limit);
    const QString told =
        QStringLiteral("The text was longer than the %1 characters this box holds; the rest of it was left out.")
            .arg(limit);
    // A paste that fits is taken whole, without a word.
    QGuiApplication::clipboard()->setText(QString(limit - 10, QLatin1Char('x')));
    // The text goes in by Ctrl+V and not by setText, because the message is about what a user
    // pastes.
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    // Gives anything the paste has queued a chance to run before the messages are counted.
    QCoreApplication::processEvents();
    QCOMPARE(edit->text().size(), limit - 10);
    QVERIFY(f.inst.prompter.shown().isEmpty());
    // One that does not fit is cut to the box and told, once.
    f.inst.prompter.expect(told, "Warning", MessageIcon::Information);
    QGuiApplication::clipboard()->setText(QString(limit * 3, QLatin1Char('y')));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    // For the name box: 50 x from the first paste, then 180 y of which 10 fit, making 60. What was
    // already in the box is kept, and the new text is cut at its end.
    QCOMPARE(edit->text(), QString(limit - 10, QLatin1Char('x')) + QString(10, QLatin1Char('y')));
    QCOMPARE(f.inst.prompter.shown().size(), 1);
    QVERIFY(f.inst.prompter.allSeen());
    // A key typed into the full box is refused as in any box, without a message.
    QTest::keyClick(edit, Qt::Key_Z);
    QCoreApplication::processEvents();
    QCOMPARE(edit->text().size(), limit);
    QCOMPARE(f.inst.prompter.shown().size(), 1);
}

void tst_searchtab::activatePageButtons_data() {
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<QString>("label");
    // Page 1 of 1 is first and last at once, so neither direction is open and all four buttons are
    // disabled.
    QTest::newRow("one page") << 1 << 1 << ""
                              << "Page 1 of 1";
    QTest::newRow("first of several") << 1 << 3 << "> >|"
                                      << "Page 1 of 3";
    QTest::newRow("in between") << 2 << 3 << "|< < > >|"
                                << "Page 2 of 3";
    QTest::newRow("last of several") << 3 << 3 << "|< <"
                                     << "Page 3 of 3";
    // Page 0 is not page 1, so it does not count as the first page: the backward pair stays
    // enabled and the forward pair is off.
    QTest::newRow("nothing found") << 0 << 0 << "|< <"
                                   << "Page 0 of 0";
}

void tst_searchtab::activatePageButtons() {
    QFETCH(int, current);
    QFETCH(int, total);
    QFETCH(QString, buttons);
    QFETCH(QString, label);
    SearchFixture f(QList<CatalogName>{});
    // Called directly, without a browse, so the rule for the buttons is tested apart from counting
    // and reading pages.
    f.tab->ActivatePageButtons(current, total);
    QCOMPARE(f.enabledButtons(), buttons);
    QCOMPARE(f.text("lblPage"), label);
}

void tst_searchtab::tickRoundTrip() {
    {
        SearchFixture f;
        f.window.show();
        f.list("A", "optList(0)", "optList1(0)");
        // The two meanings of Aaron are one row: what the grid shows is what the store holds.
        QCOMPARE(f.column(2), (QStringList{"Aaron", "Adrian", "Alex"}));
        // Both meanings stand in one cell, joined by "; ", which is why one tick covers the name
        // whatever its number of meanings.
        QCOMPARE(f.grid()->textMatrix(1, 5), "exalted; mountain of strength");
        QVERIFY(!f.ticked(1));
        // A cell in column 6 carries a picture for the eye and a text, empty or "_". Both are
        // checked because they could come apart.
        QCOMPARE(f.grid()->textMatrix(1, 6), QString());
        f.results().clickCell(1, 6);
        QVERIFY(f.ticked(1));
        QCOMPARE(f.grid()->textMatrix(1, 6), "_");
        // A single "Y" shows that Aaron is one row in tblmaster as well, in spite of the two
        // entries in the fixture list.
        QCOMPARE(f.stored("Aaron"), "Y");
        QCOMPARE(f.text("lblRecSelected"), "1");
        // Running the browse again fills the grid from the store, so a tick that was just drawn in
        // the cell would be lost here.
        f.press("cmdList");
        QVERIFY(f.ticked(1));
        QCOMPARE(f.text("lblRecSelected"), "1");
        // A second click unticks it, in the grid and in the store alike.
        f.results().clickCell(1, 6);
        QVERIFY(!f.ticked(1));
        QCOMPARE(f.stored("Aaron"), "N");
        QCOMPARE(f.text("lblRecSelected"), "0");
        // A name with an apostrophe.
        f.searchFor("O'Neil", 0, "optSearch(0)");
        // The apostrophe has to survive the update of the store as well as the search that found
        // the row.
        f.results().clickCell(1, 6);
        QCOMPARE(f.stored("O'Neil"), "Y");
        QCOMPARE(f.text("lblRecSelected"), "1");
        // Alex the boy only, not Alex the girl.
        f.list("A", "optList(0)", "optList1(2)");
        // Row 4 is the boy: the order is Aaron, Abigail, Adrian, Alex (B), Alex (G). Name and
        // origin are the same for both, so the gender has to be part of what identifies the row.
        f.results().clickCell(4, 6);
        QCOMPARE(f.stored("Alex"), "Y,N");
        // O'Neil and the boy Alex. O'Neil is not in the list on show, yet still counts.
        QCOMPARE(f.text("lblRecSelected"), "2");
        QVERIFY(f.inst.prompter.shown().isEmpty());

        // After a restart the ticks are still there.
        f.inst.db->CloseDatabase();
        // The same Database object is connected again, so the reference held by a tab stays valid,
        // while the ticks have to come from the store itself.
        QVERIFY(f.inst.db->ConnectDatabase());
        SearchTab again(*f.inst.db);
        again.InitialiseNameCondition();
        again.FillOrigins();
        again.SetDefaultOptions();
        again.InitialiseAlphabet();
        again.findChild<QRadioButton*>("optSearch(2)")->setChecked(true);
        // With "Selected" checked the search is narrowed to ticked names, so two rows are left of
        // the eleven.
        again.findChild<QCheckBox*>("chkSelected")->setChecked(true);
        again.findChild<QPushButton*>("cmdSearch")->click();
        auto* grid = again.findChild<FlexGrid*>("msSearchList");
        QCOMPARE(grid->rows() - 1, 2);
        QCOMPARE(grid->textMatrix(1, 2), "Alex");
        QCOMPARE(grid->textMatrix(1, 3), "B");
        QCOMPARE(grid->textMatrix(2, 2), "O'Neil");
        QCOMPARE(grid->textMatrix(2, 6), "_");
        // Compared with the picture of the second tab, since that is the one its grid draws from.
        QCOMPARE(grid->cellPicture(2, 6).cacheKey(), again.findChild<QLabel*>("picChecked")->pixmap().cacheKey());
    }
}

void tst_searchtab::selectMarksFromStore() {
    SearchFixture f;
    // Three kinds of flag beside the "N" that Alex keeps: no value, "Y" and an unexpected letter.
    // "Y" alone counts as a tick; NULL and "x" are shown and counted as not selected.
    QVERIFY(f.inst.db->ExecuteSQL("update tblmaster set name_select = NULL where name_desc = 'Abigail'"));
    QVERIFY(f.inst.db->ExecuteSQL("update tblmaster set name_select = 'Y' where name_desc = 'Anna'"));
    QVERIFY(f.inst.db->ExecuteSQL("update tblmaster set name_select = 'x' where name_desc = 'Annabel'"));
    f.list("A", "optList(0)", "optList1(1)");
    QCOMPARE(f.column(2), (QStringList{"Abigail", "Alex", "Anna", "Annabel"}));
    QCOMPARE(f.column(6), (QStringList{"", "", "_", ""}));
    QCOMPARE((QList<bool>{f.ticked(1), f.ticked(2), f.ticked(3), f.ticked(4)}),
             (QList<bool>{false, false, true, false}));
    // Every row carries a picture, ticked or empty, so every row can be clicked.
    for (int r = 1; r <= 4; ++r)
        QVERIFY(!f.grid()->cellPicture(r, 6).isNull());
    QCOMPARE(f.text("lblRecSelected"), "1");
}

void tst_searchtab::tickOnlyInSelectColumn() {
    SearchFixture f;
    f.window.show();
    f.list("A", "optList(0)", "optList1(1)");
    // Clicks every column but the tick column. The header is clicked after that through its own
    // viewport, above column 6, as it is a widget apart from the cells.
    for (int col = 0; col < 6; ++col)
        f.results().clickCell(1, col);
    // The header row.
    QTest::mouseClick(f.grid()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(f.grid()->horizontalHeader()->sectionViewportPosition(6) + 5, 5));
    QVERIFY(!f.ticked(1));
    QCOMPARE(f.grid()->textMatrix(1, 6), QString());
    // Counts over the whole table and not just the first row, so a tick that landed on another
    // name would be found too.
    QCOMPARE(f.inst.value("select count(*) from tblmaster where name_select = 'Y'"), "0");
    QCOMPARE(f.text("lblRecSelected"), "0");
}

void tst_searchtab::refusedTickIsTakenBack() {
    SearchFixture f;
    f.window.show();
    f.list("A", "optList(0)", "optList1(1)");
    // From here on any update of tblmaster is aborted by the store with this text, so the click
    // meets a failing write. The trigger is made after the browse, which is not affected as it
    // just reads.
    QVERIFY(f.inst.db->ExecuteSQL("CREATE TRIGGER refuse BEFORE UPDATE ON tblmaster BEGIN "
                                  "SELECT RAISE(ABORT, 'the store refused the change'); END"));
    f.inst.prompter.expectAny();
    f.results().clickCell(1, 6);
    QVERIFY(f.inst.prompter.allSeen());
    QVERIFY(f.inst.prompter.shown().first().text.contains("the store refused the change"));
    // The grid shows what the store holds: no tick, and the count of the store.
    QVERIFY(!f.ticked(1));
    QCOMPARE(f.grid()->textMatrix(1, 6), QString());
    // The flag is unchanged, so the cell, the count and the store agree that Abigail is not
    // selected.
    QCOMPARE(f.stored("Abigail"), "N");
    QCOMPARE(f.text("lblRecSelected"), "0");
    // A new browse reads no tick either.
    f.press("cmdList");
    QVERIFY(!f.ticked(1));
}

void tst_searchtab::typingIntoGridChangesNothing() {
    SearchFixture f;
    f.window.show();
    f.list("A", "optList(0)", "optList1(2)");
    FlexGrid* g = f.grid();
    // A copy of all cell texts, taken before the keys are sent; comparing it at the end covers
    // every row and not just the current one.
    QList<QStringList> before;
    for (int r = 1; r < g->rows(); ++r)
        before << f.rowTexts(r);
    // The view's own rows leave out the header, so row 0 here is row 1 of textMatrix: Aaron, at
    // his name.
    g->setCurrentCell(0, 2);
    // Space ticks the row (selectcell); the other keys are discarded.
    QTest::keyClicks(g, "xyz1");
    QTest::keyClick(g, Qt::Key_Delete);
    QTest::keyClick(g, Qt::Key_Backspace);
    // F2 and the double click below are the usual ways to open an editor in an item view, so both
    // are tried on a cell with text.
    QTest::keyClick(g, Qt::Key_F2);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 2)).center());
    QVERIFY(!g->activeEditor());
    QVERIFY(!g->editable());
    QList<QStringList> after;
    for (int r = 1; r < g->rows(); ++r)
        after << f.rowTexts(r);
    QCOMPARE(after, before);
    QCOMPARE(f.stored("Aaron"), "N");
}

void tst_searchtab::saveChecks_data() {
    QTest::addColumn<bool>("browse");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty grid, names selected in the store") << false << "No record found!";
    QTest::newRow("rows shown, none selected") << true << "No record selected!";
}

void tst_searchtab::saveChecks() {
    QFETCH(bool, browse);
    QFETCH(QString, message);
    SearchFixture f;
    // Anna is ticked in the store while the grid stays empty. The expected "No record found!"
    // shows that the rows on display are looked at before the selection.
    if (!browse)
        QVERIFY(f.inst.db->ExecuteSQL("update tblmaster set name_select = 'Y' where name_desc = 'Anna'"));
    // H gives one girl, Hannah, and Q gives none.
    f.list(browse ? "H" : "Q", "optList(0)", "optList1(1)");
    QCOMPARE(f.grid()->rows() - 1, browse ? 1 : 0);
    QSignalSpy worksheet(f.tab, &SearchTab::worksheetRequested);
    f.inst.prompter.expect(message, "Warning", MessageIcon::Information);
    f.press("cmdSave");
    QVERIFY(f.inst.prompter.allSeen());
    // A refused save must stop completely: the worksheet is not asked for, and the shortlist table
    // below is still empty.
    QCOMPARE(worksheet.count(), 0);
    QCOMPARE(f.inst.value("select count(*) from tblresult"), "0");
}

void tst_searchtab::saveOverLimit() {
    InstallationSettings s;
    s.maxselect = 20;
    SearchFixture f(SyntheticNames(30), s);
    f.window.show();
    f.list("N", "optList(0)", "optList1(2)");
    // 25 ticks against a limit of 20. The ticks themselves are not limited; the limit comes up at
    // Save.
    for (int r = 1; r <= 25; ++r)
        f.results().clickCell(r, 6);
    QCOMPARE(f.text("lblRecSelected"), "25");
    QSignalSpy worksheet(f.tab, &SearchTab::worksheetRequested);
    // Two messages for one press: the warning, then the confirmation, since the save goes ahead
    // after the warning.
    f.inst.prompter
        .expect("Warning: You have selected more than 20 names.\r\nPlease limit your choices to less than or equal 20 "
                "otherwise\r\nyou will have too many names to choose from.",
                "Quillory 1.0", MessageIcon::Information)
        .expect("Record selected saved!", "Tovin", MessageIcon::Information);
    f.press("cmdSave");
    QVERIFY(f.inst.prompter.allSeen());
    QCOMPARE(worksheet.count(), 1);
    // All 25 are saved, with the origin and meaning texts.
    QCOMPARE(f.inst.value("select count(*) from tblresult where name_select = 'Y'"), "25");
    // tblresult holds the texts themselves: the column name_orgid contains "Hebrew" here, not a
    // number that points to tblorg.
    QCOMPARE(f.inst.column("select name_orgid || '/' || name_meaning from tblresult where name_desc = 'N00001'"),
             QStringList{"Hebrew/meaning 1"});
}

void tst_searchtab::failedSaveKeepsShortlist() {
    SearchFixture f;
    f.window.show();
    f.list("A", "optList(0)", "optList1(1)");
    f.results().clickCell(3, 6); // Anna
    f.inst.prompter.expect("Record selected saved!", "Tovin", MessageIcon::Information);
    // The first save succeeds and leaves a shortlist of Anna, the state that has to survive the
    // failure below.
    f.press("cmdSave");
    QCOMPARE(f.inst.column("select name_desc from tblresult"), QStringList{"Anna"});
    f.results().clickCell(4, 6); // Annabel
    // The trigger refuses inserts but not deletes, so the save fails halfway, after the old
    // shortlist has been removed. Without one transaction around both steps the table would be
    // left empty.
    QVERIFY(f.inst.db->ExecuteSQL("CREATE TRIGGER refuse BEFORE INSERT ON tblresult BEGIN "
                                  "SELECT RAISE(ABORT, 'no room for the shortlist'); END"));
    QSignalSpy worksheet(f.tab, &SearchTab::worksheetRequested);
    // The failure is told twice: the store's own error first, then what it means for the
    // shortlist.
    f.inst.prompter.expectAny().expect("The shortlist could not be saved; your previous shortlist is kept.", "Error",
                                       MessageIcon::Critical);
    f.press("cmdSave");
    QVERIFY(f.inst.prompter.allSeen());
    // One message from the save that worked and two from the one that failed. The store's error is
    // therefore at position 1.
    QCOMPARE(f.inst.prompter.shown().size(), 3);
    QVERIFY(f.inst.prompter.shown().at(1).text.contains("no room for the shortlist"));
    QCOMPARE(worksheet.count(), 0);
    // The delete was rolled back with the insert.
    QCOMPARE(f.inst.column("select name_desc from tblresult"), QStringList{"Anna"});
}

void tst_searchtab::saveLandsOnWorksheet() {
    // Uses the whole main form instead of SearchFixture, because moving to the worksheet is the
    // form's answer to the tab's worksheetRequested signal.
    TestInstallation inst(fixtureNames());
    frmInfo info(*inst.db);
    info.Form_Load();
    auto* tabs = info.findChild<QTabBar*>("tabInfo");
    // Tab 2 is the Search tab, whose controls sit in fraInfo(2); tab 3 is the one expected after
    // the save.
    tabs->setCurrentIndex(2);
    info.findChild<QRadioButton*>("optSearch(1)")->setChecked(true);
    info.findChild<QLineEdit*>("txtSearchName")->setText("ann");
    info.findChild<QComboBox*>("cboNameCondition")->setCurrentIndex(3);
    info.findChild<QPushButton*>("cmdSearch")->click();
    auto* grid = info.findChild<FlexGrid*>("msSearchList");
    // The girls whose names contain "ann": Anna, Annabel, Hannah, Joanna and Leanne.
    QCOMPARE(grid->rows() - 1, 5);
    SearchTab* tab = info.searchTab();
    // Ticks the first two, Anna and Annabel. The origin (column 4) goes in before the gender
    // (column 3), so the arguments do not follow the order of the columns.
    for (int r = 1; r <= 2; ++r)
        tab->UpdateSelectCounter(grid->textMatrix(r, 2), grid->textMatrix(r, 4), grid->textMatrix(r, 3), "Y");
    QCOMPARE(info.findChild<QLabel*>("lblRecSelected")->text(), "2");
    inst.prompter.expect("Record selected saved!", "Tovin", MessageIcon::Information);
    info.findChild<QPushButton*>("cmdSave")->click();
    QVERIFY(inst.prompter.allSeen());
    QCOMPARE(tabs->currentIndex(), 3);
    // isVisibleTo asks whether the frame would be seen if the form were shown; the form is not
    // shown here, so isVisible would be false for both frames.
    QVERIFY(info.findChild<QWidget*>("fraInfo(3)")->isVisibleTo(&info));
    QVERIFY(!info.findChild<QWidget*>("fraInfo(2)")->isVisibleTo(&info));
    QCOMPARE(inst.column("select name_desc from tblresult order by name_desc"), (QStringList{"Anna", "Annabel"}));
    // The worksheet starts from the saved shortlist.
    auto* result = info.findChild<FlexGrid*>("msfResult");
    QVERIFY(result);
    QStringList shortlisted;
    // Looks through every cell, so the test does not depend on the column in which the worksheet
    // puts the name. Each of the two names has to turn up exactly once, in this order.
    for (int r = 1; r < result->rows(); ++r)
        for (int c = 0; c < result->cols(); ++c)
            if (result->textMatrix(r, c) == "Anna" || result->textMatrix(r, c) == "Annabel")
                shortlisted << result->textMatrix(r, c);
    QCOMPARE(shortlisted, (QStringList{"Anna", "Annabel"}));
}

// The macro needs the class declaration alone, so a test defined after it is built and run all the
// same. moreCriteria is declared first and therefore runs first.
QTEST_MAIN(tst_searchtab)
// The More criteria button opens its panel below it; its caption counts the filters set, Clear puts every
// filter back to Any and keeps the order, and what the panel holds is read at the next browse.
void tst_searchtab::moreCriteria() {
    // Thirty names with A, half of them boys. Boy is the gender set at load and is not changed,
    // which gives the 15 records at the end.
    SearchFixture f(SyntheticNames(30, QStringLiteral("A")));
    f.window.show();
    auto* more = f.get<QPushButton>("cmdMoreCriteria");
    QCOMPARE(more->text(), QStringLiteral("More c&riteria"));
    more->click();
    auto* panel = f.get<QWidget>("fraMoreCriteria");
    QVERIFY(panel->isVisible());
    // The button's lower edge is turned into screen coordinates, the ones geometry() uses for a
    // widget that is its own window. One pixel of overlap is allowed.
    QVERIFY(panel->geometry().top() >= more->mapToGlobal(QPoint(0, more->height())).y() - 1);
    f.get<QComboBox>("cboPopularity")->setCurrentIndex(1);
    f.get<QComboBox>("cboTrend")->setCurrentIndex(2);
    f.get<QComboBox>("cboSortBy")->setCurrentIndex(1);
    // Three lists were changed but the caption says 2: the sort order is not a filter and is not
    // counted, although the description below does mention it.
    QCOMPARE(more->text(), QStringLiteral("More c&riteria (2)"));
    QCOMPARE(more->accessibleDescription(), u"Top 100 \u00b7 Falling \u00b7 most given first");
    // Every control of the panel needs an accessible name. A check box is let off because its own
    // caption already names it.
    for (const char* name : {"cboPopularity", "chkAllSpellings", "cboTrend", "cboBalance", "cboSyllables",
                             "spnLettersFrom", "spnLettersTo", "cboSortBy"})
        QVERIFY2(!f.get<QWidget>(name)->accessibleName().isEmpty() || qobject_cast<QCheckBox*>(f.get<QWidget>(name)),
                 name);
    f.get<QPushButton>("cmdSearch")->click();
    // The trend is bound as a value, hence the "?", while the rank limit of "Top 100" is written
    // out. likely() is a hint to SQLite's query planner and does not change which rows match.
    QVERIFY(f.tab->nameFilter().text().contains(QLatin1String("likely(name_trend = ?)")));
    QVERIFY(f.tab->nameFilter().text().contains(QLatin1String("name_rank between 1 and 100")));
    f.get<QPushButton>("cmdClearCriteria")->click();
    QCOMPARE(more->text(), QStringLiteral("More c&riteria"));
    QCOMPARE(f.get<QComboBox>("cboPopularity")->currentIndex(), 0);
    // The sort list keeps its choice through Clear, while the popularity list is back at position
    // 0.
    QCOMPARE(f.get<QComboBox>("cboSortBy")->currentIndex(), 1);
    f.get<QPushButton>("cmdCloseCriteria")->click();
    QVERIFY(!panel->isVisible());
    // Clear changed the controls but not the filter already in use, so a new search is needed
    // before the trend and rank conditions are gone.
    f.get<QPushButton>("cmdSearch")->click();
    QVERIFY(!f.tab->nameFilter().text().contains(QLatin1String("name_trend")));
    QVERIFY(!f.tab->nameFilter().text().contains(QLatin1String("name_rank")));
    // Most given first, kept by Clear: the rows of the browse, all of them.
    QCOMPARE(f.text("lblRecStatus"), QStringLiteral("15 record(s) found"));
}

#include "tst_searchtab.moc"
