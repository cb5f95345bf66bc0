// SPDX-License-Identifier: MIT
#include "ReportFixture.h"
#include "reports/ReportHtml.h"
#include "reports/ReportRows.h"
#include "reports/TempTopN.h"
#include "support/TestInstallation.h"

#include <QTest>

namespace {
// TEMPTOPN in table order, one "name|origin|sex|mid|select" line a row.
QStringList tempRows(TestInstallation& inst) {
    // In SQL a null in any joined column makes the whole line null, so the tests that read the
    // table this way save rows with every column filled.
    return inst.column("select name_desc || '|' || name_orgid || '|' || name_sex || '|' || name_mid || '|' || "
                       "name_select from TEMPTOPN");
}

// A null name is shown as a marker instead of being skipped, so that it fails a comparison visibly
// and the positions of the other names stay right.
QStringList names(const QList<TopNReportRow>& rows) {
    QStringList out;
    for (const TopNReportRow& r : rows)
        out << r.name.value_or(QStringLiteral("<null>"));
    return out;
}
} // namespace

// Each test creates its own TestInstallation, so no rows carry over from one to the next. The
// usual path is to add saved names and ranks, let FillTempTopN() write them to TEMPTOPN, and then
// look at the table itself or at what ReadReportRows() makes of it. The prompter records the
// messages, which lets the failure tests check them and their order.
class tst_temptopn : public QObject {
    Q_OBJECT
private slots:
    void noSavedNamesNoRanking();
    void savedNamesWithOneRanked();
    void rankedRowsKeepTheirBlanks();
    void apostropheNameIsRanked();
    void ranksInRankOrder();
    void fillReplacesTheLastReport();
    void failedDeleteStopsTheReport();
    void failedInsertKeepsTheOldRows();
    void initialRowsKeepNullApartFromEmpty();
};

// Having nothing saved counts as success: the fill returns true, the read gives two empty lists,
// and no message is shown.
void tst_temptopn::noSavedNamesNoRanking() {
    TestInstallation inst;
    QVERIFY(FillTempTopN(*inst.db, "10"));
    QVERIFY(tempRows(inst).isEmpty());
    const std::optional<ReportRows> rows = ReadReportRows(*inst.db, ReportType::TopN);
    QVERIFY(rows);
    QVERIFY(rows->ranked.isEmpty());
    QVERIFY(rows->saved.isEmpty());
    QVERIFY(inst.prompter.shown().isEmpty());
}

void tst_temptopn::savedNamesWithOneRanked() {
    TestInstallation inst;
    // Read in table order: C first, so that the running numbers follow the reading, not the name.
    AddSaved(*inst.db, "Cy", "Greek", "B", "lord");
    AddSaved(*inst.db, "Bea", "Latin", "G", "blessed");
    AddSaved(*inst.db, "Abe", "Hebrew", "B", "father");
    AddRank(*inst.db, "01", "Bea", "Latin", "G", "blessed");
    QVERIFY(FillTempTopN(*inst.db, "10"));
    // A name with a rank takes that rank and the mark T. The others take the mark Y and a running
    // number that counts only them, so Cy is 1 and Abe is 2, with Bea between them using up no
    // number.
    QCOMPARE(tempRows(inst), (QStringList{"Cy|Greek|B|1|Y", "Bea|Latin|G|01|T", "Abe|Hebrew|B|2|Y"}));

    const std::optional<ReportRows> rows = ReadReportRows(*inst.db, ReportType::TopN);
    QVERIFY(rows);
    QCOMPARE(names(rows->ranked), QStringList{"Bea"});
    // Saved names come back sorted by name and not by their stored number: Abe, stored as 2,
    // stands before Cy, stored as 1.
    QCOMPARE(names(rows->saved), (QStringList{"Abe", "Cy"}));
    QCOMPARE(*rows->saved.at(0).meaning, QString("father"));
    QCOMPARE(*rows->saved.at(1).origin, QString("Greek"));
    QCOMPARE(*rows->ranked.at(0).meaning, QString("blessed"));

    const QString page = BuildReportHtml(ReportType::TopN, "file:///x", "10", *rows);
    QVERIFY(page.contains("<tr><td>1</td><td>Bea</td><td>Latin</td><td>G</td><td>blessed</td></tr></table>"));
    // The page numbers the rows as it writes them, so Abe is shown as 1 although the table holds 2
    // for him.
    QVERIFY(page.contains("<tr><td>1</td><td>Abe</td><td>Hebrew</td><td>B</td><td>father</td></tr>"
                          "<tr><td>2</td><td>Cy</td><td>Greek</td><td>B</td><td>lord</td></tr></table></center>"));
}

