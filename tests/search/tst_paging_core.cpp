// SPDX-License-Identifier: MIT
#include "catalog/SearchColumns.h"
#include "data/Rowset.h"
#include "search/KeysetPredicate.h"
#include "search/NameFilter.h"
#include "search/PageQueries.h"
#include "search/PagingEngine.h"
#include "support/QueryPlan.h"
#include "support/TestInstallation.h"

#include <QTest>

// Checks the paging of a name catalogue in pages of 100 rows, first by the text of the queries and
// then by running them on small test databases. A fixture of names goes into a TestInstallation, a
// Browser counts the matches, loads page 1 and starts the engine, and the moves that follow are
// compared with all(), one ordered read of the whole result. A browse must start before any move
// can succeed, and since all() reads the store as it stands, rows ticked in between show up in it.
// The later tests read SQLite's query plans and step counts, to show that a page deep in a result
// costs about what an early one does. The two declarations here let filters and catalogue rows be
// columns of the data tables.
Q_DECLARE_METATYPE(Sql)
Q_DECLARE_METATYPE(CatalogName)

namespace {
// Starts with "and", so it can only follow a condition that has already opened the where clause.
// The trailing blank matters, because filters and order clauses are joined on as plain text.
const Sql kJoins = Sql("and name_mid = meaning_id ") + "and name_orgid = org_id ";
// The same joins as a complete where clause. Without both conditions the three tables in the from
// list would multiply into every combination of name, meaning and origin.
const Sql kAllNames = Sql("where name_mid = meaning_id ") + "and name_orgid = org_id ";

// Search mode: everything empty, "Both".
Sql searchAll() {
    return kAllNames;
}
// Search mode: a gender, the rest empty.
Sql searchSex(const QString& sex) {
    // The value goes in through Sql::value and not as text, so it is bound as a parameter;
    // rendered() is what shows it in quotes.
    return Sql("where name_sex = ") + Sql::value(sex) + " " + kJoins;
}
// Search mode with "Selected" ticked.
Sql searchSelected() {
    return kAllNames + "and name_select = " + Sql::value(QStringLiteral("Y")) + " ";
}
// List mode by name with a letter and a gender ("" for "Both").
Sql listByName(const QString& letter, const QString& sex = {}) {
    // The first number picks the column the letter applies to, here name_fold. The gender becomes
    // an index: "B" gives 0, "G" gives 1 and everything else, the default empty string included,
    // gives 2 for both.
    return NameFilter::ListFilter({0, sex == QLatin1String("B") ? 0 : sex == QLatin1String("G") ? 1 : 2, letter});
}
// Search mode: an origin, the rest empty.
Sql searchOrigin(const QString& origin) {
    // 2 stands for both genders, as in ListFilter. Only the origin narrows the result; where a
    // test wants no limit by origin it passes "All".
    return NameFilter::SearchFilter({2, 0, QString(), origin, QString(), false});
}
Sql listByMeaning(const QString& letter) {
    // Index 1 applies the letter to meaning_fold.
    return NameFilter::ListFilter({1, 2, letter});
}
Sql listByOrigin(const QString& letter) {
    // Index 2 applies the letter to org_fold.
    return NameFilter::ListFilter({2, 2, letter});
}

// Makes count rows numbered from 1. The number is padded to three digits so that text order equals
// number order: A002 comes before A010, where A2 would come after A10. This holds up to 999, and
// it lets a test say that row 101 is A101. Meanings repeat every five rows and the origin is the
// same throughout, so neither is unique.
QList<CatalogName> names(const QString& prefix, int count, const QString& sex = QStringLiteral("B")) {
    QList<CatalogName> out;
    for (int i = 1; i <= count; ++i)
        out.append({prefix + QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), sex, QStringLiteral("English"),
                    QStringLiteral("meaning %1").arg(i % 5)});
    return out;
}

// A browse as the Search tab runs it: count, page 1 through the first-page query, then the engine.
struct Browser {
    // The engine's callback captures this and reads filter each time it is called, so a test can
    // assign a new filter and the callback returns it from then on. For the same reason the
    // Browser has to stay at its address as long as the engine is in use.
    explicit Browser(TestInstallation& installation, Sql where = kAllNames, BrowseMode browseMode = BrowseMode::Search)
        : inst(installation), filter(std::move(where)), mode(browseMode),
          engine(*inst.db, [this](BrowseMode) { return filter; }) {}

    // Puts the same filter over the same three tables as the page query, so that the count and the
    // pages describe one result. The engine takes its page count and remainder from this number.
    int count() {
        return inst.db->GetFieldValue(Sql("select count(*) from tblmaster, tblmeaning, tblorg ") + filter).toInt();
    }
    // Counts first and loads second, because StartBrowse needs both numbers and rows. A first page
    // without rows takes the separate empty start. Calling it again begins a new browse at page 1,
    // which some tests use to reach the last page by another way.
    void browse() {
        const int matches = count();
        const Page first = engine.LoadPage(PageQueryHead() + filter, 1, false);
        if (first.isEmpty())
            engine.StartEmptyBrowse(mode);
        else
            engine.StartBrowse(mode, matches, first);
    }
    // Every row of the result in sort-key order, numbered from 1.
    Page all() {
        // Reads without "top 100" and numbers on past the first page, so row 101 is numbered "101"
        // here just as on the engine's page 2. That is why a plain slice of this result can be
        // compared with a page.
        std::optional<Rowset> rs =
            inst.db->OpenRecordset(Sql("select name_first, name_desc, name_sex, org_desc, meaning_name, name_select ") +
                                   "from tblmaster, tblmeaning, tblorg " + filter + AscendingOrder());
        // A query that fails gives an empty page; the tests that also check the size of all()
        // catch that case.
        return rs ? PageFromRowset(*rs, 1) : Page();
    }
    // Rows left in the table through which the last page is built. Tests expect 0 after each move
    // to the last page, since leftovers would be read back as part of the next one.
    int tempRows() { return inst.value(QStringLiteral("select count(*) from tbltemp")).toInt(); }

    // Held by reference, so the installation must be declared before the Browser and outlive it.
    TestInstallation& inst;
    Sql filter;
    BrowseMode mode;
    // Declared last because members are initialised in the order of declaration: the database
    // reference and the filter have to exist before the engine is built from them.
    PagingEngine engine;
};

// mid() stops at the end of the list, so asking for 100 rows from 200 out of 250 yields the 50
// that exist. Callers can pass the full page size for the last page too.
Page slice(const Page& rows, int from, int count) {
    return rows.mid(from, count);
}

// The rows numbered as page pageNo.
Page renumbered(Page rows, int pageNo) {
    // Needed when a result has shrunk since it was counted: the rows then sit on a page whose
    // number no longer follows from their place in all(). For page 3 the first row becomes 201.
    for (int i = 0; i < rows.size(); ++i)
        rows[i].number = RowNumber(pageNo, i + 1);
    return rows;
}

QStringList numbers(const Page& page) {
    QStringList out;
    for (const PageRow& r : page)
        out << r.number;
    return out;
}

// Both ends are included: sequence(101, 200) gives 100 numbers.
QStringList sequence(int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QString::number(i);
    return out;
}

// An empty where text ticks every name. QVERIFY leaves the function it stands in, so a failure
// here is recorded and ends the helper, while the calling test goes on to its next line.
void tick(TestInstallation& inst, const QString& where) {
    QVERIFY(inst.db->ExecuteSQL(Sql(QStringLiteral("update tblmaster set name_select = 'Y' ") + where)));
}

// Goes through runScript because one text may hold several statements, such as a drop followed by
// a create. The result is returned so that the caller can verify it in its own body.
bool exec(TestInstallation& inst, const char* sql) {
    return inst.db->runScript(sql);
}
} // namespace

// Qt Test runs the private slots in the order declared here. A slot whose name ends in _data is
// not a test itself: it fills the table for the slot without that ending, which then runs once for
// each row. The class lives in a source file, so the moc output has to be included at the bottom.
class tst_paging_core : public QObject {
    Q_OBJECT
private slots:
    void predicateTexts_data();
    void predicateTexts();
    void pageQueryTexts();
    void lastPageTexts();
    void seekableListFilter_data();
    void seekableListFilter();
    void denseResult_data();
    void denseResult();
    void pageArithmetic_data();
    void pageArithmetic();
    void anchorAndRows();
    void descendingPageTurnsAround();

    void exactlyOnePage();
    void lastPageHoldsRow101();
    void twoHundredLastThenBack();
    void backFromLastMatchesForward();
    void walkVisitsEveryRowOnce_data();
    void walkVisitsEveryRowOnce();
    void boundaryBetweenTwoRows_data();
    void boundaryBetweenTwoRows();
    void lastLetterPages_data();
    void lastLetterPages();
    void storedBlanksOnTheBoundary_data();
    void storedBlanksOnTheBoundary();
    void emptyBrowse();
    void beforeFirstBrowse();
    void emptyBoundaryNameDoesNothing();
    void changedCriteriaBeforeNext();
    void lastFromFirstOfTwo();
    void selectedSearchLastPage();
    void marksTravelWithThePage();
    void tempTableEmptiedOnFailure_data();
    void tempTableEmptiedOnFailure();
    void emptyLandingStaysConsistent();

