// SPDX-License-Identifier: MIT
// The Worksheet tab on its real grids over a real store: ranking, dropping a rank, saving, the
// full names with their initials, Back, the print checks and saves that fail half-way.
#include "search/SearchTab.h"
#include "shell/frmInfo.h"
#include "support/GridDriver.h"
#include "support/TestInstallation.h"
#include "widgets/FlexGrid.h"
#include "widgets/ScreenLayout.h"
#include "widgets/Twips.h"
#include "worksheets/Initials.h"
#include "worksheets/TopNRanks.h"
#include "worksheets/WorksheetTab.h"

#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <memory>

using Initials::kFirstColumn;
using Initials::kInitialsColumn;
using Initials::kLastColumn;
using Initials::kMiddleColumn;
using Initials::kOtherColumn;
using TopNRanks::kNameColumn;
using TopNRanks::kRankColumn;

namespace {
// Starts from default settings and sets just the two numbers the tests vary, so the remaining
// fields keep whatever InstallationSettings gives them.
InstallationSettings Settings(int topn, int maxselect) {
    InstallationSettings s;
    s.topn = topn;
    s.maxselect = maxselect;
    return s;
}

// Shared by the tests in which Next is refused on step 1. The prompt's caption differs by fixture
// ("Top 4" or "Top 3"), so each caller passes it beside this text.
const QString kSaveFirst = QStringLiteral("Record changed, please save before go to next step!");

// A Worksheet tab in a window of its own, as the main window holds it.
class Worksheet {
public:
    // Opens the window over an empty catalogue but does not call Activate. That gap lets a test
    // put rows into the tables first; they reach the grids when the test calls Activate itself.
    explicit Worksheet(int topn = 3, int maxselect = 50) : inst({}, Settings(topn, maxselect)) { open(); }

    // Builds a fresh window and tab, and is used by both the constructor and restart. The tab is a
    // child of the window, so replacing the window also deletes the old tab, and pointers to its
    // grids taken earlier are then dead. A QVERIFY that fails in here records the failure but
    // returns from this helper alone, not from the calling test.
    void open() {
        window = std::make_unique<QWidget>();
        tab = new WorksheetTab(*inst.db, window.get());
        Twips::place(tab, 0, 0, 11580, 7695);
        // Both limits are read back from the store rather than taken from the constructor's
        // arguments, so a restarted fixture gets them by the same path as a new one.
        tab->setTopN(inst.db->GetTopN());
        tab->setSelectionLimit(inst.db->GetFieldValue("select maxselect from tblsetup "));
        // With the guard set, a click on a rank cell opens no editor, so it has to be off before a
        // test can drive the grids.
        tab->setGridEditGuard(false);
        window->resize(tab->size());
        window->show();
        // The step checks use isVisible and GridDriver clicks on real cells, so the window has to
        // be on screen before a test goes on.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // Ends the run and starts a new one over the same installation.
    void restart() {
        // The order matters: the window goes first, so that no tab is left using the store while
        // it is closed, and the new tab is built after the store is connected again. Unlike the
        // constructor, this ends with Activate, so the grids are already loaded when it returns.
        window.reset();
        inst.db->CloseDatabase();
        QVERIFY(inst.db->ConnectDatabase());
        open();
        tab->Activate();
    }

    // A failing statement marks the test as failed, yet the caller carries on with its next line,
    // because QVERIFY returns from this function only.
    void exec(const Sql& sql) { QVERIFY(inst.db->ExecuteSQL(sql)); }
    // Writes one saved name straight into the store, past the Search tab. A tab that is already
    // loaded does not notice it until its next load. The name's first letter is derived here, so
    // "Al" is stored with name_first "A".
    void shortlist(const QString& name, const QString& sex = QStringLiteral("G"),
                   const QString& origin = QStringLiteral("English"), const QString& meaning = QStringLiteral("m")) {
        exec(Sql("insert into tblresult(name_desc, name_orgid, name_sex, name_meaning, name_first, name_select) "
                 "values(") +
             Sql::value(name) + ", " + Sql::value(origin) + ", " + Sql::value(sex) + ", " + Sql::value(meaning) + ", " +
             Sql::value(name.left(1)) + ", 'Y')");
    }
    // A ranked name is a saved name too, so it gets a row in both tables. On loading, a name found
    // in tbltopn goes to the upper grid and is left out of the lower one. The rank is a two-digit
    // text such as "01", and t10_mid takes the text of the meaning, not a key.
    void ranked(const QString& rank, const QString& name, const QString& sex = QStringLiteral("G"),
                const QString& origin = QStringLiteral("English"), const QString& meaning = QStringLiteral("m")) {
        shortlist(name, sex, origin, meaning);
        exec(Sql("insert into tbltopn(t10_id, t10_name, t10_orgid, t10_sex, t10_mid) values(") + Sql::value(rank) +
             ", " + Sql::value(name) + ", " + Sql::value(origin) + ", " + Sql::value(sex) + ", " + Sql::value(meaning) +
             ")");
    }
    // The table keeps the middle name in init_second and the last name in init_third. The initials
    // are stored exactly as given here and are not worked out from the names, so the caller has to
    // pass a matching text.
    void fullName(const QString& first, const QString& middle, const QString& last, const QString& other,
                  const QString& initials) {
        exec(Sql("insert into tblinitial(init_first, init_second, init_third, init_other, init_desc) values(") +
             Sql::value(first) + ", " + Sql::value(middle) + ", " + Sql::value(last) + ", " + Sql::value(other) + ", " +
             Sql::value(initials) + ")");
    }
    // Makes the store refuse one insert, so that a save fails half-way.
    void failInsertOf(const char* table, const char* column, const char* value) {
        // RAISE(ABORT) undoes the refused statement alone; what the same save did in earlier
        // statements stays until the transaction is rolled back, and that is what the failure
        // tests look at. The arguments are pasted into the SQL as they are, so they must hold no
        // quote. The trigger has a fixed name, so one store can hold one of them at a time.
        exec(Sql(QStringLiteral("CREATE TRIGGER boom BEFORE INSERT ON %1 WHEN NEW.%2 = '%3' "
                                "BEGIN SELECT RAISE(ABORT, 'boom'); END")
                     .arg(QLatin1String(table), QLatin1String(column), QLatin1String(value))));
    }

    // Looks the grid up by object name anywhere below the tab and gives null if there is none. The
    // result belongs to the current tab and must be fetched again after restart.
    FlexGrid* grid(const char* name) const { return tab->findChild<FlexGrid*>(QLatin1String(name)); }
    FlexGrid* upper() const { return grid("msfPrevTopN"); }
    FlexGrid* lower() const { return grid("msfResult"); }
    FlexGrid* initial() const { return grid("msfInitial"); }
    QPushButton* button(const char* name) const { return tab->findChild<QPushButton*>(QLatin1String(name)); }
    void click(const char* name) { button(name)->click(); }
    // isVisible is true only while the group box and the widgets around it are shown, so this
    // check and onStep2 depend on the window being on screen.
    bool onStep1() const { return tab->findChild<QGroupBox*>(QStringLiteral("fraTopN"))->isVisible(); }
    bool onStep2() const { return tab->findChild<QGroupBox*>(QStringLiteral("fraInitial"))->isVisible(); }
    QStringList stored(const QString& sql) { return inst.column(sql); }
    // Sorting on t10_id compares texts. This gives rank order because the ranks are padded to two
    // digits: "02" comes before "10", while "2" would come after it.
    QStringList ranking() {
        return stored(QStringLiteral("select t10_id || ' ' || t10_name from tbltopn order by t10_id"));
    }
    // In SQL a null in any part makes the whole joined text null. An expected row such as
    // "Anna,,,,A" therefore also proves that cells left blank are stored as empty texts.
    QStringList fullNames() {
        return stored(QStringLiteral("select init_first || ',' || init_second || ',' || init_third || ',' || "
                                     "init_other || ',' || init_desc from tblinitial"));
    }

    // Members are destroyed in reverse order, so the window and its tab go before the installation
    // that owns the store they use. The order of these declarations must stay. The tab pointer
    // owns nothing.
    TestInstallation inst;
    std::unique_ptr<QWidget> window;
    WorksheetTab* tab = nullptr;
};

// The whole main window over a small catalogue whose girls Anna and Clara are ticked and saved.
class MainWindow {
public:
    // Prepares the store as if the user had ticked the girls and pressed Save, then builds the
    // form on it. The store is closed before the form exists. The tests run SQL on the same object
    // afterwards, so opening it again is left to the form.
    MainWindow()
        : inst({{"Anna", "G", "Hebrew", "grace"}, {"Bruno", "B", "German", "brown"}, {"Clara", "G", "Latin", "bright"}},
               Settings(3, 50)) {
        QVERIFY(inst.db->ExecuteSQL("update tblmaster set name_select = 'Y' where name_sex = 'G'"));
        // The master table refers to meaning and origin by key, while tblresult holds their texts,
        // so the join has to turn the keys into "Hebrew" and "grace" first. Bruno is not ticked
        // and stays out, which leaves Anna and Clara.
        QVERIFY(inst.db->ExecuteSQL(
            "insert into tblresult(name_desc, name_orgid, name_sex, name_meaning, name_first, name_select) "
            "select name_desc, org_desc, name_sex, meaning_name, name_first, name_select "
            "from tblmaster, tblmeaning, tblorg where name_mid = meaning_id and name_orgid = org_id "
            "and name_select = 'Y' "));
        inst.db->CloseDatabase();
        info = std::make_unique<frmInfo>(*inst.db);
        info->Form_Load();
        info->show();
        QVERIFY(QTest::qWaitForWindowExposed(info.get()));
    }
    // Hides the form while all members still exist. After this body the form is destroyed first
    // and the installation second.
    ~MainWindow() { info->hide(); }