void tst_temptopn::rankedRowsKeepTheirBlanks() {
    TestInstallation inst;
    // The lookup compares trimmed values; a ranked row keeps the saved values as they stand.
    AddSaved(*inst.db, "Bea ", "Latin", "G", "blessed");
    AddSaved(*inst.db, " Cy", "Greek ", "B", "lord");
    AddRank(*inst.db, "02", "Bea", "Latin", "G", "blessed");
    QVERIFY(FillTempTopN(*inst.db, "10"));
    // "Bea " finds the rank of "Bea" and keeps its closing blank. Cy and Greek have no rank and
    // are stored without their blanks.
    QCOMPARE(tempRows(inst), (QStringList{"Bea |Latin|G|02|T", "Cy|Greek|B|1|Y"}));
}

// An apostrophe ends a text literal in SQL, so a name put into a statement unchanged would break
// it. One name with a rank and one without take the fill through both of its cases.
void tst_temptopn::apostropheNameIsRanked() {
    TestInstallation inst;
    AddSaved(*inst.db, "O'Neil", "Irish", "B", "champion's");
    AddSaved(*inst.db, "D'Arcy", "French", "B", "dark");
    AddRank(*inst.db, "01", "O'Neil", "Irish", "B", "champion's");
    QVERIFY(FillTempTopN(*inst.db, "10"));
    QCOMPARE(tempRows(inst), (QStringList{"O'Neil|Irish|B|01|T", "D'Arcy|French|B|1|Y"}));
    QVERIFY(inst.prompter.shown().isEmpty());
}

// FillTempTopN() is not called, yet the ranked names come back, so reading them does not depend on
// a fill. The ranks are added as 03 and then 01, to show that the order comes from the rank and
// not from the table.
void tst_temptopn::ranksInRankOrder() {
    TestInstallation inst;
    AddRank(*inst.db, "03", "Cy", "Greek", "B", "lord");
    AddRank(*inst.db, "01", "Abe", "Hebrew", "B", "father");
    const std::optional<ReportRows> rows = ReadReportRows(*inst.db, ReportType::TopN);
    QVERIFY(rows);
    QCOMPARE(names(rows->ranked), (QStringList{"Abe", "Cy"}));
    const QString page = BuildReportHtml(ReportType::TopN, "file:///x", "10", *rows);
    QVERIFY(page.contains("<tr><td>1</td><td>Abe</td><td>Hebrew</td><td>B</td><td>father</td></tr>"
                          "<tr><td>2</td><td>Cy</td><td>Greek</td><td>B</td><td>lord</td></tr></table><br>"));
    // The stored rank only decides the order. The page counts 1, 2, and the gap between 01 and 03
    // is not visible.
    QVERIFY(!page.contains("<td>03</td>"));
}

// The second fill has to clear the rows of the first. Abe is no longer saved by then, so only Bea
// may remain, numbered from 1 again.
void tst_temptopn::fillReplacesTheLastReport() {
    TestInstallation inst;
    AddSaved(*inst.db, "Abe", "Hebrew", "B", "father");
    QVERIFY(FillTempTopN(*inst.db, "10"));
    QVERIFY(inst.db->ExecuteSQL("delete from tblresult"));
    AddSaved(*inst.db, "Bea", "Latin", "G", "blessed");
    QVERIFY(FillTempTopN(*inst.db, "10"));
    QCOMPARE(tempRows(inst), QStringList{"Bea|Latin|G|1|Y"});
}