    void pageQueriesSeek_data();
    void pageQueriesSeek();
    void firstPageReadLikeTheNext();
    void figureFilterPlans_data();
    void figureFilterPlans();
    void popularPagesSeek_data();
    void popularPagesSeek();
    void countsOfTheTicksAreNeverKept();
};

void tst_paging_core::predicateTexts_data() {
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QString>("expected");
    // The branches go down the sort key: a greater fold, then a greater name within the same fold,
    // then gender, origin and meaning, each with the fields before it equal. From the third branch
    // on name_desc alone is compared, because equal names have equal folds.
    QTest::newRow("forward") << true
                             << " and ((name_fold > 'o''neil')  or (name_fold = 'o''neil' and name_desc > 'O''Neil')  "
                                "or (name_desc = 'O''Neil' and name_sex > 'B')  "
                                "or (name_desc = 'O''Neil' and name_sex = 'B' and org_desc > 'N''Ko')  "
                                "or (name_desc = 'O''Neil' and name_sex = 'B' and org_desc = 'N''Ko' and "
                                "meaning_name > 'king''s son')) ";
    // The mirror image, with "<" in place of ">". Both forms are strict, so the row that gave the
    // anchor appears on neither neighbouring page.
    QTest::newRow("backward") << false
                              << " and ((name_fold < 'o''neil')  or (name_fold = 'o''neil' and name_desc < 'O''Neil')  "
                                 "or (name_desc = 'O''Neil' and name_sex < 'B')  "
                                 "or (name_desc = 'O''Neil' and name_sex = 'B' and org_desc < 'N''Ko')  "
                                 "or (name_desc = 'O''Neil' and name_sex = 'B' and org_desc = 'N''Ko' and "
                                 "meaning_name < 'king''s son')) ";
}

void tst_paging_core::predicateTexts() {
    QFETCH(bool, forward);
    QFETCH(QString, expected);
    // Three of the four values hold an apostrophe, so a value pasted into the text without quoting
    // would break the statement.
    const PageAnchor a{QStringLiteral("O'Neil"), QStringLiteral("B"), QStringLiteral("N'Ko"),
                       QStringLiteral("king's son")};
    const Sql p = forward ? ForwardKeysetPredicate(a) : BackwardKeysetPredicate(a);
    QCOMPARE(p.rendered(), expected);
    // The values are bound, never spliced: the text holds only placeholders.
    QVERIFY(!p.text().contains(QLatin1String("Neil")));
    // One value for each placeholder, repeated where a branch repeats a field: 1 for the first
    // branch, then 2, 2, 3 and 4, which makes 12.
    QCOMPARE(p.values().size(), 12);
    // The anchor has no field for the fold. It is worked out from the name, so "O'Neil" is bound
    // as "o'neil" first, and as written in the branches on name_desc.
    QCOMPARE(p.values().first(), QStringLiteral("o'neil"));
}

void tst_paging_core::pageQueryTexts() {
    const PageAnchor a{QStringLiteral("Ann"), QStringLiteral("G"), QStringLiteral("Latin"), QStringLiteral("grace")};
    const QString head = QStringLiteral("select top 100 name_first, name_desc, name_sex, org_desc, meaning_name, "
                                        "name_select from tblmaster, tblmeaning, tblorg ");
    QCOMPARE(PageQueryHead().rendered(), head);
    // The bound on name_fold adds no condition that the predicate doesn't already imply, but it is
    // one plain range that an index can seek, which a chain of "or" is not. It must be ">=",
    // because rows with the anchor's own fold may still follow it, such as the girl's row after
    // the boy's. The order clause is not part of the text; callers append it.
    QCOMPARE(NextPageQuery(kAllNames, a).rendered(), head + "where name_mid = meaning_id and name_orgid = org_id " +
                                                         " and name_fold >= 'ann' " +
                                                         ForwardKeysetPredicate(a).rendered());
    // For the page before, the bound turns to "<=" and the predicate to its backward form. Callers
    // append the descending order, since "top 100" in ascending order would give the start of the
    // result and not the rows next to the anchor.
    QCOMPARE(PreviousPageQuery(kAllNames, a).rendered(), head + "where name_mid = meaning_id and name_orgid = org_id " +
                                                             " and name_fold <= 'ann' " +
                                                             BackwardKeysetPredicate(a).rendered());
    QCOMPARE(AscendingOrder().rendered(),
             QStringLiteral("order by name_fold, name_desc, name_sex, org_desc, meaning_name "));
    // Every column is reversed, not just the first. Otherwise rows with equal names would come
    // back in an order that is not the exact reverse of the forward one, and pages read backwards
    // would differ.
    QCOMPARE(
        DescendingOrder().rendered(),
        QStringLiteral("order by name_fold desc, name_desc desc, name_sex desc, org_desc desc, meaning_name desc "));
}

void tst_paging_core::lastPageTexts() {
    // The last page is found from the end: the first 50 rows in descending order are the last 50
    // of the result. The temporary table keeps the ids of origin and meaning, not their texts, and
    // takes name_fold along because the read-back sorts by it.
    QCOMPARE(LastPageInsert(kAllNames, 50).rendered(),
             QStringLiteral("INSERT INTO tbltemp select top 50 name_desc, name_orgid, name_sex, name_mid, name_first, "
                            "name_select, name_fold from tblmaster, tblmeaning, tblorg where name_mid = meaning_id and "
                            "name_orgid = org_id order by name_fold desc, name_desc desc, name_sex desc, "
                            "org_desc desc, meaning_name desc "));
    // Joins meanings and origins again through the stored ids and sorts ascending, which puts the
    // rows back in display order. The filter isn't repeated, as the insert has already applied it.
    QCOMPARE(LastPageReadBack().rendered(),
             QStringLiteral("select name_first, name_desc, name_sex, org_desc, meaning_name, name_select from tbltemp, "
                            "tblmeaning, tblorg where name_mid = meaning_id and name_orgid = org_id order by "
                            "name_fold, name_desc, name_sex, org_desc, meaning_name "));
    QCOMPARE(EmptyTempTable().rendered(), QStringLiteral("delete from tbltemp "));
}

void tst_paging_core::seekableListFilter_data() {
    QTest::addColumn<Sql>("filter");
    QTest::addColumn<bool>("listMode");
    QTest::addColumn<bool>("dense");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("range");
    const QString joins = QStringLiteral("and name_mid = meaning_id and name_orgid = org_id ");
    // The letter is folded to lower case and also given as a range that ends before the next
    // character, so "A" reads from 'a' up to but not including 'b'. The like condition stays in
    // the filter.
    QTest::newRow("by name, boy") << listByName(QStringLiteral("A"), QStringLiteral("B")) << true << true
                                  << "where name_fold like 'a%' and name_sex = 'B' " + joins
                                  << " and name_fold >= 'a' and name_fold < 'b' ";
    // The character after "z" is "{", so the last letter needs no special case. The result is
    // marked as small here, yet the filter on a name stays the same.
    QTest::newRow("by name z, both, few")
        << listByName(QStringLiteral("z")) << true << false << "where name_fold like 'z%' " + joins
        << " and name_fold >= 'z' and name_fold < '{' ";
    // An accent is dropped by the fold: "Á" searches and ranges as 'a'.
    QTest::newRow("by name with an accent")
        << listByName(QStringLiteral("Á")) << true << true << "where name_fold like 'a%' " + joins
        << " and name_fold >= 'a' and name_fold < 'b' ";
    // The plus sign before a column keeps SQLite from using an index for that condition. With many
    // matches it is cheaper to walk the names in sort order and test each than to collect all
    // matches by letter and sort them.
    QTest::newRow("by meaning, many") << listByMeaning(QStringLiteral("A")) << true << true
                                      << "where +meaning_fold like 'a%' " + joins << QString();
    // With few matches the column is left bare and a range is added, so that the index on the
    // letter can find the rows directly. Walking along the names would pass over many rows to fill
    // one page.
    QTest::newRow("by meaning, few") << listByMeaning(QStringLiteral("Q")) << true << false
                                     << "where meaning_fold like 'q%' and meaning_fold >= 'q' and meaning_fold < 'r' " +
                                            joins
                                     << QString();
    QTest::newRow("by origin, many") << listByOrigin(QStringLiteral("E")) << true << true
                                     << "where +org_fold like 'e%' " + joins << QString();
    QTest::newRow("by origin, few") << listByOrigin(QStringLiteral("X")) << true << false
                                    << "where org_fold like 'x%' and org_fold >= 'x' and org_fold < 'y' " + joins
                                    << QString();
    // Only the last character is raised, 'ab' to 'ac', so the range covers just the names that
    // start with both letters.
    QTest::newRow("a longer start") << listByName(QStringLiteral("Ab")) << true << true
                                    << "where name_fold like 'ab%' " + joins
                                    << " and name_fold >= 'ab' and name_fold < 'ac' ";
    // In a like pattern "_" matches any character, so only the part before it is fixed. The range
    // comes from 'a' alone; one built on 'a_b' would cut off names that the pattern accepts.
    QTest::newRow("start before a wildcard")
        << listByName(QStringLiteral("A_b")) << true << true << "where name_fold like 'a_b%' " + joins
        << " and name_fold >= 'a' and name_fold < 'b' ";
    // Nothing is fixed before the wildcard, so there is no range and the filter stays as it was.
    QTest::newRow("a wildcard first") << listByName(QStringLiteral("%b")) << true << true
                                      << listByName(QStringLiteral("%b")).rendered() << QString();
    // A character that is not a letter leaves a meaning filter unchanged, even with the result
    // marked as dense.
    QTest::newRow("not a letter") << listByMeaning(QStringLiteral("'")) << true << true
                                  << listByMeaning(QStringLiteral("'")).rendered() << QString();
    // The start of a name gives a range outside list mode too: 'ann' runs up to 'ano'.
    QTest::newRow("search mode") << NameFilter::SearchFilter({2, 1, QStringLiteral("Ann"), QStringLiteral("All"), {}})
                                 << false << true << "where name_fold like 'ann%' " + joins
                                 << " and name_fold >= 'ann' and name_fold < 'ano' ";
    // A search by origin is no start of a name, so it is passed through untouched and without a
    // range.
    QTest::newRow("search by origin") << searchOrigin(QStringLiteral("Latin")) << false << true
                                      << searchOrigin(QStringLiteral("Latin")).rendered() << QString();
}

