// SPDX-License-Identifier: MIT
#include "search/BrowseController.h"
#include "support/TestInstallation.h"

#include <QTest>

namespace {
// 250 names N00001..N00250, every one matched by "N" and by "Both": three pages of 100, 100 and 50.
constexpr int kNames = 250;

BrowseCriteria listOf(const QString& letter) {
    BrowseCriteria c;
    c.list = {0, 2, letter};
    return c;
}

BrowseCriteria searchOf(int gender) {
    BrowseCriteria c;
    c.search.gender = gender;
    return c;
}

// The row numbers a view shows, first and last, or "" for no page.
QString span(const BrowseView& view) {
    if (!view.page)
        return QString();
    if (view.page->isEmpty())
        return QStringLiteral("-");
    return view.page->first().number + QLatin1Char('-') + view.page->last().number;
}

bool sameSql(const Sql& a, const Sql& b) {
    return a.text() == b.text() && a.values() == b.values();
}
} // namespace

Q_DECLARE_METATYPE(FigureFilters)

class tst_browsecontroller : public QObject {
    Q_OBJECT
private slots:
    void filterComposition();
    void figureFiltersCounted_data();
    void figureFiltersCounted();
    void browseShowsPageOne();
    void moves_data();
    void moves();
    void firstKeepsTheBrowsedFilter();
    void emptyBrowse();
    void beforeFirstBrowse();
    void unreadFirstPage();
    void warmReadsWithoutBrowsing();
};

void tst_browsecontroller::filterComposition() {
    TestInstallation inst(SyntheticNames(3));
    BrowseController browse(*inst.db);
    QVERIFY(browse.nameFilter().text().isEmpty());

    const BrowseCriteria list = listOf(QStringLiteral("N"));
    QVERIFY(sameSql(browse.FilterFor(BrowseMode::List, list), NameFilter::ListFilter(list.list)));
    // A list-mode filter is not the search-mode one the tab keeps.
    QVERIFY(browse.nameFilter().text().isEmpty());

    BrowseCriteria search = searchOf(1);
    search.search.name = QStringLiteral("O'Neil");
    const Sql composed = browse.FilterFor(BrowseMode::Search, search);
    QVERIFY(sameSql(composed, NameFilter::SearchFilter(search.search)));
    QVERIFY(sameSql(browse.nameFilter(), composed));
    // Composing a filter browses nothing.
    QCOMPARE(browse.mode(), BrowseMode::None);

    browse.ClearNameFilter();
    QVERIFY(browse.nameFilter().text().isEmpty());
    QVERIFY(browse.nameFilter().values().isEmpty());
}

void tst_browsecontroller::browseShowsPageOne() {
    TestInstallation inst(SyntheticNames(kNames));
    BrowseController browse(*inst.db);
    const BrowseView view = browse.Browse(BrowseMode::Search, browse.FilterFor(BrowseMode::Search, searchOf(2)));
    QCOMPARE(view.status, std::optional<QString>(QStringLiteral("250 record(s) found")));
    QCOMPARE(span(view), QStringLiteral("1-100"));
    QCOMPARE(view.page->first().name, QStringLiteral("N00001"));
    QCOMPARE(view.pageNumber, 1);
    QCOMPARE(view.pageCount, 3);
    QCOMPARE(view.selectedCount, SelectedCountShown::Read);
    QCOMPARE(browse.mode(), BrowseMode::Search);
    QCOMPARE(browse.current(), *view.page);
    QVERIFY(inst.prompter.verifyDone());
}

void tst_browsecontroller::moves_data() {
    // The moves made after a search-mode browse of all 250 names, and what the last one shows: the
    // page, or none when it did nothing (the page bar and the grid then stay as they are).
    QTest::addColumn<QStringList>("moves");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("pageNumber");

    QTest::newRow("next") << QStringList{"next"} << "101-200" << 2;
    QTest::newRow("next twice") << QStringList{"next", "next"} << "201-250" << 3;
    QTest::newRow("next past the last") << QStringList{"next", "next", "next"} << "" << 3;
    QTest::newRow("previous on the first") << QStringList{"previous"} << "" << 1;
    QTest::newRow("next then previous") << QStringList{"next", "previous"} << "1-100" << 1;
    QTest::newRow("last") << QStringList{"last"} << "201-250" << 3;
    QTest::newRow("last then previous") << QStringList{"last", "previous"} << "101-200" << 2;
    QTest::newRow("last then first") << QStringList{"last", "first"} << "1-100" << 1;
    QTest::newRow("first on the first") << QStringList{"first"} << "1-100" << 1;
}