    QTabBar* tabs() const { return info->findChild<QTabBar*>(QStringLiteral("tabInfo")); }
    // Sends a real mouse click to the middle of the tab. The comparison also holds when that tab
    // was already current, so a click on the tab in view counts as a visit. In these tests 2 is
    // the Search tab and 3 the Worksheet tab.
    void clickTab(int index) {
        QTest::mouseClick(tabs(), Qt::LeftButton, {}, tabs()->tabRect(index).center());
        QCOMPARE(tabs()->currentIndex(), index);
    }
    FlexGrid* grid(const char* name) const { return info->findChild<FlexGrid*>(QLatin1String(name)); }
    WorksheetTab* tab() const { return info->worksheetTab(); }
    // isVisibleTo looks at the widgets between the group box and the form, so unlike
    // Worksheet::onStep2 the answer does not depend on the form itself being on screen.
    bool onStep2() const { return info->findChild<QGroupBox*>(QStringLiteral("fraInitial"))->isVisibleTo(info.get()); }

    TestInstallation inst;
    std::unique_ptr<frmInfo> info;
};

} // namespace

// Each test builds its own fixture with its own store, so the tests share no data and can run in
// any order. The usual path is to seed tables by SQL, call Activate or click the tab to load the
// grids, edit through GridDriver, then compare grids, flags and stored rows. A prompt has to be
// announced with expect before the action that raises it, and verifyDone then settles the account.
// Slots ending in _data supply the rows for the slot of the same name.
class TestWorksheetTab : public QObject {
    Q_OBJECT

private slots:
    // ---- step 1 ----

    void emptyTablesLoadOnlyTheUpperGrid() {
        // No rows are seeded, so this shows what the tab has with both tables empty. No prompt is
        // announced, as an empty worksheet is a normal state and not an error.
        Worksheet w;
        w.tab->Activate();
        QCOMPARE(w.tab->findChild<QLabel*>(QStringLiteral("lblTopNNote"))->text(),
                 QStringLiteral("Select your top 3 choices"));
        // rows() counts the header as row 0, so 1 means a grid without names. The rank column's
        // heading is built from the top-N number.
        QCOMPARE(w.upper()->rows(), 1);
        QCOMPARE(w.upper()->textMatrix(0, kRankColumn), QStringLiteral("Top 3"));
        QCOMPARE(w.lower()->rows(), 1);
        QVERIFY(w.onStep1());
        w.inst.prompter.verifyDone();
    }

    void rankListsOfTheWalkThrough() {
        Worksheet w(3);
        for (const char* n : {"A", "B", "C", "D"})
            w.shortlist(QString::fromLatin1(n));
        w.tab->Activate();
        // GridDriver joins the cells of a row with "|" from the first column asked for to the
        // last, so "1|A" is the running number and the name of row 1.
        QCOMPARE(GridDriver(w.lower()).rows(TopNRanks::kNoColumn, kNameColumn),
                 (QStringList{"1|A", "2|B", "3|C", "4|D"}));
        QCOMPARE(GridDriver(w.lower()).column(kRankColumn), (QStringList{"--", "--", "--", "--"}));
        QCOMPARE(w.lower()->row(), 1);

        // The list holds the ranks nobody has yet, in rising order, and then the cell's own value.
        // Row 1 is unranked, so "--" closes the list after 01, 02 and 03.
        QCOMPARE(GridDriver(w.lower()).openList(1, kRankColumn), (QStringList{"01", "02", "03", "--"}));
        GridDriver(w.lower()).choose(QStringLiteral("02"));
        QCOMPARE(w.lower()->textMatrix(1, kRankColumn), QStringLiteral("02"));
        QVERIFY(w.tab->topNChanged());
        // Rank 02 is now held by row 1, so row 2 is offered 01 and 03 only, with its own "--"
        // last.
        QCOMPARE(GridDriver(w.lower()).openList(2, kRankColumn), (QStringList{"01", "03", "--"}));
        // Closes the open editor without a choice, so that the next openList starts on another row
        // with the cell of row 2 untouched.
        w.lower()->cancelEdit();
        // A row's own rank is not among the free ones but is added at the end, which is why 02
        // follows 03. In the lower grid "--" is not offered once a rank is given; compare the
        // upper grid's list, which does offer it.
        QCOMPARE(GridDriver(w.lower()).openList(1, kRankColumn), (QStringList{"01", "03", "02"}));
        // The tab keeps the choices it built for the list opened last.
        QCOMPARE(w.tab->topNList(), (QStringList{"01", "03", "02"}));
        // Moving from 02 to 03 replaces the rank in the same row. The name stays in the lower grid
        // until the ranking is saved.
        GridDriver(w.lower()).choose(QStringLiteral("03"));
        QCOMPARE(GridDriver(w.lower()).column(kRankColumn), (QStringList{"03", "--", "--", "--"}));
        w.inst.prompter.verifyDone();
    }

    void droppedRankMovesAtOnceAndNextIsRefused() {
        // With four ranks and two of them stored, 03 and 04 are free. X gets texts of its own so
        // that the test can see whether the whole row travels between the grids.
        Worksheet w(4);
        w.ranked(QStringLiteral("01"), QStringLiteral("X"), QStringLiteral("B"), QStringLiteral("Latin"),
                 QStringLiteral("x meaning"));
        w.ranked(QStringLiteral("02"), QStringLiteral("Y"));
        w.shortlist(QStringLiteral("Z"));
        w.tab->Activate();
        QCOMPARE(GridDriver(w.upper()).rows(), (QStringList{"1|X|B|Latin|x meaning|01", "2|Y|G|English|m|02"}));
        QCOMPARE(GridDriver(w.lower()).rows(TopNRanks::kNoColumn, kNameColumn), (QStringList{"1|Z"}));

        // A row of the upper grid is offered the free ranks, then "--" to drop its rank, then its
        // own rank. Choosing "--" is how a name leaves the ranking.
        QCOMPARE(GridDriver(w.upper()).openList(1, kRankColumn), (QStringList{"03", "04", "--", "01"}));
        GridDriver(w.upper()).choose(QStringLiteral("--"));
        // The move happens on the choice, before any save. Y becomes row 1 but keeps rank 02, so
        // numbers are refreshed while ranks are left alone.
        QCOMPARE(GridDriver(w.upper()).rows(), (QStringList{"1|Y|G|English|m|02"}));
        // X is added after Z with its texts intact, so the row goes to the end of the grid and is
        // not sorted in.
        QCOMPARE(GridDriver(w.lower()).rows(), (QStringList{"1|Z|G|English|m|--", "2|X|B|Latin|x meaning|--"}));
        QVERIFY(w.tab->topNChanged());

        w.inst.prompter.expect(kSaveFirst, QStringLiteral("Top 4"), MessageIcon::Information);
        w.click("cmdNext");
        QVERIFY(w.onStep1());
        w.inst.prompter.expect(QStringLiteral("Record changed, please save before print!"), QStringLiteral("Top 4"),
                               MessageIcon::Information);
        // The spy counts the requests for a preview. None may arrive here, which shows the print
        // check stops before the signal and does not merely warn.
        QSignalSpy preview(w.tab, &WorksheetTab::printPreviewRequested);
        w.click("cmdPrintTopN");
        QCOMPARE(preview.size(), 0);
        w.inst.prompter.verifyDone();

        // Saved, X is simply absent from the ranking.
        w.inst.prompter.expect(QStringLiteral("Top 4 record saved!"), QStringLiteral("Tovin"),
                               MessageIcon::Information);
        // A row showing "--" is not written, so the stored ranking is left with 02 alone and rank
        // 01 stays free. A good save also moves the tab on to step 2.
        w.click("cmdSaveTopN");
        QCOMPARE(w.ranking(), (QStringList{"02 Y"}));
        QVERIFY(w.onStep2());
        w.inst.prompter.verifyDone();
    }