// Checks the two parts of the page filter apart and then their places in the whole query. Only
// text is compared, so the anchor "Ann" needn't fit the letter of the filter.
void tst_paging_core::seekableListFilter() {
    QFETCH(Sql, filter);
    QFETCH(bool, listMode);
    QFETCH(bool, dense);
    QFETCH(QString, expected);
    QFETCH(QString, range);
    const PageFilter f = PageFilterFor(filter, listMode, dense);
    QCOMPARE(f.filter.rendered(), expected);
    QCOMPARE(f.letterRange.rendered(), range);
    // The range stands right after the anchor's seek bound, before the keyset predicate.
    const PageAnchor a{QStringLiteral("Ann"), QStringLiteral("G"), QStringLiteral("Latin"), QStringLiteral("x")};
    QCOMPARE(NextPageQuery(f, a).rendered(), PageQueryHead().rendered() + expected + " and name_fold >= 'ann' " +
                                                 range + ForwardKeysetPredicate(a).rendered());
}

void tst_paging_core::denseResult_data() {
    QTest::addColumn<int>("matches");
    QTest::addColumn<int>("catalogue");
    QTest::addColumn<bool>("dense");
    QTest::newRow("all of it") << 150000 << 150000 << true;
    QTest::newRow("a common letter") << 25000 << 150000 << true;
    // These two rows pin the break to a single match. 3873 squared is 15,000,129, just past 100
    // times 150000, while 3872 squared is 14,992,384, just short of it.
    QTest::newRow("at the break") << 3873 << 150000 << true;
    QTest::newRow("just below") << 3872 << 150000 << false;
    QTest::newRow("a rare letter") << 259 << 150000 << false;
    // The square of a million does not fit a 32-bit int, so this row would show an overflow if the
    // product were taken in that type.
    QTest::newRow("a million rows") << 1000000 << 1000000 << true;
}

void tst_paging_core::denseResult() {
    QFETCH(int, matches);
    QFETCH(int, catalogue);
    QFETCH(bool, dense);
    QCOMPARE(IsDenseResult(matches, catalogue), dense);
}

void tst_paging_core::pageArithmetic_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("remainder");
    QTest::addColumn<int>("lastRows");
    QTest::newRow("1") << 1 << 1 << 1 << 1;
    QTest::newRow("99") << 99 << 1 << 99 << 99;
    // A full last page has remainder 0, not 100, and LastPageRows turns that 0 back into 100.
    // Reading the remainder as a row count would ask for no rows at all.
    QTest::newRow("100") << 100 << 1 << 0 << 100;
    QTest::newRow("101") << 101 << 2 << 1 << 1;
    QTest::newRow("200") << 200 << 2 << 0 << 100;
    QTest::newRow("250") << 250 << 3 << 50 << 50;
    QTest::newRow("200000") << 200000 << 2000 << 0 << 100;
    // One row past a full page opens a page of its own: 1000001 rows make 10001 pages, the last
    // with one row.
    QTest::newRow("1000001") << 1000001 << 10001 << 1 << 1;
}

void tst_paging_core::pageArithmetic() {
    QFETCH(int, count);
    QFETCH(int, pages);
    QFETCH(int, remainder);
    QFETCH(int, lastRows);
    QCOMPARE(PageCountFor(count), pages);
    QCOMPARE(RemainderFor(count), remainder);
    QCOMPARE(LastPageRows(RemainderFor(count)), lastRows);
}

void tst_paging_core::anchorAndRows() {
    // Blanks around the values must reach the anchor unchanged. The predicate compares with the
    // stored text, and a trimmed value would not equal it, so the next page could repeat or skip
    // rows.
    const PageRow row{"7", "A", "  O'Neil ", " B", "Irish  ", " king's son ", ""};
    const PageAnchor a = AnchorOf(row);
    QCOMPARE(a.name, QStringLiteral("  O'Neil "));
    QCOMPARE(a.sex, QStringLiteral(" B"));
    QCOMPARE(a.origin, QStringLiteral("Irish  "));
    QCOMPARE(a.meaning, QStringLiteral(" king's son "));
    // Only "Y" gives the mark; "N" and an empty value both show as nothing.
    QCOMPARE(SelectText(QStringLiteral("Y")), QStringLiteral("_"));
    QCOMPARE(SelectText(QStringLiteral("N")), QString());
    QCOMPARE(SelectText(QString()), QString());
    // The page number counts from 1, and so does the row within the page: (3 - 1) * 100 + 1 is
    // 201.
    QCOMPARE(RowNumber(3, 1), QStringLiteral("201"));
    QCOMPARE(RowNumber(2000, 100), QStringLiteral("200000"));
}

void tst_paging_core::descendingPageTurnsAround() {
    Page desc;
    // Builds the rows as a backward query delivers them, N3 first, with numbers that count from
    // the wrong end. Only N2 is marked, so the test can see whether the mark stays with its row.
    for (int i = 3; i >= 1; --i)
        desc.append({QString::number(4 - i), "N", QStringLiteral("N%1").arg(i), "B", "o", "m", i == 2 ? "_" : ""});
    // The rows are reversed and numbered anew for the page given: page 4 starts at (4 - 1) * 100 +
    // 1, which is 301. The numbers they came with are dropped.
    const Page asc = TransferPrevDescToAsc(desc, 4);
    QCOMPARE(numbers(asc), (QStringList{"301", "302", "303"}));
    QCOMPARE(asc.at(0).name, QStringLiteral("N1"));
    QCOMPARE(asc.at(2).name, QStringLiteral("N3"));
    QCOMPARE(asc.at(1).select, QStringLiteral("_"));
    QCOMPARE(asc.at(0).select, QString());
}

// With exactly 100 rows there must be no second page. Both moves return false and leave page and
// number alone, and both buffers are empty.
void tst_paging_core::exactlyOnePage() {
    TestInstallation inst(names(QStringLiteral("A"), 100));
    QVERIFY(inst.ok());
    Browser b(inst);
    b.browse();
    QCOMPARE(b.engine.pageNumber(), 1);
    QCOMPARE(b.engine.pageCount(), 1);
    QCOMPARE(b.engine.remainder(), 0);
    QCOMPARE(b.engine.current().size(), 100);
    QVERIFY(b.engine.nextBuffer().isEmpty());
    QVERIFY(b.engine.previousBuffer().isEmpty());
    QVERIFY(!b.engine.MoveNext());
    QVERIFY(!b.engine.MovePrevious());
    QCOMPARE(b.engine.pageNumber(), 1);
    QCOMPARE(b.engine.current(), b.all());
}