void tst_temptopn::failedDeleteStopsTheReport() {
    TestInstallation inst;
    AddSaved(*inst.db, "Abe", "Hebrew", "B", "father");
    QVERIFY(inst.db->ExecuteSQL("drop table TEMPTOPN"));
    // Two messages are expected in this order. The first is the database's own, whose wording is
    // left open here and only checked for the table name below; the second belongs to the report
    // and carries the count that was passed in.
    inst.prompter.expectAny().expect("Failed to print top 7 report!", "Error", MessageIcon::Critical);
    QVERIFY(!FillTempTopN(*inst.db, "7"));
    QVERIFY(inst.prompter.allSeen());
    QVERIFY(inst.prompter.shown().at(0).text.contains("TEMPTOPN", Qt::CaseInsensitive));
}

void tst_temptopn::failedInsertKeepsTheOldRows() {
    TestInstallation inst;
    AddSaved(*inst.db, "Abe", "Hebrew", "B", "father");
    // A fill that succeeds first leaves the row that must survive the failing one.
    QVERIFY(FillTempTopN(*inst.db, "10"));
    AddSaved(*inst.db, "Bad", "Latin", "G", "refused");
    // The trigger refuses only "Bad", which was saved after Abe, so the second fill fails once the
    // old rows are deleted and Abe is written again. In SQLite raise(abort) takes back just the
    // refused insert, so the earlier steps are undone only if the fill rolls back as a whole.
    QVERIFY(inst.db->ExecuteSQL("create trigger refuse before insert on TEMPTOPN when new.name_desc = 'Bad' "
                                "begin select raise(abort, 'refused row'); end"));
    inst.prompter.expect("refused row", "Error", MessageIcon::Critical)
        .expect("Failed to print top 10 report!", "Error", MessageIcon::Critical);
    QVERIFY(!FillTempTopN(*inst.db, "10"));
    QVERIFY(inst.prompter.allSeen());
    // The fill was undone: the last report's rows are still there, nothing half-written.
    QCOMPARE(tempRows(inst), QStringList{"Abe|Hebrew|B|1|Y"});
}

void tst_temptopn::initialRowsKeepNullApartFromEmpty() {
    TestInstallation inst;
    AddInitial(*inst.db, {"Anna", "Marie", "Smith", std::nullopt, "AMS"});
    AddInitial(*inst.db, {"Ben", "", "Lee", "", "BL"});
    AddInitial(*inst.db, {"Cy", "<i>", "Ray", "Q<", "C<RQ<"});
    const std::optional<ReportRows> rows = ReadReportRows(*inst.db, ReportType::Initial);
    QVERIFY(rows);
    QCOMPARE(rows->initial.size(), 3);
    QVERIFY(!rows->initial.at(0).other.has_value());
    // An empty text must come back as a value that is present; a null would not compare equal to
    // it. The page relies on this difference, writing "&nbsp;" for Anna's null and an empty cell
    // for Ben's empty text.
    QCOMPARE(rows->initial.at(1).other, ReportValue(QString("")));
    const QString page = BuildReportHtml(ReportType::Initial, "file:///x", "10", *rows);
    QVERIFY(page.contains("<tr><td>1</td><td>Anna</td><td>Marie</td><td>Smith</td><td>&nbsp;</td><td>AMS</td></tr>"));
    QVERIFY(page.contains("<tr><td>2</td><td>Ben</td><td></td><td>Lee</td><td></td><td>BL</td></tr>"));
    QVERIFY(page.contains("<td>&lt;i&gt;</td><td>Ray</td><td>Q&lt;</td><td>C&lt;RQ&lt;</td>"));
}

// Creates a QCoreApplication but no GUI, so the tests run without a display.
QTEST_GUILESS_MAIN(tst_temptopn)
#include "tst_temptopn.moc"