    void choosingTheSameValueLeavesTheFlagClear() {
        Worksheet w(3);
        w.ranked(QStringLiteral("01"), QStringLiteral("X"));
        w.shortlist(QStringLiteral("Z"));
        w.tab->Activate();
        // Choosing a cell's present value goes through the same editor as a real change. The
        // changed flag must depend on the value and not on the edit having taken place, or the
        // user would be told to save with nothing to save.
        GridDriver(w.upper()).choose(1, kRankColumn, QStringLiteral("01"));
        GridDriver(w.lower()).choose(1, kRankColumn, QStringLiteral("--"));
        QVERIFY(!w.tab->topNChanged());
        QSignalSpy preview(w.tab, &WorksheetTab::printPreviewRequested);
        w.click("cmdPrintTopN");
        QCOMPARE(preview.size(), 1);
        // The signal's first argument says which report is wanted: TopN from step 1, Initial from
        // step 2.
        QCOMPARE(preview.at(0).at(0).value<ReportType>(), ReportType::TopN);
        w.click("cmdNext");
        QVERIFY(w.onStep2());
        w.inst.prompter.verifyDone();
    }

    void showingTheTabAgainKeepsUnsavedRanks() {
        Worksheet w(3);
        w.shortlist(QStringLiteral("A"));
        w.tab->Activate();
        GridDriver(w.lower()).choose(1, kRankColumn, QStringLiteral("01"));
        QVERIFY(w.tab->topNChanged());
        // A second Activate with an unsaved rank must not read the tables again, as that would put
        // the stored "--" back in place of 01.
        w.tab->Activate();
        QCOMPARE(GridDriver(w.lower()).column(kRankColumn), (QStringList{"01"}));
        QVERIFY(w.tab->topNChanged());
        // Once saved, showing the tab loads the stored state at step 1.
        w.inst.prompter.expect(QStringLiteral("Top 3 record saved!"), QStringLiteral("Tovin"),
                               MessageIcon::Information);
        w.click("cmdSaveTopN");
        QVERIFY(w.onStep2());
        // The save cleared the flag, so this Activate does load from the store. It also returns to
        // step 1, although the save had opened step 2.
        w.tab->Activate();
        QVERIFY(w.onStep1());
        QCOMPARE(GridDriver(w.upper()).column(kNameColumn), (QStringList{"A"}));
        QVERIFY(!w.tab->topNChanged());
        w.inst.prompter.verifyDone();
    }