void tst_paging_core::lastPageHoldsRow101() {
    TestInstallation inst(names(QStringLiteral("A"), 101));
    Browser b(inst);
    b.browse();
    QCOMPARE(b.engine.pageCount(), 2);
    QCOMPARE(b.engine.remainder(), 1);
    // The page after the shown one is already in the buffer once the browse has started, before
    // any move.
    QCOMPARE(numbers(b.engine.nextBuffer()), QStringList{"101"});
    // Goes through the temporary table with a remainder of 1, so a single row is taken from the
    // end of the order.
    b.engine.MoveLast();
    QCOMPARE(b.engine.pageNumber(), 2);
    QCOMPARE(b.engine.current(), slice(b.all(), 100, 1));
    QCOMPARE(b.engine.current().first().number, QStringLiteral("101"));
    QCOMPARE(b.engine.current().first().name, QStringLiteral("A101"));
    QCOMPARE(b.tempRows(), 0);
}

// Two full pages, so the remainder is 0 and the last page has to hold 100 rows. It also checks the
// hand-over on the way back: the page left by MovePrevious becomes the next buffer.
void tst_paging_core::twoHundredLastThenBack() {
    TestInstallation inst(names(QStringLiteral("A"), 200));
    Browser b(inst);
    b.browse();
    b.engine.MoveLast();
    QCOMPARE(b.engine.pageNumber(), 2);
    QCOMPARE(numbers(b.engine.current()), sequence(101, 200));
    QCOMPARE(b.engine.current(), slice(b.all(), 100, 100));
    QCOMPARE(b.engine.previousBuffer(), slice(b.all(), 0, 100));
    QVERIFY(b.engine.MovePrevious());
    QCOMPARE(b.engine.pageNumber(), 1);
    QCOMPARE(numbers(b.engine.current()), sequence(1, 100));
    QCOMPARE(b.engine.current(), slice(b.all(), 0, 100));
    QCOMPARE(b.engine.nextBuffer(), slice(b.all(), 100, 100));
}

void tst_paging_core::backFromLastMatchesForward() {
    // Each name occurs twice, so gender has to decide between neighbours. The 250 rows break after
    // A050 G, which is row 100, and after A100 G, which is row 200.
    QList<CatalogName> fixture =
        names(QStringLiteral("A"), 125, QStringLiteral("B")) + names(QStringLiteral("A"), 125, QStringLiteral("G"));
    TestInstallation inst(fixture);
    // The ticks sit at the edges on purpose: A001 opens page 1, A050 closes it, A100 closes page
    // 2, A101 opens page 3 and A125 ends it. A row lost or doubled at a break would also change
    // the count of marks.
    tick(inst, QStringLiteral("where name_desc in ('A001', 'A100', 'A050', 'A101', 'A120', 'A125')"));
    Browser b(inst);
    b.browse();
    QCOMPARE(b.engine.pageCount(), 3);
    QList<Page> forward{b.engine.current()};
    while (b.engine.MoveNext())
        forward << b.engine.current();
    QCOMPARE(forward.size(), 3);
    QCOMPARE(numbers(forward.at(2)), sequence(201, 250));

    // A new browse from page 1 reaches page 3 by MoveLast this time, so the same pages come from
    // the temporary table and the backward queries and must equal those read forwards.
    b.browse();
    b.engine.MoveLast();
    QCOMPARE(b.engine.pageNumber(), 3);
    QCOMPARE(b.engine.current(), forward.at(2));
    QVERIFY(b.engine.MovePrevious());
    QCOMPARE(b.engine.pageNumber(), 2);
    QCOMPARE(b.engine.current(), forward.at(1));
    QVERIFY(b.engine.MovePrevious());
    QCOMPARE(b.engine.pageNumber(), 1);
    QCOMPARE(b.engine.current(), forward.at(0));
    // The ticks came along: six names, each with a boy's and a girl's row; A001 B is row 1.
    QCOMPARE(forward.at(0).first().select, QStringLiteral("_"));
    int ticked = 0;
    for (const Page& p : forward)
        for (const PageRow& r : p)
            ticked += r.select == QLatin1String("_");
    QCOMPARE(ticked, 12);
}

void tst_paging_core::walkVisitsEveryRowOnce_data() {
    QTest::addColumn<Sql>("filter");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("rows");
    // 345 names with N and 30 each with B and P.
    QTest::newRow("search, all names") << searchAll() << int(BrowseMode::Search) << 405;
    QTest::newRow("search, girls") << searchSex(QStringLiteral("G")) << int(BrowseMode::Search) << 202;
    QTest::newRow("list by name, N, both") << listByName(QStringLiteral("N")) << int(BrowseMode::List) << 345;
    // A lower-case letter has to find the same names. With 173 boys among the 345 N names, 172 are
    // girls; 30 more girls among the B and P names make the 202 of the row above.
    QTest::newRow("list by name, n, boys")
        << listByName(QStringLiteral("n"), QStringLiteral("B")) << int(BrowseMode::List) << 173;
    QTest::newRow("list by meaning") << listByMeaning(QStringLiteral("M")) << int(BrowseMode::List) << 405;
    QTest::newRow("list by origin, few") << listByOrigin(QStringLiteral("L")) << int(BrowseMode::List) << 102;
    // Exactly one page, so the walk must end without a single move.
    QTest::newRow("search, origin") << searchOrigin(QStringLiteral("Greek")) << int(BrowseMode::Search) << 100;
    // The ticks go to names ending in 3, 7 or 0. Among N1 to N345 these are 35, 34 and 34, and B
    // and P add 9 each: 121.
    QTest::newRow("search, selected") << searchSelected() << int(BrowseMode::Search) << 121;
}

// Walks to the end and back, gluing the pages together and comparing them with the one-piece read.
// A row skipped, repeated or out of order at a page break shows up as a difference in either
// direction.
void tst_paging_core::walkVisitsEveryRowOnce() {
    QFETCH(Sql, filter);
    QFETCH(int, mode);
    QFETCH(int, rows);
    // Other letters around the N names, so that a letter's range has neighbours on both sides.
    TestInstallation inst(SyntheticNames(345) + SyntheticNames(30, QStringLiteral("B")) +
                          SyntheticNames(30, QStringLiteral("P")));
    tick(inst, QStringLiteral("where name_desc like '%3' or name_desc like '%7' or name_desc like '%0'"));
    Browser b(inst, filter, BrowseMode(mode));
    // Read after the ticks are set, because the marks are part of the rows compared and, in the
    // selected search, decide which rows match.
    const Page all = b.all();
    QCOMPARE(all.size(), rows);
    b.browse();
    Page forward = b.engine.current();
    int pages = 1;
    while (b.engine.MoveNext()) {
        ++pages;
        QCOMPARE(b.engine.pageNumber(), pages);
        // On page 3 the buffer behind must hold page 2, which starts at (3 - 2) * 100, index 100.
        QCOMPARE(b.engine.previousBuffer(), slice(all, (pages - 2) * 100, 100));
        forward += b.engine.current();
    }
    QCOMPARE(pages, b.engine.pageCount());
    QCOMPARE(forward, all);

    Page backward = b.engine.current();
    while (b.engine.MovePrevious()) {
        --pages;
        // The counter has already gone down, so it names the page now shown. The page after it
        // starts at that number times 100: back on page 3, the buffer ahead begins at index 300.
        QCOMPARE(b.engine.nextBuffer(), slice(all, pages * 100, 100));
        backward = b.engine.current() + backward;
    }
    QCOMPARE(pages, 1);
    QCOMPARE(backward, all);
    QCOMPARE(b.tempRows(), 0);
    QVERIFY(inst.prompter.shown().isEmpty());
}

void tst_paging_core::boundaryBetweenTwoRows_data() {
    QTest::addColumn<CatalogName>("row100");
    QTest::addColumn<CatalogName>("row101");
    // Differs in gender alone, so the break depends on the third branch of the predicate.
    QTest::newRow("boy and girl of one name")
        << CatalogName{"Kim", "B", "Korean", "gold"} << CatalogName{"Kim", "G", "Korean", "gold"};
    // Same name and gender; only the origin tells the rows apart.
    QTest::newRow("two origins") << CatalogName{"Lee", "B", "English", "meadow"}
                                 << CatalogName{"Lee", "B", "Korean", "meadow"};
    // Every text field holds an apostrophe, and one origin is the beginning of the other, so N'Ko
    // must sort before N'Kos.
    QTest::newRow("apostrophes") << CatalogName{"O'Neil", "B", "N'Ko", "king's son"}
                                 << CatalogName{"O'Neil", "B", "N'Kos", "king's son"};
    // The shorter name comes first although its gender sorts later, which shows that the name
    // decides before gender is looked at.
    QTest::newRow("apostrophe in the name")
        << CatalogName{"D'Arcy", "G", "Irish", "dark"} << CatalogName{"D'Arcyn", "B", "Irish", "dark"};
}