void tst_browsecontroller::moves() {
    QFETCH(QStringList, moves);
    QFETCH(QString, shown);
    QFETCH(int, pageNumber);
    TestInstallation inst(SyntheticNames(kNames));
    BrowseController browse(*inst.db);
    browse.Browse(BrowseMode::Search, browse.FilterFor(BrowseMode::Search, searchOf(2)));

    std::optional<BrowseView> last;
    for (const QString& move : moves) {
        if (move == QLatin1String("next"))
            last = browse.MoveNext();
        else if (move == QLatin1String("previous"))
            last = browse.MovePrevious();
        else if (move == QLatin1String("last"))
            last = browse.MoveLast();
        else
            last = browse.MoveFirst();
    }
    QCOMPARE(last.has_value(), !shown.isEmpty());
    QCOMPARE(browse.pageNumber(), pageNumber);
    QCOMPARE(browse.pageCount(), 3);
    if (!last)
        return;
    QCOMPARE(span(*last), shown);
    QCOMPARE(last->pageNumber, pageNumber);
    QCOMPARE(last->pageCount, 3);
    QCOMPARE(last->selectedCount, SelectedCountShown::Read);
    // Only First browses again, and so sets the status line; the other moves leave it.
    QCOMPARE(last->status.has_value(), moves.last() == QLatin1String("first"));
    QCOMPARE(browse.current(), *last->page);
    QVERIFY(inst.prompter.verifyDone());
}

void tst_browsecontroller::firstKeepsTheBrowsedFilter() {
    TestInstallation inst(SyntheticNames(kNames));
    BrowseController browse(*inst.db);
    const Sql all = browse.FilterFor(BrowseMode::Search, searchOf(2));
    browse.Browse(BrowseMode::Search, all);
    QVERIFY(browse.MoveNext());
    // The boys alone would be 125 names: First reads the list browsed, not the criteria composed since.
    browse.FilterFor(BrowseMode::Search, searchOf(0));
    const std::optional<BrowseView> first = browse.MoveFirst();
    QVERIFY(first);
    QCOMPARE(first->status, std::optional<QString>(QStringLiteral("250 record(s) found")));
    QCOMPARE(span(*first), QStringLiteral("1-100"));
    QVERIFY(sameSql(browse.browseFilter(), all));
    QCOMPARE(browse.mode(), BrowseMode::Search);
}

void tst_browsecontroller::emptyBrowse() {
    TestInstallation inst(SyntheticNames(20));
    BrowseController browse(*inst.db);
    const BrowseView view = browse.Browse(BrowseMode::List, browse.FilterFor(BrowseMode::List, listOf("A")));
    QCOMPARE(view.status, std::optional<QString>(QStringLiteral("0 record(s) found")));
    // The grid is emptied of the rows of any browse before, and nothing is counted as ticked.
    QCOMPARE(span(view), QStringLiteral("-"));
    QCOMPARE(view.pageNumber, 0);
    QCOMPARE(view.pageCount, 0);
    QCOMPARE(view.selectedCount, SelectedCountShown::Zero);
    QCOMPARE(browse.mode(), BrowseMode::List);
    QVERIFY(!browse.MoveNext());
    QVERIFY(!browse.MovePrevious());
    const BrowseView last = browse.MoveLast();
    QCOMPARE(last.pageNumber, 0);
    QCOMPARE(last.pageCount, 0);
    QCOMPARE(span(last), QStringLiteral("-"));
    QVERIFY(inst.prompter.verifyDone());
}

void tst_browsecontroller::beforeFirstBrowse() {
    TestInstallation inst(SyntheticNames(20));
    BrowseController browse(*inst.db);
    QVERIFY(!browse.MoveFirst());
    QVERIFY(!browse.MoveNext());
    QVERIFY(!browse.MovePrevious());
    // Last sets the page bar in every mode, and shows no page and no count before a browse.
    const BrowseView last = browse.MoveLast();
    QVERIFY(!last.page);
    QVERIFY(!last.status);
    QCOMPARE(last.pageNumber, 0);
    QCOMPARE(last.pageCount, 0);
    QCOMPARE(last.selectedCount, SelectedCountShown::Unchanged);
    QCOMPARE(browse.mode(), BrowseMode::None);
}