    void selectionLimitCountsOnlyUnrankedNames() {
        // The limit is 2 and the names are stored in reverse alphabetical order. Finding Al and
        // Bea proves that the list is sorted before it is cut; 5 saved names less 2 shown gives
        // the 3 in the note.
        Worksheet w(3, 2);
        for (const char* n : {"Eve", "Dan", "Cid", "Bea", "Al"})
            w.shortlist(QString::fromLatin1(n));
        w.tab->Activate();
        QCOMPARE(GridDriver(w.lower()).column(kNameColumn), (QStringList{"Al", "Bea"}));
        // Beside the grid the user reads how many saved names the limit leaves out.
        auto* note = w.tab->findChild<QLabel*>(QStringLiteral("lblLimitNote"));
        QVERIFY(note);
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), QStringLiteral("3 more saved names are not listed (the limit is 2)."));
        // On a line of its own under the grid, its text whole on that line, clear of the frame's edge.
        QCOMPARE(note->geometry().left(), w.lower()->geometry().left());
        QVERIFY(note->geometry().top() > w.lower()->geometry().bottom());
        // The label must be at least as wide as its text in its own font; otherwise the text would
        // be clipped or wrapped.
        QVERIFY(note->width() >= note->fontMetrics().horizontalAdvance(note->text()));
        QVERIFY(note->height() >= note->fontMetrics().height());
        QVERIFY(note->geometry().bottom() < note->parentWidget()->height() - 1);
        // Every button that shares the note's frame is checked, so one added there later is
        // covered too. A failure prints the name of the button.
        for (QPushButton* b : note->parentWidget()->findChildren<QPushButton*>())
            QVERIFY2(!note->geometry().intersects(b->geometry()), qPrintable(b->objectName()));
        // Abe is a sixth saved name and Al is now ranked as well. That leaves Bea, Cid, Dan and
        // Eve unranked: 2 are listed and 2 left out. If ranked names counted, Abe and Al would use
        // up the limit and the lower grid would be empty.
        w.ranked(QStringLiteral("01"), QStringLiteral("Abe"));
        w.exec("insert into tbltopn(t10_id, t10_name, t10_orgid, t10_sex, t10_mid) "
               "values('02', 'Al', 'English', 'G', 'm')");
        w.tab->Activate();
        QCOMPARE(GridDriver(w.upper()).column(kNameColumn), (QStringList{"Abe", "Al"}));
        QCOMPARE(GridDriver(w.lower()).column(kNameColumn), (QStringList{"Bea", "Cid"}));
        QCOMPARE(note->text(), QStringLiteral("2 more saved names are not listed (the limit is 2)."));
        // Nothing left out, nothing said.
        w.exec("delete from tblresult where name_desc in ('Dan', 'Eve')");
        // Two unranked names are left, exactly as many as the limit allows, so the boundary case
        // must hide the note and not say that 0 names are left out.
        w.tab->Activate();
        QCOMPARE(GridDriver(w.lower()).column(kNameColumn), (QStringList{"Bea", "Cid"}));
        QVERIFY(!note->isVisible());
        w.inst.prompter.verifyDone();
    }

    void nameWithAnApostropheIsRankedAndFound() {
        Worksheet w(3);
        // The apostrophe stands in the name and in the meaning. Both have to survive the insert
        // into tbltopn and the comparison that keeps ranked names out of the lower grid; if that
        // comparison failed, O'Neil would show in both grids.
        w.shortlist(QStringLiteral("O'Neil"), QStringLiteral("B"), QStringLiteral("Irish"),
                    QStringLiteral("champion's"));
        w.shortlist(QStringLiteral("Pat"));
        w.tab->Activate();
        GridDriver(w.lower()).choose(1, kRankColumn, QStringLiteral("01"));
        w.inst.prompter.expect(QStringLiteral("Top 3 record saved!"), QStringLiteral("Tovin"),
                               MessageIcon::Information);
        w.click("cmdSaveTopN");
        QCOMPARE(w.stored(QStringLiteral("select t10_id || '|' || t10_name || '|' || t10_orgid || '|' || t10_sex || "
                                         "'|' || t10_mid from tbltopn")),
                 (QStringList{"01|O'Neil|Irish|B|champion's"}));
        QCOMPARE(GridDriver(w.upper()).column(kNameColumn), (QStringList{"O'Neil"}));
        QCOMPARE(GridDriver(w.lower()).column(kNameColumn), (QStringList{"Pat"}));
        w.inst.prompter.verifyDone();
    }

    void ranksWithAGapAreStoredAndComeBackInRankOrder() {
        Worksheet w(3);
        for (const char* n : {"A", "B", "C"})
            w.shortlist(QString::fromLatin1(n));
        w.tab->Activate();
        // Rank 02 is left unused and the higher rank is given first. Order of entry must not
        // matter, and the gap must be neither refused nor closed up: the store gets 01 for C and
        // 03 for A.
        GridDriver(w.lower()).choose(1, kRankColumn, QStringLiteral("03"));
        GridDriver(w.lower()).choose(3, kRankColumn, QStringLiteral("01"));
        w.inst.prompter.expect(QStringLiteral("Top 3 record saved!"), QStringLiteral("Tovin"),
                               MessageIcon::Information);
        w.click("cmdSaveTopN");
        QCOMPARE(w.ranking(), (QStringList{"01 C", "03 A"}));
        QVERIFY(w.onStep2());
        QVERIFY(!w.tab->topNChanged());

        // A new tab over a reopened store shows what was really written and not what the old grids
        // still held. C comes first by rank although A comes first by name.
        w.restart();
        QVERIFY(w.onStep1());
        QCOMPARE(GridDriver(w.upper()).rows(TopNRanks::kNoColumn, kNameColumn), (QStringList{"1|C", "2|A"}));
        QCOMPARE(GridDriver(w.upper()).column(kRankColumn), (QStringList{"01", "03"}));
        QCOMPARE(GridDriver(w.lower()).rows(TopNRanks::kNoColumn, kNameColumn), (QStringList{"1|B"}));
        w.inst.prompter.verifyDone();
    }

    void rankColumnNarrowsForLongGrids() {
        // The numbers are chosen so that moving a single name takes both grids across the row
        // count at which their rank column changes width.
        Worksheet w(20);
        for (int i = 1; i <= 12; ++i)
            w.ranked(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')),
                     QStringLiteral("R%1").arg(i, 2, 10, QLatin1Char('0')));
        for (int i = 1; i <= 14; ++i)
            w.shortlist(QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')));
        w.tab->Activate();
        QCOMPARE(w.upper()->rows(), 13);
        // The upper grid has 12 names and a header, 13 rows, and is already narrow. The lower one
        // stays wide at 15 rows, so the two grids change at different counts.
        QCOMPARE(w.upper()->colWidth(kRankColumn), 750);
        QCOMPARE(w.lower()->rows(), 15);
        QCOMPARE(w.lower()->colWidth(kRankColumn), 995);
        // R01 leaves the ranking: the upper grid widens again, the lower one narrows.
        GridDriver(w.upper()).choose(1, kRankColumn, QStringLiteral("--"));
        // One row less makes the upper grid wide again at 12 rows, and one row more makes the
        // lower one narrow at 16. The width therefore has to be set again after a move as well as
        // after a load.
        QCOMPARE(w.upper()->rows(), 12);
        QCOMPARE(w.upper()->colWidth(kRankColumn), 995);
        QCOMPARE(w.lower()->rows(), 16);
        QCOMPARE(w.lower()->colWidth(kRankColumn), 750);
        // R01 is added after S14 as row 15, although it would sort before S01, and it takes the
        // next running number.
        QCOMPARE(w.lower()->textMatrix(15, TopNRanks::kNoColumn), QStringLiteral("15"));
        QCOMPARE(w.lower()->textMatrix(15, kNameColumn), QStringLiteral("R01"));
        QCOMPARE(w.upper()->textMatrix(1, TopNRanks::kNoColumn), QStringLiteral("1"));
        QCOMPARE(w.upper()->textMatrix(1, kNameColumn), QStringLiteral("R02"));
        w.inst.prompter.verifyDone();
    }

    void onlyTheRankColumnIsEdited() {
        Worksheet w(3);
        w.shortlist(QStringLiteral("A"));
        w.tab->Activate();
        // While the grid edit guard is set the grid's handling does nothing.
        w.tab->setGridEditGuard(true);
        GridDriver(w.lower()).clickCell(1, kRankColumn);
        QVERIFY(!w.lower()->activeEditor());
        w.tab->setGridEditGuard(false);
        GridDriver(w.lower()).clickCell(1, kNameColumn);
        QVERIFY(!w.lower()->activeEditor());
        // A click on the name also leaves the grid itself not editable, so a key typed afterwards
        // has no way to open an editor.
        QVERIFY(!w.lower()->editable());
        // A typed key on the name is dropped; on the rank it opens the list editor.
        QTest::keyClick(w.lower(), Qt::Key_A);
        QVERIFY(!w.lower()->activeEditor());
        QCOMPARE(w.lower()->textMatrix(1, kNameColumn), QStringLiteral("A"));
        // Even a grid left editable never edits the name.
        w.lower()->setEditable(true);
        QTest::keyClick(w.lower(), Qt::Key_F2);
        QVERIFY(!w.lower()->activeEditor());
        // setCurrentCell counts rows from 0 without the header, while textMatrix and GridDriver
        // count the header as row 0. This is therefore the name's row, the one read as row 1
        // below.
        w.lower()->setCurrentCell(0, kRankColumn);
        QTest::keyClick(w.lower(), Qt::Key_0);
        QVERIFY(qobject_cast<QComboBox*>(w.lower()->activeEditor()));
        w.lower()->cancelEdit();
        QCOMPARE(w.lower()->textMatrix(1, kRankColumn), QStringLiteral("--"));
        w.inst.prompter.verifyDone();
    }

    void failedRankingSaveKeepsTheStoredRanking() {
        // The lower grid is sorted, so Boom is row 1 and Carl row 2. The new ranking gives a rank
        // to all three names and moves X from 01 to 03, so the stored ranking must change if any
        // part of the save gets through.
        Worksheet w(3);
        w.ranked(QStringLiteral("01"), QStringLiteral("X"));
        w.shortlist(QStringLiteral("Boom"));
        w.shortlist(QStringLiteral("Carl"));
        w.failInsertOf("tbltopn", "t10_name", "Boom");
        w.tab->Activate();
        GridDriver(w.upper()).choose(1, kRankColumn, QStringLiteral("03"));
        GridDriver(w.lower()).choose(1, kRankColumn, QStringLiteral("02"));
        GridDriver(w.lower()).choose(2, kRankColumn, QStringLiteral("01"));
        // The store's own error message comes first and is checked by its text further down. The
        // tab's explanation to the user comes second.
        w.inst.prompter.expectAny();
        w.inst.prompter.expect(QStringLiteral("The ranking could not be saved; your previous ranking is kept."),
                               QStringLiteral("Error"), MessageIcon::Critical);
        w.click("cmdSaveTopN");
        QCOMPARE(w.inst.prompter.shown().first().text, QStringLiteral("boom"));
        // X is back at 01 with no trace of Carl. Whatever the save had removed or written before
        // the refused row must have been rolled back with it.
        QCOMPARE(w.ranking(), (QStringList{"01 X"}));
        // The grids keep what the user gave, still unsaved.
        QVERIFY(w.onStep1());
        QCOMPARE(GridDriver(w.upper()).column(kRankColumn), (QStringList{"03"}));
        QCOMPARE(GridDriver(w.lower()).column(kRankColumn), (QStringList{"02", "01"}));
        // The flag must stay set after a failure; otherwise Activate would reload the grids and
        // the user's ranks would be lost.
        QVERIFY(w.tab->topNChanged());
        w.inst.prompter.verifyDone();
    }

    // ---- step 2 ----

    void typedNamesShowTheInitialsAtOnce() {
        Worksheet w(3);
        // Next fills the third grid with one row for each ranked name that has no stored full
        // name, first name and initials filled in, followed by a blank entry row.
        w.ranked(QStringLiteral("01"), QStringLiteral("Anna"));
        w.ranked(QStringLiteral("02"), QStringLiteral("Ben"));
        w.tab->Activate();
        w.click("cmdNext");
        // An edit that leaves the text as it was changes nothing.
        GridDriver(w.initial()).type(1, kLastColumn, QString());
        QVERIFY(!w.tab->initialsChanged());
        GridDriver(w.initial()).type(1, kLastColumn, QStringLiteral("Lee"));
        // The initials are worked out as soon as the cell is left, without a save: A from Anna and
        // L from Lee.
        QCOMPARE(w.initial()->textMatrix(1, kInitialsColumn), QStringLiteral("AL"));
        QVERIFY(w.tab->initialsChanged());
        GridDriver(w.initial()).type(1, kMiddleColumn, QStringLiteral("Jo"));
        GridDriver(w.initial()).type(1, kOtherColumn, QStringLiteral("XY"));
        // Initials follow the order first, middle, last, whatever order the cells were typed in,
        // and the Other text is added whole: A, J, L and XY make AJLXY. The last row is the entry
        // row, five blank cells.
        QCOMPARE(GridDriver(w.initial()).rows(kFirstColumn), (QStringList{"Anna|Jo|Lee|XY|AJLXY", "Ben||||B", "||||"}));
        w.inst.prompter.verifyDone();
    }

    void entryRowTakesFurtherFullNames() {
        Worksheet w(3);
        w.ranked(QStringLiteral("01"), QStringLiteral("Anna"));
        w.ranked(QStringLiteral("02"), QStringLiteral("Ben"));
        w.tab->Activate();
        w.click("cmdNext");

        // A middle name without a first name is refused.
        w.inst.prompter.expect(QStringLiteral("Please select the First Name!"), QStringLiteral("Warning"),
                               MessageIcon::Information);
        // Row 3 is the entry row after Anna and Ben. The typed text is thrown away, the changed
        // flag stays clear, and the current cell remains in that row so the user can choose a
        // first name there.
        GridDriver(w.initial()).type(3, kMiddleColumn, QStringLiteral("Rose"));
        QCOMPARE(GridDriver(w.initial()).rows(kFirstColumn), (QStringList{"Anna||||A", "Ben||||B", "||||"}));
        QVERIFY(!w.tab->initialsChanged());
        QCOMPARE(w.initial()->row(), 3);

        // The choices are a blank item followed by the first names already in the grid. The entry
        // row has no value of its own to add at the end.
        QCOMPARE(GridDriver(w.initial()).openList(3, kFirstColumn), (QStringList{" ", "Anna", "Ben"}));
        GridDriver(w.initial()).choose(QStringLiteral("Anna"));
        // Choosing a name completes row 3 with its initials and puts a new entry row below it. The
        // same first name may stand in several rows, since one name can be tried with different
        // last names.
        QCOMPARE(GridDriver(w.initial()).rows(), (QStringList{"1|Anna||||A", "2|Ben||||B", "3|Anna||||A", "4|||||"}));
        QVERIFY(w.tab->initialsChanged());
        // Anna stands twice, and the cell's own value comes last.
        QCOMPARE(GridDriver(w.initial()).openList(2, kFirstColumn), (QStringList{" ", "Anna", "Anna", "Ben"}));
        w.initial()->cancelEdit();

        // The blank item also opens a new entry row, but such a row can't be saved.
        GridDriver(w.initial()).openList(4, kFirstColumn);
        GridDriver(w.initial()).choose(QStringLiteral(" "));
        // That is the header, rows 1 to 4, and the new entry row 5. Row 4 now counts as a row in
        // use without a first name.
        QCOMPARE(w.initial()->rows(), 6);
        w.inst.prompter.expect(QStringLiteral("Please enter the First Name!"), QStringLiteral("Warning"),
                               MessageIcon::Information);
        w.click("cmdSaveInitial");
        // The check runs before anything is written, so one bad row holds back the good rows for
        // Anna and Ben too.
        QVERIFY(w.fullNames().isEmpty());
        w.inst.prompter.verifyDone();
    }

    // Leaving the entry row's open First list without a choice changes nothing: not by Esc, not by
    // a click elsewhere, not by a save that ends the edit.
    void firstListLeftWithoutAChoice_data() {
        QTest::addColumn<QString>("leave");
        QTest::newRow("Esc, then a click elsewhere") << "esc";
        QTest::newRow("a click elsewhere") << "click";
        QTest::newRow("Save") << "save";
    }
    void firstListLeftWithoutAChoice() {
        // The three ways of leaving share one outcome, checked after the branches: no editor, an
        // unchanged grid and a clear flag.
        QFETCH(QString, leave);
        Worksheet w(3);
        w.ranked(QStringLiteral("01"), QStringLiteral("Anna"));
        w.tab->Activate();
        w.click("cmdNext");
        // The blank item stands first in the list. If merely closing the editor counted as taking
        // it, the entry row would be used up and another one would follow.
        QCOMPARE(GridDriver(w.initial()).openList(2, kFirstColumn), (QStringList{" ", "Anna"}));
        auto* combo = qobject_cast<QComboBox*>(w.initial()->activeEditor());
        QVERIFY(combo);
        if (leave == QLatin1String("esc")) {
            QTest::keyClick(combo->view(), Qt::Key_Escape);
            // The popup may take a moment to close, so the check polls. Esc is followed by a click
            // in another cell because that click is what finally has to end the edit.
            QTRY_VERIFY(!combo->view()->isVisible());
            GridDriver(w.initial()).clickCell(1, kInitialsColumn);
        } else if (leave == QLatin1String("click")) {
            // The popup is closed first so that the click lands on the grid and not on the popup.
            combo->hidePopup();
            GridDriver(w.initial()).clickCell(1, kInitialsColumn);
        } else {
            combo->hidePopup();
            w.inst.prompter.expect(QStringLiteral("Record saved!"), QStringLiteral("Tovin"), MessageIcon::Information);
            w.click("cmdSaveInitial");
            // Save ends the open edit itself, and the untouched entry row is neither stored nor
            // reported as lacking a first name.
            QCOMPARE(w.fullNames(), (QStringList{"Anna,,,,A"}));
        }
        QVERIFY(!w.initial()->activeEditor());
        QCOMPARE(GridDriver(w.initial()).rows(), (QStringList{"1|Anna||||A", "2|||||"}));
        QVERIFY(!w.tab->initialsChanged());
        w.inst.prompter.verifyDone();
    }

    // Choosing with the keys on the closed list is a choice: the first letter, then Enter.
    void firstListTakesAChoiceByKey() {
        Worksheet w(3);
        w.ranked(QStringLiteral("01"), QStringLiteral("Anna"));
        w.tab->Activate();
        w.click("cmdNext");
        // Row 1 is the entry row here, because setCurrentCell leaves out the header: Anna is 0 and
        // the entry row is 1, shown as row 2 in the expected rows.
        w.initial()->setCurrentCell(1, kFirstColumn);
        w.initial()->setFocus();
        // The key that opens the editor must also reach the list, so that "A" selects Anna at
        // once. Enter then confirms it, and a new entry row shows that it was taken as a real
        // choice.
        QTest::keyClick(w.initial(), Qt::Key_A);
        auto* combo = qobject_cast<QComboBox*>(w.initial()->activeEditor());
        QVERIFY(combo);
        QCOMPARE(combo->currentText(), QStringLiteral("Anna"));
        QTest::keyClick(combo, Qt::Key_Return);
        QTRY_VERIFY(!w.initial()->activeEditor());
        QCOMPARE(GridDriver(w.initial()).rows(), (QStringList{"1|Anna||||A", "2|Anna||||A", "3|||||"}));
        QVERIFY(w.tab->initialsChanged());
        w.inst.prompter.verifyDone();
    }

    // Pasted into a full-name cell, a text keeps only what a name holds and at most 60 characters;
    // a longer paste is cut with a word to the user, and the initials and the store follow the cell.
    void pastedNamesAreKeptAsNames_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("initials");
        QTest::addColumn<bool>("cut");
        // The text is 57 letters y and "Lee", exactly 60 characters. With an "s" added it has 61,
        // so the cut takes off that one character and the cell ends in "Lee".
        const QString sixty = QString(kNameCellLength - 3, QLatin1Char('y')) + QStringLiteral("Lee");
        // What becomes of a text is the rules' business; these are the ways into each cell.
        QTest::newRow("Last, a tab") << int(kLastColumn) << "Le\te"
                                     << "Lee"
                                     << "AL" << false;
        QTest::newRow("Middle, right-to-left override") << int(kMiddleColumn) << QStringLiteral("\u202Eeel") << "eel"
                                                        << "Ae" << false;
        // The blanks around the text stay in the cell and in the store but are left out of the
        // initials, so "  XY " gives AXY.
        QTest::newRow("Other, outer blanks") << int(kOtherColumn) << "  XY "
                                             << "  XY "
                                             << "AXY" << false;
        QTest::newRow("Last, 61 characters") << int(kLastColumn) << sixty + "s" << sixty << "Ay" << true;
        QTest::newRow("Last, 64 KiB") << int(kLastColumn) << QString(65536, QLatin1Char('z'))
                                      << QString(kNameCellLength, QLatin1Char('z')) << "Az" << true;
        // A character of two halves across the limit is left out whole.
        const QString fiftyNine(kNameCellLength - 1, QLatin1Char('w'));
        // A QString holds the emoji as two units, here the 60th and 61st. The limit would split
        // them, so the emoji is dropped whole and the cell ends at 59 characters. The "z" behind
        // it is not moved up into the free place.
        QTest::newRow("Middle, emoji across the limit")
            << int(kMiddleColumn) << fiftyNine + QStringLiteral("\U0001F600z") << fiftyNine << "Aw" << true;
    }
    void pastedNamesAreKeptAsNames() {
        QFETCH(int, col);
        QFETCH(QString, pasted);
        QFETCH(QString, cell);
        QFETCH(QString, initials);
        QFETCH(bool, cut);
        Worksheet w(3);
        w.ranked(QStringLiteral("01"), QStringLiteral("Anna"));
        w.tab->Activate();
        w.click("cmdNext");
        GridDriver(w.initial()).clickCell(1, col);
        auto* line = qobject_cast<QLineEdit*>(w.initial()->activeEditor());
        QVERIFY(line);
        // The text goes through the clipboard and the editor's own paste, the user's path, since
        // setText would skip what the editor does on a paste.
        QGuiApplication::clipboard()->setText(pasted);
        line->selectAll();
        line->paste();
        // The editor holds no more than the cell keeps, from the paste on.
        QVERIFY2(line->text().size() <= kNameCellLength, qPrintable(QString::number(line->text().size())));
        // The expectation is set after the paste and before finishEdit, so the message has to come
        // when the edit ends. For rows that are not cut, no prompt is expected and a message would
        // fail the test.
        if (cut)
            w.inst.prompter.expect(QStringLiteral("The text was longer than 60 characters; only its first 60 were "
                                                  "kept."),
                                   QStringLiteral("Warning"), MessageIcon::Information);
        w.initial()->finishEdit();
        QCOMPARE(w.initial()->textMatrix(1, col), cell);
        QCOMPARE(w.initial()->textMatrix(1, kInitialsColumn), initials);
        w.inst.prompter.verifyDone();
        w.inst.prompter.expect(QStringLiteral("Record saved!"), QStringLiteral("Tovin"), MessageIcon::Information);
        w.click("cmdSaveInitial");
        // Builds the stored row as middle, last, other, initials. The index relies on those three
        // columns standing side by side in the grid in that order: Last is one past Middle, so it
        // fills place 1.
        QStringList row{QString(), QString(), QString(), initials};
        row[col - kMiddleColumn] = cell;
        QCOMPARE(w.stored(QStringLiteral("select init_second || '|' || init_third || '|' || init_other || '|' || "
                                         "init_desc from tblinitial")),
                 QStringList{row.join(QLatin1Char('|'))});
        w.inst.prompter.verifyDone();
    }

    // A key typed into a full cell is refused as in any text box, without a word.
    void keyIntoFullCellIsRefusedQuietly() {
        Worksheet w(3);
        w.ranked(QStringLiteral("01"), QStringLiteral("Anna"));
        w.tab->Activate();
        w.click("cmdNext");
        GridDriver(w.initial()).clickCell(1, kLastColumn);
        auto* line = qobject_cast<QLineEdit*>(w.initial()->activeEditor());
        QVERIFY(line);
        // setText fills the cell exactly to its limit without a message. The extra key is then
        // dropped by the editor, and ending the edit stays silent because nothing was cut.
        line->setText(QString(kNameCellLength, QLatin1Char('k')));
        QTest::keyClick(line, Qt::Key_X);
        QCOMPARE(line->text(), QString(kNameCellLength, QLatin1Char('k')));
        w.initial()->finishEdit();
        QCOMPARE(w.initial()->textMatrix(1, kLastColumn), QString(kNameCellLength, QLatin1Char('k')));
        w.inst.prompter.verifyDone();
    }

    // With nothing saved the empty grids say where the names come from; a saved name takes the line away.
    void nothingSavedSaysWhatToDo() {
        Worksheet w(3);
        w.tab->Activate();
        auto* hint = w.tab->findChild<QLabel*>(QStringLiteral("lblNothingSaved"));
        QVERIFY(hint);
        QVERIFY(hint->isVisible());
        QCOMPARE(hint->text(), QStringLiteral("Tick names on the Search tab and press Save."));
        // The hint's geometry is compared with the viewport's own rectangle, so it must lie wholly
        // inside the area where the names would be.
        QVERIFY(w.upper()->viewport()->rect().contains(hint->geometry()));
        // A painted hint means nothing to a screen reader, so the grid carries the same text as
        // its description. It has to be cleared when the hint goes, or it would still be read out
        // over a filled grid.
        QCOMPARE(w.upper()->accessibleDescription(), hint->text());
        w.shortlist(QStringLiteral("Al"));
        // The tab is told of the new shortlist before it is shown again, in that order. There are
        // no unsaved ranks here, so it reloads without asking.
        w.tab->ShortlistSaved();
        w.tab->Activate();
        QVERIFY(!hint->isVisible());
        QVERIFY(w.upper()->accessibleDescription().isEmpty());
        w.inst.prompter.verifyDone();
    }

    // Export and Compare read on one line each, as tall as each other, clear of the note, the grids and
    // the column of buttons, in every layout.
    void choicesButtonsOnOneLine_data() {
        QTest::addColumn<int>("layout");
        // The layout travels as an int, a type the test table can hold without registration, and
        // is turned back into the enum in the test.
        QTest::newRow("designed") << int(ScreenLayout::Designed);
        QTest::newRow("large") << int(ScreenLayout::Large);
        QTest::newRow("small") << int(ScreenLayout::Small);
    }
    void choicesButtonsOnOneLine() {
        QFETCH(int, layout);
        Worksheet w(3);
        w.tab->ApplyLayout(ScreenLayout(layout));
        w.tab->Activate();
        QPushButton* exportButton = w.button("cmdExportChoices");
        QPushButton* compare = w.button("cmdCompareWith");
        QCOMPARE(exportButton->text(), QStringLiteral("&Export my choices..."));
        auto* note = w.tab->findChild<QLabel*>(QStringLiteral("lblTopNNote"));
        // The end of the text is measured and not the edge of the label, because a label may be
        // wider than what it says.
        const int noteEnd = note->x() + note->fontMetrics().horizontalAdvance(note->text());
        for (QPushButton* b : {exportButton, compare}) {
            // A button at least as wide as its size hint has room for its caption, and one no
            // taller than Save has not grown to hold a second line.
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->objectName()));
            QVERIFY(b->height() <= w.button("cmdSaveTopN")->height());
            QVERIFY(b->x() > noteEnd);
            // Geometry is relative to the parent, so these comparisons mean something only among
            // widgets in the same frame.
            for (QWidget* other : std::initializer_list<QWidget*>{w.upper(), w.lower(), w.button("cmdSaveTopN"),
                                                                  w.button("cmdPrintTopN"), w.button("cmdNext")})
                QVERIFY2(!b->geometry().intersects(other->geometry()), qPrintable(other->objectName()));
        }
        QCOMPARE(exportButton->height(), compare->height());
        QVERIFY(!exportButton->geometry().intersects(compare->geometry()));
        QCOMPARE(compare->geometry().right(), w.upper()->geometry().right());
        w.inst.prompter.verifyDone();
    }

    void saveChecks() {
        Worksheet w(3);
        // The tab has not been loaded yet, so the full-name grid has no rows at all. That is a
        // different refusal from the one below, where the grid holds just its blank entry row.
        w.inst.prompter.expect(QStringLiteral("No Initial record found!"), QStringLiteral("Warning"),
                               MessageIcon::Information);
        QVERIFY(!w.tab->ErrorFreeInitial());
        w.shortlist(QStringLiteral("Zed"));
        w.tab->Activate();
        // Zed is saved but not ranked. Next asks for no ranking, so step 2 opens with the entry
        // row alone, and Save has nothing it could store.
        w.click("cmdNext");
        QCOMPARE(GridDriver(w.initial()).rows(), (QStringList{"1|||||"}));
        w.inst.prompter.expect(QStringLiteral("No record selected!"), QStringLiteral("Warning"),
                               MessageIcon::Information);
        w.click("cmdSaveInitial");
        w.inst.prompter.verifyDone();
    }

    void fullNamesAreSavedAndComeBack() {
        Worksheet w(3);
        w.ranked(QStringLiteral("01"), QStringLiteral("Anna"));
        w.ranked(QStringLiteral("02"), QStringLiteral("Ben"));
        w.tab->Activate();
        w.click("cmdNext");
        GridDriver(w.initial()).type(1, kLastColumn, QStringLiteral("Lee"));
        // Ben already stands in row 2, so this gives him a second row. The two differ in the Other
        // cell, and the save must keep both instead of merging them by first name.
        GridDriver(w.initial()).openList(3, kFirstColumn);
        GridDriver(w.initial()).choose(QStringLiteral("Ben"));
        GridDriver(w.initial()).type(3, kOtherColumn, QStringLiteral("Q"));
        w.inst.prompter.expect(QStringLiteral("Record saved!"), QStringLiteral("Tovin"), MessageIcon::Information);
        w.click("cmdSaveInitial");
        QCOMPARE(w.fullNames(), (QStringList{"Anna,,Lee,,AL", "Ben,,,,B", "Ben,,,Q,BQ"}));
        QVERIFY(!w.tab->initialsChanged());
        QCOMPARE(GridDriver(w.initial()).rows(kFirstColumn),
                 (QStringList{"Anna||Lee||AL", "Ben||||B", "Ben|||Q|BQ", "||||"}));

        w.restart();
        w.click("cmdNext");
        // Anna and Ben are ranked, but both have stored rows now, so no prefilled row is added. A
        // second "Ben||||B" here would mean the stored rows were not matched with the ranking.
        QCOMPARE(GridDriver(w.initial()).rows(kFirstColumn),
                 (QStringList{"Anna||Lee||AL", "Ben||||B", "Ben|||Q|BQ", "||||"}));
        QSignalSpy preview(w.tab, &WorksheetTab::printPreviewRequested);
        w.click("cmdPrintInitial");
        QCOMPARE(preview.size(), 1);
        QCOMPARE(preview.at(0).at(0).value<ReportType>(), ReportType::Initial);
        w.inst.prompter.verifyDone();
    }

    void nameWithAnApostropheGetsNoSecondRow() {
        Worksheet w(3);
        w.ranked(QStringLiteral("01"), QStringLiteral("D'Arcy"));
        w.ranked(QStringLiteral("02"), QStringLiteral("Ben"));
        // The ranking holds D'Arcy and so does the stored full name. The two have to be matched
        // despite the apostrophe, or D'Arcy would also get a prefilled row.
        w.fullName(QStringLiteral("D'Arcy"), QString(), QStringLiteral("O'Neil"), QString(), QStringLiteral("DO"));
        w.tab->Activate();
        w.click("cmdNext");
        // The stored row first, then a prefilled row for Ben only, then the entry row.
        QCOMPARE(GridDriver(w.initial()).rows(), (QStringList{"1|D'Arcy||O'Neil||DO", "2|Ben||||B", "3|||||"}));
        QVERIFY(!w.tab->initialsChanged());
        w.inst.prompter.verifyDone();
    }

    void backAsksAboutUnsavedChanges() {
        Worksheet w(3);
        w.ranked(QStringLiteral("01"), QStringLiteral("Anna"));
        w.tab->Activate();
        w.click("cmdNext");
        GridDriver(w.initial()).type(1, kLastColumn, QStringLiteral("Lee"));
        const QString question = QStringLiteral("Record changed, are you sure you want to go back without saving?");
        w.inst.prompter.expect(question, QStringLiteral("Tovin Names"), MessageIcon::Question, MessageAnswer::No);
        w.click("cmdBack");
        QVERIFY(w.onStep2());
        // No is the default answer, so pressing Enter by reflex keeps the edits.
        QCOMPARE(w.inst.prompter.shown().last().defaultButton, MessageAnswer::No);
        QCOMPARE(w.inst.prompter.shown().last().buttons, MessageButtons::YesNo);
        w.inst.prompter.expect(QStringLiteral("Record changed, please save before print!"),
                               QStringLiteral("Tovin Names"), MessageIcon::Information);
        // The refused Back left the change in place, so printing is still refused: the preview
        // would otherwise differ from what is on screen.
        w.click("cmdPrintInitial");

        w.inst.prompter.expect(question, QStringLiteral("Tovin Names"), MessageIcon::Question, MessageAnswer::Yes);
        w.click("cmdBack");
        QVERIFY(w.onStep1());
        // Going forward again loads the grid anew from the store. Lee was never saved, so Anna is
        // back to her prefilled row and the flag is clear for the next Back.
        w.click("cmdNext");
        QVERIFY(w.onStep2());
        QCOMPARE(GridDriver(w.initial()).rows(kFirstColumn), (QStringList{"Anna||||A", "||||"}));
        // Nothing unsaved: Back asks nothing.
        w.click("cmdBack");
        QVERIFY(w.onStep1());
        w.inst.prompter.verifyDone();
    }

    void failedFullNameSaveKeepsTheStoredFullNames() {
        Worksheet w(3);
        w.ranked(QStringLiteral("01"), QStringLiteral("Anna"));
        w.ranked(QStringLiteral("02"), QStringLiteral("Ben"));
        w.fullName(QStringLiteral("Anna"), QStringLiteral("Marie"), QStringLiteral("Smith"), QString(),
                   QStringLiteral("AMS"));
        w.failInsertOf("tblinitial", "init_third", "Boom");
        w.tab->Activate();
        w.click("cmdNext");
        // Row 1 would change a stored full name and row 2 runs into the trigger, so the save has
        // good work to undo when it fails. With Marie still in the middle cell, the new initials
        // are A, M and L.
        GridDriver(w.initial()).type(1, kLastColumn, QStringLiteral("Lee"));
        GridDriver(w.initial()).type(2, kLastColumn, QStringLiteral("Boom"));
        w.inst.prompter.expectAny();
        w.inst.prompter.expect(QStringLiteral("The full names could not be saved; your previous full names are kept."),
                               QStringLiteral("Error"), MessageIcon::Critical);
        w.click("cmdSaveInitial");
        // The old row must be back complete with Smith and AMS, while the grid keeps Lee and Boom
        // so that the user can correct them and save again.
        QCOMPARE(w.fullNames(), (QStringList{"Anna,Marie,Smith,,AMS"}));
        QCOMPARE(GridDriver(w.initial()).rows(kFirstColumn),
                 (QStringList{"Anna|Marie|Lee||AML", "Ben||Boom||BB", "||||"}));
        QVERIFY(w.tab->initialsChanged());
        w.inst.prompter.verifyDone();
    }

    void rankingSaveOpensStepTwoAndKeepsFullNamesOfDroppedNames() {
        Worksheet w(3);
        w.ranked(QStringLiteral("01"), QStringLiteral("Anna"));
        w.ranked(QStringLiteral("02"), QStringLiteral("Ben"));
        w.fullName(QStringLiteral("Anna"), QString(), QStringLiteral("Lee"), QString(), QStringLiteral("AL"));
        w.tab->Activate();
        GridDriver(w.upper()).choose(1, kRankColumn, QStringLiteral("--"));
        w.inst.prompter.expect(QStringLiteral("Top 3 record saved!"), QStringLiteral("Tovin"),
                               MessageIcon::Information);
        w.click("cmdSaveTopN");
        QCOMPARE(w.ranking(), (QStringList{"02 Ben"}));
        QVERIFY(w.onStep2());
        // Anna has lost her rank, yet her stored full name is still loaded, because the stored
        // rows come first and do not depend on the ranking. Ben has none, so his row is prefilled.
        QCOMPARE(GridDriver(w.initial()).rows(kFirstColumn), (QStringList{"Anna||Lee||AL", "Ben||||B", "||||"}));
        QCOMPARE(w.fullNames(), (QStringList{"Anna,,Lee,,AL"}));
        w.inst.prompter.verifyDone();
    }

    // ---- coming back to the tab ----

    // Every way of selecting the Worksheet tab again keeps a rank given and not yet saved.
    void unsavedRankSurvivesTabVisits_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("Search and back") << "search";
        QTest::newRow("click on the tab shown") << "same";
        QTest::newRow("Ctrl+Tab, Ctrl+Shift+Tab") << "ctrl+tab";
        QTest::newRow("Ctrl+PgDn, Ctrl+PgUp") << "ctrl+pgdn";
        QTest::newRow("Ctrl+PgUp, Ctrl+PgDn") << "ctrl+pgup";
    }
    void unsavedRankSurvivesTabVisits() {
        QFETCH(QString, way);
        MainWindow m;
        m.clickTab(3);
        FlexGrid* result = m.grid("msfResult");
        QCOMPARE(GridDriver(result).column(kNameColumn), (QStringList{"Anna", "Clara"}));
        GridDriver(result).choose(1, kRankColumn, QStringLiteral("01"));
        QVERIFY(m.tab()->topNChanged());

        QTabBar* tabs = m.tabs();
        // Each branch leaves the Worksheet tab and comes back, except "same", which selects it
        // again without leaving. The checks after the branches are common to them.
        if (way == QLatin1String("search")) {
            m.clickTab(2);
            m.clickTab(3);
        } else if (way == QLatin1String("same")) {
            m.clickTab(3);
        } else if (way == QLatin1String("ctrl+tab")) {
            // The key is sent to the grid, which has to let Ctrl+Tab through to the tabs instead
            // of using it to move between cells. The return key goes to the tab bar, since the
            // grid is no longer in view.
            QTest::keyClick(result, Qt::Key_Tab, Qt::ControlModifier);
            QCOMPARE(tabs->currentIndex(), 4);
            // Qt reports Shift+Tab as Key_Backtab, so that is the key needed to step back from tab
            // 4 to tab 3.
            QTest::keyClick(tabs, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        } else if (way == QLatin1String("ctrl+pgdn")) {
            QTest::keyClick(result, Qt::Key_PageDown, Qt::ControlModifier);
            QCOMPARE(tabs->currentIndex(), 4);
            QTest::keyClick(tabs, Qt::Key_PageUp, Qt::ControlModifier);
        } else {
            QTest::keyClick(result, Qt::Key_PageUp, Qt::ControlModifier);
            QCOMPARE(tabs->currentIndex(), 2);
            QTest::keyClick(tabs, Qt::Key_PageDown, Qt::ControlModifier);
        }
        QCOMPARE(tabs->currentIndex(), 3);
        QCOMPARE(GridDriver(result).column(kRankColumn), (QStringList{"01", "--"}));
        QVERIFY(m.tab()->topNChanged());
        // Still unsaved, so Next still refuses.
        m.inst.prompter.expect(kSaveFirst, QStringLiteral("Top 3"), MessageIcon::Information);
        m.info->findChild<QPushButton*>(QStringLiteral("cmdNext"))->click();
        QVERIFY(!m.onStep2());
        m.inst.prompter.verifyDone();
    }

    void unsavedFullNamesSurviveATabClick() {
        MainWindow m;
        // The ranking is written before the first visit, so the click on the tab loads it and step
        // 2 gets a prefilled row for Anna.
        QVERIFY(m.inst.db->ExecuteSQL("insert into tbltopn(t10_id, t10_name, t10_orgid, t10_sex, t10_mid) "
                                      "values('01', 'Anna', 'Hebrew', 'G', 'grace')"));
        m.clickTab(3);
        m.info->findChild<QPushButton*>(QStringLiteral("cmdNext"))->click();
        QVERIFY(m.onStep2());
        GridDriver(m.grid("msfInitial")).type(1, kLastColumn, QStringLiteral("Lee"));
        QVERIFY(m.tab()->initialsChanged());
        // A click on the tab already shown, and then a trip to another tab, must keep both the
        // typed text and the step. A plain reload would go back to step 1.
        m.clickTab(3);
        QVERIFY(m.onStep2());
        QCOMPARE(GridDriver(m.grid("msfInitial")).rows(kFirstColumn), (QStringList{"Anna||Lee||AL", "||||"}));
        m.clickTab(0);
        m.clickTab(3);
        QVERIFY(m.onStep2());
        QCOMPARE(GridDriver(m.grid("msfInitial")).rows(kFirstColumn), (QStringList{"Anna||Lee||AL", "||||"}));
        QVERIFY(m.tab()->initialsChanged());
        // Saved, the next visit shows the stored state at step 1 again.
        m.inst.prompter.expect(QStringLiteral("Record saved!"), QStringLiteral("Tovin"), MessageIcon::Information);
        m.info->findChild<QPushButton*>(QStringLiteral("cmdSaveInitial"))->click();
        m.clickTab(3);
        QVERIFY(!m.onStep2());
        m.inst.prompter.verifyDone();
    }

    // Without unsaved edits the tab shows what the store holds, as it always did.
    void savedStateIsReloadedOnEveryVisit() {
        MainWindow m;
        m.clickTab(3);
        QCOMPARE(GridDriver(m.grid("msfResult")).column(kNameColumn), (QStringList{"Anna", "Clara"}));
        // The row is added behind the tab's back, with no message to it. Clicking the tab again is
        // enough to move Anna to the upper grid, because nothing unsaved stands in the way.
        QVERIFY(m.inst.db->ExecuteSQL("insert into tbltopn(t10_id, t10_name, t10_orgid, t10_sex, t10_mid) "
                                      "values('01', 'Anna', 'Hebrew', 'G', 'grace')"));
        m.clickTab(3);
        QCOMPARE(GridDriver(m.grid("msfPrevTopN")).column(kNameColumn), (QStringList{"Anna"}));
        QCOMPARE(GridDriver(m.grid("msfResult")).column(kNameColumn), (QStringList{"Clara"}));
        m.inst.prompter.verifyDone();
    }

    // A new shortlist saved on the Search tab meets unsaved ranks: the user decides.
    void shortlistSavedOverUnsavedRanks_data() {
        QTest::addColumn<bool>("reload");
        QTest::newRow("keep the ranks") << false;
        QTest::newRow("load the new shortlist") << true;
    }
    void shortlistSavedOverUnsavedRanks() {
        QFETCH(bool, reload);
        MainWindow m;
        m.clickTab(3);
        GridDriver(m.grid("msfResult")).choose(1, kRankColumn, QStringLiteral("01"));
        m.clickTab(2);
        auto* alphabet = m.info->findChild<QComboBox*>(QStringLiteral("cboAlphabet"));
        alphabet->setCurrentText(QStringLiteral("B"));
        m.info->findChild<QRadioButton*>(QStringLiteral("optList1(0)"))->setChecked(true);
        m.info->findChild<QPushButton*>(QStringLiteral("cmdList"))->click();
        // The list now holds the header and Bruno, the one name in the catalogue that begins with
        // B.
        QCOMPARE(m.grid("msSearchList")->rows(), 2);
        // Ticks Bruno through the Search tab's own method instead of a click in its grid. The rank
        // for Anna is still unsaved on the Worksheet tab at this point.
        m.info->searchTab()->UpdateSelectCounter(QStringLiteral("Bruno"), QStringLiteral("German"), QStringLiteral("B"),
                                                 QStringLiteral("Y"));
        // The two prompts are expected in this order: the save is reported first, and the question
        // about the unsaved ranks follows.
        m.inst.prompter
            .expect(QStringLiteral("Record selected saved!"), QStringLiteral("Tovin"), MessageIcon::Information)
            .expect(QStringLiteral("Record changed, load the new saved names and drop the worksheet changes you "
                                   "have not saved?"),
                    QStringLiteral("Tovin Names"), MessageIcon::Question,
                    reload ? MessageAnswer::Yes : MessageAnswer::No);
        m.info->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
        // Saving brings the user to the Worksheet tab whichever answer is given; the answer
        // decides only what the grids show.
        QCOMPARE(m.tabs()->currentIndex(), 3);
        QCOMPARE(m.inst.prompter.shown().last().defaultButton, MessageAnswer::No);
        if (reload) {
            // The reload merges Bruno into the sorted list and drops Anna's unsaved 01 along with
            // the changed flag.
            QCOMPARE(GridDriver(m.grid("msfResult")).column(kNameColumn), (QStringList{"Anna", "Bruno", "Clara"}));
            QCOMPARE(GridDriver(m.grid("msfResult")).column(kRankColumn), (QStringList{"--", "--", "--"}));
            QVERIFY(!m.tab()->topNChanged());
        } else {
            // Bruno is saved in the store but stays out of the grid, as the list and the ranks are
            // kept together. The changed flag remains set, so later visits leave the grids alone
            // too.
            QCOMPARE(GridDriver(m.grid("msfResult")).column(kNameColumn), (QStringList{"Anna", "Clara"}));
            QCOMPARE(GridDriver(m.grid("msfResult")).column(kRankColumn), (QStringList{"01", "--"}));
            QVERIFY(m.tab()->topNChanged());
        }
        m.inst.prompter.verifyDone();
    }

    // ---- the controls ----

    void controlsCarryTheirNamesCaptionsAndOrder() {
        Worksheet w(3);
        QCOMPARE(w.tab->objectName(), QStringLiteral("fraInfo(3)"));
        QCOMPARE(w.upper()->accessibleName(), QStringLiteral("Ranked names"));
        QCOMPARE(w.lower()->accessibleName(), QStringLiteral("Saved names"));
        QCOMPARE(w.initial()->accessibleName(), QStringLiteral("Full names"));
        const QList<std::pair<const char*, const char*>> captions{
            {"cmdSaveTopN", "&Save"},    {"cmdPrintTopN", "&Print Preview"},    {"cmdNext", "&Next >>"},
            {"cmdSaveInitial", "&Save"}, {"cmdPrintInitial", "&Print Preview"}, {"cmdBack", "<< &Back"}};
        for (const auto& [name, caption] : captions)
            QCOMPARE(w.button(name)->text(), QString::fromLatin1(caption));
        QCOMPARE(w.tab->findChild<QLabel*>(QStringLiteral("lblNote"))->text(),
                 QStringLiteral("Key in the Middle, Last and any other Initials that your tovin may have"));
        // Positions are compared in twips, the unit the controls were placed in, and not in
        // pixels.
        QCOMPARE(Twips::geometry(w.upper()), QRect(120, 600, 9945, 3120));
        QCOMPARE(Twips::geometry(w.lower()), QRect(105, 3750, 9975, 3705));
        QCOMPARE(Twips::geometry(w.button("cmdNext")), QRect(10125, 1515, 1335, 375));
        QCOMPARE(Twips::geometry(w.initial()), QRect(105, 840, 9900, 6720));
        QCOMPARE(Twips::geometry(w.button("cmdBack")), QRect(10080, 1815, 1335, 375));

        // The order in which Tab reaches the controls.
        QList<QWidget*> order;
        const QList<QWidget*> controls{
            w.upper(),           w.lower(),   w.button("cmdSaveTopN"),    w.button("cmdPrintTopN"),
            w.button("cmdNext"), w.initial(), w.button("cmdSaveInitial"), w.button("cmdPrintInitial"),
            w.button("cmdBack")};
        QWidget* next = w.upper();
        // The focus chain is a ring, so the walk ends on returning to its start; do-while is
        // needed because it also begins there. The chain holds other widgets too, such as the
        // Export and Compare buttons, and those not in the list are passed over.
        do {
            if (controls.contains(next) && !order.contains(next))
                order << next;
            next = next->nextInFocusChain();
        } while (next != w.upper());
        QCOMPARE(order, controls);
        // Being in the chain does not mean that Tab stops at a widget. The focus policy has to
        // allow it as well.
        for (QWidget* c : controls)
            QVERIFY(c->focusPolicy() & Qt::TabFocus);
    }

    // The tab fits its rows to their texts: a meaning that wraps makes its row taller.
    void rowsFitTheirText() {
        Worksheet w(3);
        w.shortlist(QStringLiteral("Al"));
        // Thirty characters repeated eight times give a 240-character meaning. Al sorts first as
        // row 1 with a one-letter meaning, so it serves as the height of an ordinary row.
        w.shortlist(QStringLiteral("Bo"), QStringLiteral("G"), QStringLiteral("English"),
                    QStringLiteral("a meaning long enough to wrap ").repeated(8));
        w.tab->Activate();
        QVERIFY(w.lower()->rowHeight(2) > w.lower()->rowHeight(1));
        w.inst.prompter.verifyDone();
    }

    void mnemonicsPressTheVisibleStepsButtons() {
        Worksheet w(3);
        w.ranked(QStringLiteral("01"), QStringLiteral("Anna"));
        w.tab->Activate();
        // Qt acts on a mnemonic only in the active window, so being visible is not enough here.
        w.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
        QTest::keyClick(w.window.get(), Qt::Key_N, Qt::AltModifier);
        // A mnemonic presses the button with a short animation before it clicks, so the result is
        // polled for instead of being read at once.
        QTRY_VERIFY(w.onStep2());
        QTest::keyClick(w.window.get(), Qt::Key_B, Qt::AltModifier);
        QTRY_VERIFY(w.onStep1());
        w.inst.prompter.expect(QStringLiteral("Top 3 record saved!"), QStringLiteral("Tovin"),
                               MessageIcon::Information);
        // Both steps have a button with the mnemonic S. The one on the hidden step must not take
        // part, or the key would be ambiguous and press neither: this press saves the ranking and
        // the next one the full names.
        QTest::keyClick(w.window.get(), Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY(w.onStep2());
        w.inst.prompter.expect(QStringLiteral("Record saved!"), QStringLiteral("Tovin"), MessageIcon::Information);
        QTest::keyClick(w.window.get(), Qt::Key_S, Qt::AltModifier);
        // Saving the full names changes no step on screen to wait for, so the stored rows
        // themselves are polled.
        QTRY_COMPARE(w.fullNames(), (QStringList{"Anna,,,,A"}));
        w.inst.prompter.verifyDone();
    }
};

// Supplies main with the application object that widgets need. The moc file has to be included
// below because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestWorksheetTab)
#include "tst_worksheettab.moc"