// Places a chosen pair exactly on the break between pages 1 and 2 and crosses it both ways. 99 + 2
// + 150 rows make 251, so page 3 exists with 51 rows and page 2 can also be reached from behind.
void tst_paging_core::boundaryBetweenTwoRows() {
    QFETCH(CatalogName, row100);
    QFETCH(CatalogName, row101);
    // 99 names before the pair (code "0" sorts before every letter), 150 after it.
    QList<CatalogName> fixture = names(QStringLiteral("0"), 99);
    fixture << row101 << row100; // stored out of order: the order is the sort key's
    fixture += names(QStringLiteral("zz"), 150, QStringLiteral("G"));
    TestInstallation inst(fixture);
    tick(inst, QStringLiteral("where name_sex = 'G'"));
    Browser b(inst);
    b.browse();
    // Compares the fields of the sort key and leaves out the number, which a fixture row doesn't
    // have.
    const auto same = [](const PageRow& r, const CatalogName& n) {
        return r.name == n.name && r.sex == n.sex && r.origin == n.origin && r.meaning == n.meaning;
    };
    QVERIFY(same(b.engine.current().last(), row100));
    QCOMPARE(b.engine.current().last().number, QStringLiteral("100"));
    QVERIFY(same(b.engine.nextBuffer().first(), row101));
    QCOMPARE(b.engine.nextBuffer().first().number, QStringLiteral("101"));
    QCOMPARE(b.engine.nextBuffer(), slice(b.all(), 100, 100));
    // Backwards from page 3 and from page 2: row 101 opens page 2, row 100 closes page 1.
    b.engine.MoveLast();
    // Coming from the last page, page 2 was read backwards, so this checks that the break falls in
    // the same place for both directions.
    QVERIFY(b.engine.MovePrevious());
    QVERIFY(same(b.engine.current().first(), row101));
    QVERIFY(same(b.engine.previousBuffer().last(), row100));
    QCOMPARE(b.engine.previousBuffer(), slice(b.all(), 0, 100));
    QVERIFY(b.engine.MovePrevious());
    QCOMPARE(b.engine.current(), slice(b.all(), 0, 100));
}

void tst_paging_core::lastLetterPages_data() {
    QTest::addColumn<QString>("letter");
    QTest::newRow("Z") << QStringLiteral("Z");
    QTest::newRow("z") << QStringLiteral("z");
    QTest::newRow("A") << QStringLiteral("A");
}

void tst_paging_core::lastLetterPages() {
    // The names of the first and the last letter, with neighbours in the sort order on both sides
    // ("[" and "{" sort between the letters in either case) and upper and lower case first letters.
    QFETCH(QString, letter);
    QList<CatalogName> fixture = SyntheticNames(130, QStringLiteral("Z")) + SyntheticNames(130, QStringLiteral("A")) +
                                 SyntheticNames(20, QStringLiteral("Y")) + SyntheticNames(20, QStringLiteral("B"));
    // Only "Zz" or "Aa" belongs to the letter under test. "{Brace" folds to a text just past the
    // end of the range for z, and "[Bracket" lies between the two cases; either would slip in if
    // the bounds were wrong.
    for (const char* odd : {"[Bracket", "{Brace", "_Under", "~Tilde", "Zz", "Aa"})
        fixture.append({QString::fromLatin1(odd), "G", "English", "odd"});
    TestInstallation inst(fixture);
    // The case of the name changes but its fold does not, so these names keep their place in the
    // order and must still be found under the letter.
    QVERIFY(exec(inst, "update tblmaster set name_desc = lower(name_desc) where name_desc like '%5'"));
    Browser b(inst, listByName(letter), BrowseMode::List);
    const Page all = b.all();
    // 130 generated names and one of the two-letter ones.
    QCOMPARE(all.size(), 131);
    b.browse();
    QCOMPARE(b.engine.pageCount(), 2);
    Page forward = b.engine.current();
    while (b.engine.MoveNext())
        forward += b.engine.current();
    QCOMPARE(forward, all);
    QVERIFY(b.engine.MovePrevious());
    QCOMPARE(b.engine.current(), slice(all, 0, 100));
    // The same last page again, this time from page 1 and through the temporary table.
    b.engine.MoveLast();
    QCOMPARE(b.engine.current(), slice(all, 100, 31));
    QVERIFY(b.engine.MovePrevious());
    QCOMPARE(b.engine.current(), slice(all, 0, 100));
    QVERIFY(inst.prompter.shown().isEmpty());
}

void tst_paging_core::storedBlanksOnTheBoundary_data() {
    QTest::addColumn<QString>("stored");
    QTest::newRow("trailing blank") << QStringLiteral("A100 ");
    QTest::newRow("leading blank") << QStringLiteral(" A100");
    QTest::newRow("both") << QStringLiteral("  A100  ");
}

void tst_paging_core::storedBlanksOnTheBoundary() {
    // A store written by another program may hold a name with outer blanks; where such a row closes
    // a page, the next page starts right after it and the previous page ends right before it.
    QFETCH(QString, stored);
    TestInstallation inst(names(QStringLiteral("A"), 250));
    // Its search columns are made from the stored text, as the catalogue tool makes them.
    QVERIFY(inst.db->ExecuteSQL(Sql("update tblmaster set name_desc = ") + Sql::value(stored) +
                                ", name_fold = null where name_desc = 'A100'"));
    QString error;
    QVERIFY2(SearchColumns::Fill(*inst.db, &error), qPrintable(error));
    Browser b(inst);
    const Page all = b.all();
    QCOMPARE(all.size(), 250);
    b.browse();
    // The expected name is taken from the full read and not written out, because blanks in front
    // of a name may change its place in the order.
    QCOMPARE(b.engine.current().last().name, all.at(99).name);
    Page forward = b.engine.current();
    while (b.engine.MoveNext())
        forward += b.engine.current();
    QCOMPARE(forward, all);
    Page backward = b.engine.current();
    while (b.engine.MovePrevious())
        backward = b.engine.current() + backward;
    QCOMPARE(backward, all);
}

void tst_paging_core::emptyBrowse() {
    // The helper makes boys' rows unless told otherwise, so a search for girls finds nothing.
    TestInstallation inst(names(QStringLiteral("A"), 20));
    Browser b(inst, searchSex(QStringLiteral("G")));
    b.browse();
    QCOMPARE(b.engine.mode(), BrowseMode::Search);
    // An empty result is page 0 of 0, and no move may change that, MoveLast included.
    QCOMPARE(b.engine.pageNumber(), 0);
    QCOMPARE(b.engine.pageCount(), 0);
    QVERIFY(b.engine.current().isEmpty());
    QVERIFY(!b.engine.MovePrevious());
    QVERIFY(!b.engine.MoveNext());
    QCOMPARE(b.engine.pageNumber(), 0);
    b.engine.MoveLast();
    QCOMPARE(b.engine.pageNumber(), 0);
    QVERIFY(b.engine.current().isEmpty());
    QCOMPARE(b.tempRows(), 0);
    QVERIFY(inst.prompter.shown().isEmpty());
}

void tst_paging_core::beforeFirstBrowse() {
    TestInstallation inst(names(QStringLiteral("A"), 20));
    int filterCalls = 0;
    // Builds the engine without a Browser, so that no browse is started and each call for the
    // filter can be counted.
    PagingEngine engine(*inst.db, [&](BrowseMode) {
        ++filterCalls;
        return kAllNames;
    });
    QCOMPARE(engine.mode(), BrowseMode::None);
    QVERIFY(!engine.MoveNext());
    QVERIFY(!engine.MovePrevious());
    engine.MoveLast();
    QCOMPARE(engine.pageNumber(), 0);
    QCOMPARE(engine.pageCount(), 0);
    QVERIFY(engine.current().isEmpty());
    // The moves have to give up before they ask for a filter, since without a browse there is no
    // list to page through.
    QCOMPARE(filterCalls, 0);
    QCOMPARE(inst.value(QStringLiteral("select count(*) from tbltemp")), QStringLiteral("0"));
}

void tst_paging_core::emptyBoundaryNameDoesNothing() {
    TestInstallation inst(names(QStringLiteral("A"), 250));
    Browser b(inst);
    // Loads the first page by hand so that its last row can be changed before the engine gets it.
    // That row gives the anchor for the way forward.
    Page first = b.engine.LoadPage(PageQueryHead() + b.filter, 1, false);
    first.last().name.clear();
    b.engine.StartBrowse(BrowseMode::Search, b.count(), first);
    const Page shown = b.engine.current();
    const Page buffered = b.engine.nextBuffer();
    // The count promises three pages, yet without a name there is no place in the order to go on
    // from. The move must refuse and leave page, number and buffer as they were.
    QVERIFY(!b.engine.MoveNext());
    QCOMPARE(b.engine.pageNumber(), 1);
    QCOMPARE(b.engine.current(), shown);
    QCOMPARE(b.engine.nextBuffer(), buffered);
}