void tst_browsecontroller::unreadFirstPage() {
    TestInstallation inst(SyntheticNames(kNames));
    BrowseController browse(*inst.db);
    const Sql all = browse.FilterFor(BrowseMode::Search, searchOf(2));
    QCOMPARE(browse.Browse(BrowseMode::Search, all).pageCount, 3);
    // The count of the filter is kept from the browse before; its first page can no longer be read.
    QVERIFY(inst.db->ExecuteSQL(Sql("drop table tblmeaning")));
    inst.prompter.expectAny();
    const BrowseView view = browse.Browse(BrowseMode::Search, all);
    QVERIFY(inst.prompter.verifyDone());
    // No count of rows the grid cannot show, and no page bar.
    QCOMPARE(view.status, std::optional<QString>(QStringLiteral("0 record(s) found")));
    QCOMPARE(span(view), QStringLiteral("-"));
    QCOMPARE(view.pageNumber, 0);
    QCOMPARE(view.pageCount, 0);
    QCOMPARE(view.selectedCount, SelectedCountShown::Zero);
    QVERIFY(!browse.MoveNext());
}

void tst_browsecontroller::warmReadsWithoutBrowsing() {
    TestInstallation inst(SyntheticNames(kNames));
    BrowseController browse(*inst.db);
    const std::optional<Page> first = browse.Warm(browse.FilterFor(BrowseMode::List, listOf("N")));
    QVERIFY(first);
    QCOMPARE(first->size(), 100);
    QCOMPARE(first->first().number, QStringLiteral("1"));
    QVERIFY(!browse.Warm(browse.FilterFor(BrowseMode::List, listOf("A"))));
    // Nothing is browsed: the page bar's moves still do nothing.
    QCOMPARE(browse.mode(), BrowseMode::None);
    QVERIFY(!browse.MoveNext());
    QVERIFY(inst.prompter.verifyDone());
}

QTEST_GUILESS_MAIN(tst_browsecontroller)
// The button counts the filters set, each once; the spellings box only changes the band, and an empty set
// (what Clear leaves) adds no clause to either mode.
void tst_browsecontroller::figureFiltersCounted_data() {
    QTest::addColumn<FigureFilters>("filters");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("caption");
    FigureFilters none;
    QTest::newRow("none") << none << 0 << "More c&riteria";
    FigureFilters spellings;
    spellings.spellingsTogether = true;
    QTest::newRow("spellings alone") << spellings << 0 << "More c&riteria";
    FigureFilters band = spellings;
    band.band = FigureFilters::Top1000;
    QTest::newRow("band with spellings") << band << 1 << "More c&riteria (1)";
    FigureFilters letters;
    letters.lettersFrom = 3;
    letters.lettersTo = 6;
    QTest::newRow("letters from and to") << letters << 1 << "More c&riteria (1)";
    FigureFilters all = band;
    all.trend = FigureFilters::Rising;
    all.balance = FigureFilters::Unisex;
    all.syllables = 4;
    all.lettersTo = 5;
    QTest::newRow("every one") << all << 5 << "More c&riteria (5)";
}

void tst_browsecontroller::figureFiltersCounted() {
    QFETCH(FigureFilters, filters);
    QFETCH(int, count);
    QFETCH(QString, caption);
    QCOMPARE(filters.count(), count);
    QCOMPARE(FigureFilters::ButtonCaption(filters.count()), caption);
    TestInstallation inst(SyntheticNames(10));
    BrowseController browse(*inst.db);
    BrowseCriteria c = listOf(QStringLiteral("N"));
    c.figures = filters;
    for (const BrowseMode mode : {BrowseMode::List, BrowseMode::Search}) {
        const Sql filter = browse.FilterFor(mode, c);
        const Sql plain =
            mode == BrowseMode::List ? NameFilter::ListFilter(c.list) : NameFilter::SearchFilter(c.search);
        QCOMPARE(!sameSql(filter, plain), count > 0);
        QVERIFY(filter.text().startsWith(plain.text()));
        // Bound, never spliced: the chosen bounds are values.
        if (filters.lettersTo > 0)
            QVERIFY(filter.values().contains(QString::number(filters.lettersTo)));
    }
    // Cleared, the criteria compose the filter of no figures at all.
    c.figures = FigureFilters();
    QVERIFY(sameSql(browse.FilterFor(BrowseMode::List, c), NameFilter::ListFilter(c.list)));
}

#include "tst_browsecontroller.moc"