void tst_paging_core::changedCriteriaBeforeNext() {
    QList<CatalogName> fixture =
        names(QStringLiteral("A"), 150, QStringLiteral("B")) + names(QStringLiteral("A"), 150, QStringLiteral("G"));
    TestInstallation inst(fixture);
    Browser b(inst, searchAll());
    b.browse();
    QCOMPARE(b.engine.pageCount(), 3);
    const Page buffered = b.engine.nextBuffer();
    const Page all = b.all();
    // From here the callback returns the girls only, 150 rows on two pages, while the browse was
    // started on 300 rows and three pages. Mixing the two would put rows of one list under the
    // page numbers of the other.
    b.filter = searchSex(QStringLiteral("G")); // the controls changed, no new browse
    QVERIFY(b.engine.MoveNext());
    QCOMPARE(b.engine.current(), buffered);
    QCOMPARE(b.engine.pageCount(), 3);
    // Every move pages the list shown: the look-ahead and the last page are those of all names.
    QCOMPARE(b.engine.nextBuffer(), slice(all, 200, 100));
    b.engine.MoveLast();
    QCOMPARE(b.engine.current(), slice(all, 200, 100));
    QCOMPARE(b.engine.previousBuffer(), slice(all, 100, 100));
    // The engine keeps the filter its browse began with, and this is how a caller can read it.
    QCOMPARE(b.engine.browseFilter().rendered(), searchAll().rendered());
}

void tst_paging_core::lastFromFirstOfTwo() {
    TestInstallation inst(names(QStringLiteral("A"), 160));
    tick(inst, QStringLiteral("where name_desc = 'A010'"));
    Browser b(inst);
    b.browse();
    // A copy taken before the second tick, kept to compare with the buffer later.
    const Page first = b.engine.current();
    tick(inst, QStringLiteral("where name_desc = 'A020'")); // the buffer is loaded afresh
    b.engine.MoveLast();
    QCOMPARE(b.engine.pageNumber(), 2);
    QCOMPARE(b.engine.current(), slice(b.all(), 100, 60));
    QVERIFY(b.engine.nextBuffer().isEmpty());
    QCOMPARE(b.engine.previousBuffer(), slice(b.all(), 0, 100));
    // Index 19 is A020. The mark in the buffer proves that page 1 was read again during MoveLast,
    // as the copy of the page first shown doesn't have it.
    QCOMPARE(b.engine.previousBuffer().at(19).select, QStringLiteral("_"));
    QCOMPARE(first.at(19).select, QString());
    QCOMPARE(b.tempRows(), 0);
}

void tst_paging_core::selectedSearchLastPage() {
    TestInstallation inst(SyntheticNames(400));
    // 150 ticked names: N00021 to N00170.
    tick(inst, QStringLiteral("where name_desc in (select name_desc from tblmaster order by name_desc limit 150 "
                              "offset 20)"));
    Browser b(inst, searchSelected());
    b.browse();
    QCOMPARE(b.count(), 150);
    QCOMPARE(b.engine.pageCount(), 2);
    QCOMPARE(b.engine.remainder(), 50);
    b.engine.MoveLast();
    const Page all = b.all();
    QCOMPARE(b.engine.current(), slice(all, 100, 50));
    QCOMPARE(b.engine.current().last().name, QStringLiteral("N00170"));
    QCOMPARE(numbers(b.engine.current()), sequence(101, 150));
    for (const PageRow& r : b.engine.current())
        QCOMPARE(r.select, QStringLiteral("_"));
    QCOMPARE(b.engine.previousBuffer(), slice(all, 0, 100));
    // The copied rows carry their ticks through the temporary table; this checks that the ticks in
    // the main table are still the same 150 afterwards.
    QCOMPARE(inst.value(QStringLiteral("select count(*) from tblmaster where name_select = 'Y'")),
             QStringLiteral("150"));
}

void tst_paging_core::marksTravelWithThePage() {
    // A tick changes the shown page; the page carries it into the buffer it moves to and back.
    TestInstallation inst(names(QStringLiteral("A"), 250));
    Browser b(inst);
    b.browse();
    // SetMark takes an index on the shown page, counted from 0, so 4 is the fifth row and 100 is
    // one past the end.
    b.engine.SetMark(4, true);
    b.engine.SetMark(-1, true);  // outside the page: ignored
    b.engine.SetMark(100, true); // likewise
    QVERIFY(b.engine.MoveNext());
    // The page left behind is now the buffer, and the mark went with it.
    QCOMPARE(b.engine.previousBuffer().at(4).select, QStringLiteral("_"));
    b.engine.SetMark(0, true);
    QVERIFY(b.engine.MovePrevious());
    QCOMPARE(b.engine.current().at(4).select, QStringLiteral("_"));
    QCOMPARE(b.engine.nextBuffer().at(0).select, QStringLiteral("_"));
    // Taking a mark off must travel just as setting one does, so the walk to page 2 and back is
    // repeated.
    b.engine.SetMark(4, false);
    QVERIFY(b.engine.MoveNext());
    QCOMPARE(b.engine.current().at(0).select, QStringLiteral("_"));
    QVERIFY(b.engine.MovePrevious());
    QCOMPARE(b.engine.current().at(4).select, QString());
    for (const PageRow& r : b.engine.current())
        QCOMPARE(r.select, QString());
}

void tst_paging_core::tempTableEmptiedOnFailure_data() {
    QTest::addColumn<QString>("sabotage");
    QTest::addColumn<bool>("pageShown");
    QTest::newRow("insert fails") << "CREATE TRIGGER t BEFORE INSERT ON tbltemp BEGIN SELECT RAISE(ABORT, 'no'); END"
                                  << false;
    QTest::newRow("read-back fails") << "DROP TABLE tbltemp; CREATE TABLE tbltemp (name_desc TEXT, name_orgid INTEGER, "
                                        "name_sex TEXT, name_mid INTEGER, first_char TEXT, name_select TEXT)"
                                     << false;
    // SQLite fires such a trigger for each row, so deleting from an empty table still succeeds and
    // only a delete that would remove rows fails. By then the page has been read, so it can be
    // shown, and the table must end up empty all the same.
    QTest::newRow("delete fails") << "CREATE TRIGGER t BEFORE DELETE ON tbltemp BEGIN SELECT RAISE(ABORT, 'no'); END"
                                  << true;
}

void tst_paging_core::tempTableEmptiedOnFailure() {
    QFETCH(QString, sabotage);
    QFETCH(bool, pageShown);
    TestInstallation inst(names(QStringLiteral("A"), 250));
    Browser b(inst);
    b.browse();
    // Starts from the middle page so that both buffers hold rows, and a move that fails has
    // something on either side that it could damage.
    QVERIFY(b.engine.MoveNext());
    const Page second = b.engine.current();
    const Page first = b.engine.previousBuffer();
    // Done after the browse is under way, so that only the move to the last page meets the
    // trouble.
    QVERIFY(exec(inst, sabotage.toUtf8().constData()));
    // The failure has to be reported to the user, so a message is announced here; one that wasn't
    // expected would be counted separately.
    inst.prompter.expectAny();
    b.engine.MoveLast();
    QVERIFY(inst.prompter.allSeen());
    QCOMPARE(inst.prompter.unexpected(), 0);
    QCOMPARE(b.tempRows(), 0);
    if (pageShown) {
        // The page counts as reached: rows 201 to 250 are shown, and the buffer behind holds the
        // page that was current before.
        QCOMPARE(b.engine.pageNumber(), 3);
        QCOMPARE(b.engine.current(), slice(b.all(), 200, 50));
        QCOMPARE(b.engine.previousBuffer(), second);
    } else {
        // Nothing could be read: the shown page stays with its number and its buffers.
        QCOMPARE(b.engine.pageNumber(), 2);
        QCOMPARE(b.engine.current(), second);
        QCOMPARE(b.engine.previousBuffer(), first);
        QCOMPARE(b.engine.nextBuffer().size(), 50);
    }
}

void tst_paging_core::emptyLandingStaysConsistent() {
    // A "Selected" search whose names are unticked after the count: the pages ahead come back empty.
    TestInstallation inst(names(QStringLiteral("A"), 250));
    // The empty condition ticks all 250 names, so the search starts with three pages.
    tick(inst, QString());
    Browser b(inst, searchSelected());
    b.browse();
    QCOMPARE(b.engine.pageCount(), 3);
    // Names A151 to A250 lose their tick, which leaves 150 matches while the engine still counts
    // with 250.
    QVERIFY(inst.db->ExecuteSQL(Sql("update tblmaster set name_select = 'N' where name_desc > 'A150'")));
    QVERIFY(b.engine.MoveNext()); // page 2 from the buffer, read before the change
    QCOMPARE(b.engine.current().size(), 100);
    // The look-ahead was read after the change: beyond the last row of page 2 no ticked name is
    // left.
    QVERIFY(b.engine.nextBuffer().isEmpty());
    // The page count still says 3, so the move is allowed although its buffer is empty.
    QVERIFY(b.engine.MoveNext()); // page 3 is empty now
    QCOMPARE(b.engine.pageNumber(), 3);
    QVERIFY(b.engine.current().isEmpty());
    QVERIFY(b.engine.nextBuffer().isEmpty());
    QCOMPARE(b.engine.previousBuffer().size(), 100);
    QVERIFY(!b.engine.MoveNext());
    QVERIFY(!b.engine.MovePrevious()); // an empty page gives no anchor
    // ">|" reads the last rows that are still selected, as many as the count promised.
    b.engine.MoveLast();
    QCOMPARE(b.engine.pageNumber(), 3);
    // A remainder of 50 takes the last 50 of the 150 names left, A101 to A150. They are shown
    // under page 3, numbered from 201, although they are rows 101 to 150 of the present result.
    QCOMPARE(b.engine.current(), renumbered(slice(b.all(), 100, 50), 3));
    QCOMPARE(b.engine.previousBuffer(), renumbered(slice(b.all(), 0, 100), 2));
    // Going back works again because the page now has rows to take an anchor from.
    QVERIFY(b.engine.MovePrevious());
    QCOMPARE(b.engine.pageNumber(), 2);
    // With nothing selected at all the last page is empty, and so is the buffer before it.
    QVERIFY(inst.db->ExecuteSQL(Sql("update tblmaster set name_select = 'N'")));
    b.engine.MoveLast();
    QCOMPARE(b.engine.pageNumber(), 3);
    QVERIFY(b.engine.current().isEmpty());
    QVERIFY(b.engine.previousBuffer().isEmpty());
    QVERIFY(b.engine.nextBuffer().isEmpty());
    QVERIFY(!b.engine.MovePrevious());
    QCOMPARE(b.tempRows(), 0);
    QVERIFY(inst.prompter.shown().isEmpty());
}

void tst_paging_core::pageQueriesSeek_data() {
    QTest::addColumn<Sql>("filter");
    QTest::addColumn<int>("mode");
    QTest::newRow("search, all names") << searchAll() << int(BrowseMode::Search);
    QTest::newRow("search, girls") << searchSex(QStringLiteral("G")) << int(BrowseMode::Search);
    QTest::newRow("search, origin") << searchOrigin(QStringLiteral("Latin")) << int(BrowseMode::Search);
    QTest::newRow("search, selected") << searchSelected() << int(BrowseMode::Search);
    QTest::newRow("list by name, N, both") << listByName(QStringLiteral("N")) << int(BrowseMode::List);
    QTest::newRow("list by name, N, boys")
        << listByName(QStringLiteral("N"), QStringLiteral("B")) << int(BrowseMode::List);
    QTest::newRow("list by meaning, M") << listByMeaning(QStringLiteral("M")) << int(BrowseMode::List);
    QTest::newRow("list by origin, L") << listByOrigin(QStringLiteral("L")) << int(BrowseMode::List);
}

void tst_paging_core::pageQueriesSeek() {
    QFETCH(Sql, filter);
    QFETCH(int, mode);
    TestInstallation inst(SyntheticNames(3000) + SyntheticNames(200, QStringLiteral("B")) +
                          SyntheticNames(200, QStringLiteral("P")));
    // Ticking the boys' rows gives the selected search enough matches for the probes further down.
    tick(inst, QStringLiteral("where name_sex = 'B'"));
    Browser b(inst, filter, BrowseMode(mode));
    const Page all = b.all();
    // Keeps the probes meaningful: each needs a full page in its direction, and the early and late
    // anchors have to lie well apart.
    QVERIFY(all.size() >= 800);
    const PageFilter pageFilter =
        PageFilterFor(filter, BrowseMode(mode) == BrowseMode::List, IsDenseResult(all.size(), 3400));
    // The same query near the start and deep in the result reads about as many rows: it seeks the
    // anchor instead of reading the pages before it. Without the seek the forward query would cost
    // the rows after its anchor, the backward one the rows before it.
    const auto steps = [&](int row, bool forward) {
        const PageAnchor a = AnchorOf(all.at(row));
        const Sql q = forward ? NextPageQuery(pageFilter, a) + AscendingOrder()
                              : PreviousPageQuery(pageFilter, a) + DescendingOrder();
        return MachineSteps(*inst.db, q);
    };
    const int last = int(all.size()) - 1;
    const int forwardEarly = steps(99, true);
    const int forwardLate = steps(last - 300, true);
    const int backwardEarly = steps(300, false);
    const int backwardLate = steps(last - 100, false);
    QVERIFY2(forwardEarly > 0 && backwardEarly > 0, "page queries run");
    // The larger number must stay below one and a half times the smaller: 200 and 299 pass, 200
    // and 300 do not.
    const auto close = [](int x, int y) { return std::max(x, y) < std::min(x, y) * 3 / 2; };
    QVERIFY2(close(forwardEarly, forwardLate),
             qPrintable(QStringLiteral("forward %1 / %2").arg(forwardEarly).arg(forwardLate)));
    QVERIFY2(close(backwardEarly, backwardLate),
             qPrintable(QStringLiteral("backward %1 / %2").arg(backwardEarly).arg(backwardLate)));
    // And the store says so: a search of an index that holds the sort key from the anchor on,
    // sorting at most within equal names.
    const PageAnchor a = AnchorOf(all.at(500));
    for (const Sql& q :
         {NextPageQuery(pageFilter, a) + AscendingOrder(), PreviousPageQuery(pageFilter, a) + DescendingOrder()}) {
        const QStringList plan = QueryPlan(*inst.db, q);
        const QString shown = plan.join(QLatin1String("; "));
        // These are the words of SQLite's EXPLAIN QUERY PLAN. They can change from one release of
        // the library to another, so a failure after an upgrade may lie in the wording and not in
        // the query.
        const bool seeks = std::any_of(plan.begin(), plan.end(), [](const QString& step) {
            return step.startsWith(QLatin1String("SEARCH TABLE tblmaster USING INDEX ")) &&
                   step.contains(QLatin1String("name_fold"));
        });
        QVERIFY2(seeks, qPrintable(shown));
        // On a list, contains() looks for a step with exactly this text. A sort of only the right
        // part of the order has a different text and is accepted; a sort of the whole result is
        // not.
        QVERIFY2(!plan.contains(QLatin1String("USE TEMP B-TREE FOR ORDER BY")), qPrintable(shown));
    }
}

// The first page of a list by the letter of a meaning or an origin: the rows of the plain query, read
// along the sort index when many match, like the pages after it, and through the letter's range when few do.
void tst_paging_core::firstPageReadLikeTheNext() {
    TestInstallation inst(SyntheticNames(3000) + SyntheticNames(200, QStringLiteral("B")));
    int plusForms = 0;
    // One filter or more for each way of reading: M and L match many rows, Q matches few, and a
    // letter of the name does not depend on the number of matches at all.
    for (const Sql& filter : {listByMeaning(QStringLiteral("M")), listByOrigin(QStringLiteral("L")),
                              listByMeaning(QStringLiteral("Q")), listByName(QStringLiteral("B"))}) {
        Browser b(inst, filter, BrowseMode::List);
        const int matches = b.count();
        const Sql plain = NameFilter::FirstPageQuery(BrowseMode::List, filter);
        const Sql first = b.engine.FirstPageQuery(BrowseMode::List, filter, matches);
        std::optional<Rowset> a = inst.db->OpenRecordset(plain);
        std::optional<Rowset> c = inst.db->OpenRecordset(first);
        QVERIFY(a && c);
        // However the rows are found, the page has to be the same as that of the plain query.
        QCOMPARE(PageFromRowset(*c, 1), PageFromRowset(*a, 1));
        const bool dense = IsDenseResult(matches, 3200);
        const QString plan = QueryPlan(*inst.db, first).join(QLatin1String("; "));
        if (!DependsOnDensity(filter)) {
            QCOMPARE(first.rendered(), plain.rendered());
        } else if (dense) {
            // The plus sign shows in the text that the index on the letter was ruled out, and the
            // plan below shows what was gained: no sort.
            QVERIFY2(first.text().contains(QLatin1String("+")), qPrintable(first.rendered()));
            ++plusForms;
            QVERIFY2(!plan.contains(QLatin1String("USE TEMP B-TREE FOR ORDER BY")), qPrintable(plan));
        } else {
            // Few: read through the index of the meaning's letter, not along every name.
            QVERIFY2(plan.contains(QLatin1String("idx_meaning_fold")), qPrintable(plan));
        }
    }
    // Makes sure the branch for many matches was really taken, for the meaning and the origin.
    // Without this the loop could pass although no filter ever got the plus form.
    QCOMPARE(plusForms, 2);
}

// Counts are kept for the next browse of the same filter, but the ticks change while the program runs.
void tst_paging_core::countsOfTheTicksAreNeverKept() {
    TestInstallation inst(names(QStringLiteral("A"), 5) + names(QStringLiteral("B"), 3));
    // No callback is needed, because MatchCount is given its filter directly.
    PagingEngine engine(*inst.db, {});
    // Asked before anything is ticked, so that a count kept from this call would come back as "0"
    // further down and fail the test. The second form says the same through NameFilter, to cover
    // both spellings of the condition.
    QCOMPARE(engine.MatchCount(searchSelected()), QStringLiteral("0"));
    QCOMPARE(engine.MatchCount(NameFilter::SearchFilter({2, 0, {}, QStringLiteral("All"), {}, true})),
             QStringLiteral("0"));
    tick(inst, QStringLiteral("where name_desc like 'B%'"));
    QCOMPARE(engine.MatchCount(searchSelected()), QStringLiteral("3"));
    QCOMPARE(engine.MatchCount(NameFilter::SearchFilter({2, 0, {}, QStringLiteral("All"), {}, true})),
             QStringLiteral("3"));
    // Both cases of the letter stand for the same names, so they must give the same count.
    QCOMPARE(engine.MatchCount(listByName(QStringLiteral("a"))), QStringLiteral("5"));
    QCOMPARE(engine.MatchCount(listByName(QStringLiteral("A"))), QStringLiteral("5"));
    QCOMPARE(engine.MatchCount(kAllNames), QStringLiteral("8"));
}

// Runs with a QCoreApplication, so the tests need no display. The slots defined below still take
// part, as they are declared in the class above.
QTEST_GUILESS_MAIN(tst_paging_core)

// Most given first: each page seeks idx_master_popular right after its anchor and sorts nothing, so a page
// deep in the order costs what an early one costs, alone and with a List letter; a page that few rows pass
// (a name's start) reads those rows by their range instead.
void tst_paging_core::popularPagesSeek_data() {
    QTest::addColumn<bool>("list");
    QTest::newRow("search, no criteria") << false;
    QTest::newRow("list by name A") << true;
}

// Walks the whole result in the order of most given first, then uses rows of that walk as anchors
// to compare the cost of an early page with a late one.
void tst_paging_core::popularPagesSeek() {
    QFETCH(bool, list);
    TestInstallation inst(SyntheticNames(3000, QStringLiteral("A")) + SyntheticNames(3000, QStringLiteral("B")));
    const Sql filter = list ? NameFilter::ListFilter({0, 2, QStringLiteral("A")})
                            : NameFilter::SearchFilter({2, 0, QString(), QStringLiteral("All"), QString(), false});
    const int count = inst.db->GetFieldValue(NameFilter::CountQuery(filter)).toInt();
    QCOMPARE(count, list ? 3000 : 6000);
    PagingEngine engine(*inst.db, {});
    const BrowseMode mode = list ? BrowseMode::List : BrowseMode::Search;
    std::optional<Rowset> rs =
        inst.db->OpenRecordset(engine.FirstPageQuery(mode, filter, count, BrowseOrder::MostGiven));
    QVERIFY(rs);
    const Page first = PageFromRowset(*rs, 1);
    QCOMPARE(first.size(), kPageSize);
    // Filter and order are handed over with the browse. The engine was built with an empty
    // callback, so the moves have to work from what is passed here.
    engine.StartBrowse(mode, count, first, filter, BrowseOrder::MostGiven);
    Page all = first;
    while (engine.MoveNext())
        all += engine.current();
    QCOMPARE(all.size(), qsizetype(count));
    const Sql popularFilter = PopularPageFilter(filter, list, true);
    const auto steps = [&](int at) {
        return MachineSteps(*inst.db,
                            PopularNextPageQuery(popularFilter, AnchorOf(all.at(at)), true) + PopularAscendingOrder());
    };
    const int early = steps(99);
    // Leaves 299 rows after the anchor, so the late query also fills its page and the two costs
    // can be compared.
    const int late = steps(count - 300);
    QVERIFY(early > 0);
    QVERIFY2(std::max(early, late) < std::min(early, late) * 3 / 2,
             qPrintable(QStringLiteral("%1 / %2").arg(early).arg(late)));
    for (const Sql& q :
         {PopularNextPageQuery(popularFilter, AnchorOf(all.at(500)), true) + PopularAscendingOrder(),
          PopularPreviousPageQuery(popularFilter, AnchorOf(all.at(500)), true) + PopularDescendingOrder()}) {
        const QStringList plan = QueryPlan(*inst.db, q);
        const QString shown = plan.join(QLatin1String("; "));
        // The bracket with the column is part of the check: SQLite lists columns there when it
        // seeks in an index, not when it reads the index from end to end.
        QVERIFY2(shown.contains(QLatin1String("USING INDEX idx_master_popular (name_popular")), qPrintable(shown));
        QVERIFY2(!shown.contains(QLatin1String("USE TEMP B-TREE FOR ORDER BY")), qPrintable(shown));
    }
    // A name's start that few rows pass: read by its range and sorted, not by walking the whole order.
    const Sql few = NameFilter::SearchFilter({2, 1, QStringLiteral("A12"), QStringLiteral("All"), QString(), false});
    // Only the plan is read, not the rows. The last argument false picks the form for few matches,
    // which may sort but has to start from a range of names.
    const QString shown =
        QueryPlan(*inst.db, PopularNextPageQuery(PopularPageFilter(few, false, false), AnchorOf(all.at(0)), false) +
                                PopularAscendingOrder())
            .join(QLatin1String("; "));
    // SQLite may choose between indexes here, so either text is accepted; both show name_fold used
    // as a bound.
    QVERIFY2(shown.contains(QLatin1String("name_fold>? AND name_fold<?")) ||
                 shown.contains(QLatin1String("idx_master_sort (name_fold>")),
             qPrintable(shown));
}

// A filter on the figures keeps the pages' reads short: one that many rows pass reads along the sort index
// from the anchor (or along the popular order), sorting nothing; a top band reads its few rows by the rank.
void tst_paging_core::figureFilterPlans_data() {
    // A 0 in band, trend or syllables leaves that figure without a condition, and in order it
    // means by name. The last column names the index the plan has to use.
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("trend");
    QTest::addColumn<int>("syllables");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("reads");
    QTest::newRow("rising") << 0 << int(FigureFilters::Rising) << 0 << 0 << "idx_master_sort";
    QTest::newRow("2 syllables") << 0 << 0 << 2 << 0 << "idx_master_sort";
    QTest::newRow("less common") << int(FigureFilters::LessCommon) << 0 << 0 << 0 << "idx_master_sort";
    QTest::newRow("top 100") << int(FigureFilters::Top100) << 0 << 0 << 0 << "idx_master_rank";
    QTest::newRow("rising, most given first") << 0 << int(FigureFilters::Rising) << 0 << 1 << "idx_master_popular";
}

void tst_paging_core::figureFilterPlans() {
    QFETCH(int, band);
    QFETCH(int, trend);
    QFETCH(int, syllables);
    QFETCH(int, order);
    QFETCH(QString, reads);
    TestInstallation inst(SyntheticNames(3000));
    FigureFilters f;
    f.band = band;
    f.trend = trend;
    f.syllables = syllables;
    // The condition on the figures is added at the end of a search without other criteria, so the
    // plan shows the effect of that condition alone.
    const Sql filter =
        NameFilter::SearchFilter({2, 0, QString(), QStringLiteral("All"), QString(), false}) + f.Clause(false);
    const BrowseOrder by = order ? BrowseOrder::MostGiven : BrowseOrder::Name;
    PagingEngine engine(*inst.db, {});
    // The number of matches is given, not counted: the engine chooses the form of the query by it,
    // so a small fixture can ask for the plan of a large result.
    const int count = band == FigureFilters::Top100 ? 200 : 100000;
    // An anchor needn't be a stored row. The queries compare with its values, so any place in the
    // order will do for reading a plan.
    const PageAnchor a{QStringLiteral("N1500"), QStringLiteral("B"), QStringLiteral("English"), QString()};
    // The first page and a following one are built by different functions, and both have to read
    // through the expected index.
    const Sql pages[] = {engine.FirstPageQuery(BrowseMode::Search, filter, count, by),
                         by == BrowseOrder::MostGiven
                             ? PopularNextPageQuery(PopularPageFilter(filter, false, true), a, true) +
                                   PopularAscendingOrder()
                             : NextPageQuery(filter, a) + AscendingOrder()};
    for (const Sql& q : pages) {
        const QString shown = QueryPlan(*inst.db, q).join(QLatin1String("; "));
        QVERIFY2(shown.contains(QLatin1String("INDEX ") + reads), qPrintable(shown));
        // A read by rank delivers rows in the order of the rank, so the few that pass still have
        // to be sorted by name. The others follow an index in the order asked for and must not
        // sort.
        if (reads != QLatin1String("idx_master_rank"))
            QVERIFY2(!shown.contains(QLatin1String("USE TEMP B-TREE FOR ORDER BY")), qPrintable(shown));
    }
}

#include "tst_paging_core.moc"
