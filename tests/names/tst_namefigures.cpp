// SPDX-License-Identifier: MIT
// The classes of the figures at their edges, the figures drawn from a name's years, and the births and ranks
// of spelling groups.
#include "catalog/BirthsBlobEncode.h"
#include "catalog/FiguresTable.h"
#include "data/Statement.h"
#include "names/NameFigures.h"
#include "support/TestInstallation.h"

#include <QTest>

using namespace NameFigures;

// Checks how a name's yearly births become the figures shown for it. Count() sums the years,
// BandOf(), TrendOf() and BalanceOf() sort the sums into classes, and FiguresTable joins spelling
// groups, ranks them and writes the result to the database. The classes are tested on both sides
// of their limits, the group figures on small tables made by hand, and the last test takes one
// small store through the whole path. The declarations here let the enums and optionals be columns
// of test data.
Q_DECLARE_METATYPE(NameFigures::Band)
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(std::optional<NameFigures::Trend>)
Q_DECLARE_METATYPE(std::optional<double>)

class tst_namefigures : public QObject {
    Q_OBJECT
private slots:
    // An empty rank means that the name had no births in the latest year; then the births of ten
    // years decide. The ranked rows sit on both sides of 100 and 1000.
    void band_data() {
        QTest::addColumn<std::optional<int>>("rank");
        QTest::addColumn<qint64>("births10");
        QTest::addColumn<Band>("band");
        QTest::newRow("rank 1") << std::optional<int>(1) << qint64(150000) << Band::Top100;
        QTest::newRow("rank 100") << std::optional<int>(100) << qint64(30000) << Band::Top100;
        QTest::newRow("rank 101") << std::optional<int>(101) << qint64(30000) << Band::Top1000;
        QTest::newRow("rank 1000") << std::optional<int>(1000) << qint64(3000) << Band::Top1000;
        QTest::newRow("rank 1001") << std::optional<int>(1001) << qint64(3000) << Band::LessCommon;
        // With no rank, five births in ten years are still less common, and four, as in the next
        // row, are rare.
        QTest::newRow("no births this year, 5 in ten") << std::optional<int>() << qint64(5) << Band::LessCommon;
        QTest::newRow("no births this year, 4 in ten") << std::optional<int>() << qint64(4) << Band::Rare;
        QTest::newRow("none at all") << std::optional<int>() << qint64(0) << Band::Rare;
    }
    void band() {
        QFETCH(std::optional<int>, rank);
        QFETCH(qint64, births10);
        QFETCH(Band, band);
        QCOMPARE(BandOf(rank, births10), band);
    }

    // recent and before are the births of the last five years and of the five years before them.
    // An empty trend means that there are too few births to say anything, which is not the same as
    // steady.
    void trend_data() {
        QTest::addColumn<qint64>("recent");
        QTest::addColumn<qint64>("before");
        QTest::addColumn<int>("firstYear");
        QTest::addColumn<int>("peakYear");
        QTest::addColumn<std::optional<Trend>>("trend");
        const auto none = std::optional<Trend>();
        // The sex's births are the same in both spans, so the shares change as the births do.
        QTest::newRow("6% up") << qint64(10600) << qint64(10000) << 1880 << 2024 << std::optional(Trend::Rising);
        // 10400 against 10000 is a ratio of 1.04 and stays steady, while 1.06 in the row above is
        // rising. The limit lies between the two, and the two rows after this mirror it downwards.
        QTest::newRow("4% up: steady") << qint64(10400) << qint64(10000) << 1880 << 2024
                                       << std::optional(Trend::Steady);
        QTest::newRow("6% down") << qint64(9400) << qint64(10000) << 1880 << 2014 << std::optional(Trend::Falling);
        QTest::newRow("4% down: steady") << qint64(9600) << qint64(10000) << 1880 << 2014
                                         << std::optional(Trend::Steady);
        // 30 against 25 is 20% up, but well within chance.
        QTest::newRow("small counts: steady")
            << qint64(30) << qint64(25) << 1950 << 1990 << std::optional(Trend::Steady);
        // 30 and 19 make 49 births, and no trend is given. The next row has 50 and 0 and gets one,
        // so the floor is 50 births over both spans together.
        QTest::newRow("below the floor") << qint64(30) << qint64(19) << 1950 << 1990 << none;
        QTest::newRow("at the floor, none before")
            << qint64(50) << qint64(0) << 1950 << 2022 << std::optional(Trend::Rising);
        // One empty span is allowed as long as the other reaches the floor. With nothing before,
        // as in the row above, there is no ratio to form and the name must still come out as
        // rising.
        QTest::newRow("gone lately") << qint64(0) << qint64(60) << 1950 << 2016 << std::optional(Trend::Falling);
        QTest::newRow("peak 1959, rising")
            << qint64(2000) << qint64(1000) << 1900 << 1959 << std::optional(Trend::Comeback);
        // The same births as in the row above, with the peak one year later, are an ordinary rise:
        // a peak up to 1959 counts as old enough for a comeback.
        QTest::newRow("peak 1960, rising")
            << qint64(2000) << qint64(1000) << 1900 << 1960 << std::optional(Trend::Rising);
        // An old peak alone makes no comeback; the share must be rising as well.
        QTest::newRow("peak 1920, falling")
            << qint64(500) << qint64(1000) << 1900 << 1920 << std::optional(Trend::Falling);
        // The births halve, yet the name is new: a first year after 2000 goes before the
        // direction. The next row, with 2000, falls as usual.
        QTest::newRow("first in 2001") << qint64(500) << qint64(1000) << 2001 << 2012 << std::optional(Trend::New);
        QTest::newRow("first in 2000") << qint64(500) << qint64(1000) << 2000 << 2012 << std::optional(Trend::Falling);
        // The floor is applied before newness, and 20 and 10 make just 30 births.
        QTest::newRow("new but too few") << qint64(20) << qint64(10) << 2010 << 2020 << none;
    }
    void trend() {
        QFETCH(qint64, recent);
        QFETCH(qint64, before);
        QFETCH(int, firstYear);
        QFETCH(int, peakYear);
        QFETCH(std::optional<Trend>, trend);
        // The order is the name's recent and earlier births, the sex's births in the same two
        // spans, then the first and the peak year. Equal totals of 8000000 leave the name's own
        // change as the change of its share.
        QCOMPARE(TrendOf({recent, before, 8000000, 8000000, firstYear, peakYear}), trend);
    }

    // A name holding its births while its sex's births fall has a growing share.
    void trendIsShareOfTheSex() {
        // 10000 of 8000000 is 0.125% and 10000 of 9000000 is about 0.111%, so the share grew by
        // 12.5% although the births stood still. With the totals exchanged, it fell by about 11%.
        QCOMPARE(TrendOf({10000, 10000, 8000000, 9000000, 1880, 2020}), std::optional(Trend::Rising));
        QCOMPARE(TrendOf({10000, 10000, 9000000, 8000000, 1880, 2020}), std::optional(Trend::Falling));
    }

    void trendTexts() {
        for (const Trend t : {Trend::Rising, Trend::Falling, Trend::Steady, Trend::Comeback, Trend::New}) {
            QCOMPARE(TrendFromKey(Key(t)), std::optional(t));
            // The key is the shown text in small letters, so changing the wording of a trend
            // changes its key as well, and keys already written would no longer be read.
            QCOMPARE(Text(t).toLower(), Key(t));
        }
        QCOMPARE(Text(Trend::Comeback), QStringLiteral("Comeback"));
        // Reading a key ignores case, and an unknown word gives an empty optional, not a default
        // trend.
        QCOMPARE(TrendFromKey(u"Rising"), std::optional(Trend::Rising));
        QCOMPARE(TrendFromKey(u"up"), std::nullopt);
        QCOMPARE(Text(Band::Top1000), QStringLiteral("Top 1,000"));
        QCOMPARE(Text(Balance::Mostly), QStringLiteral("Mostly this gender"));
    }

    // share is this sex's part of the name's recent births among both sexes. Both limits, 0.30 and
    // 0.70, belong to unisex; below them there is no class, and above them the name is mostly this
    // gender's.
    void balance_data() {
        QTest::addColumn<std::optional<double>>("share");
        QTest::addColumn<int>("balance"); // -1 neither
        QTest::newRow("no recent births") << std::optional<double>() << -1;
        QTest::newRow("0.29") << std::optional(0.29) << -1;
        QTest::newRow("0.30") << std::optional(0.30) << int(Balance::Unisex);
        QTest::newRow("0.50") << std::optional(0.50) << int(Balance::Unisex);
        QTest::newRow("0.70") << std::optional(0.70) << int(Balance::Unisex);
        QTest::newRow("0.71") << std::optional(0.71) << int(Balance::Mostly);
        QTest::newRow("all") << std::optional(1.0) << int(Balance::Mostly);
    }
    void balance() {
        QFETCH(std::optional<double>, share);
        QFETCH(int, balance);
        const std::optional<Balance> b = BalanceOf(share);
        QCOMPARE(b ? int(*b) : -1, balance);
    }

    void count() {
        // Latest year 2024: the last 5 years are 2020-2024, the 5 before 2015-2019.
        const QList<BirthsBlob::Year> years = {{1950, 300, 40}, {1951, 300, 41}, {2014, 9, 900}, {2015, 10, 800},
                                               {2019, 20, 700}, {2020, 30, 600}, {2024, 40, 500}};
        // Each entry above is a year, its births and its rank in the data. Years without births
        // are simply absent, so the spans must go by the year and not by the position in the list.
        const Figures f = Count(years, 2024);
        QCOMPARE(f.latestBirths, 40);
        QCOMPARE(f.latestDataRank, 500);
        // 2015 to 2024 give 10 + 20 + 30 + 40 = 100. The 9 births of 2014 fall just outside and
        // are added in the twenty-year sum, which makes 109.
        QCOMPARE(f.births10, 100);
        QCOMPARE(f.births20, 109);
        // 30 + 40 for 2020 to 2024 and, in the next line, 10 + 20 for 2015 to 2019. The two spans
        // share no year and together equal births10.
        QCOMPARE(f.recent, 70);
        QCOMPARE(f.before, 30);
        QCOMPARE(f.firstYear, 1950);
        QCOMPARE(f.peakYear, 1950); // the first of equal peaks
        QCOMPARE(f.peakBirths, 300);
        // The rank of 1990 must not be carried forward: without births in the latest year both the
        // births and the rank are 0.
        const Figures gone = Count({{1990, 12, 3000}}, 2024);
        QCOMPARE(gone.latestBirths, 0);
        QCOMPARE(gone.latestDataRank, 0);
        QCOMPARE(gone.births10, 0);
        // A name without any years must not reach for a first entry; its first year stays 0.
        QCOMPARE(Count({}, 2024).firstYear, 0);
    }

    // Letters alone count, so Mary-Kate has 8 although it is 9 characters long, and blanks and
    // apostrophes are left out likewise.
    void letters_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("letters");
        QTest::newRow("plain") << "Olivia" << 6;
        QTest::newRow("hyphen") << "Mary-Kate" << 8;
        QTest::newRow("apostrophe") << "D'Andre" << 6;
        QTest::newRow("space") << "Anna Maria" << 9;
        // The e is followed by a separate combining mark, so the string is four units long but has
        // three letters.
        QTest::newRow("accent written apart") << QStringLiteral("Zoe\u0308") << 3;
        QTest::newRow("accented") << QStringLiteral("Árpád") << 5;
    }
    void letters() {
        QFETCH(QString, name);
        QFETCH(int, letters);
        QCOMPARE(Letters(name), letters);
    }

    // Group births are the sums over the group; groups rank among groups and lone names, equal births alike.
    void groups() {
        // Fills in the two figures that the group sums are made from; the others keep their
        // defaults.
        auto own = [](qint64 latest, qint64 ten) {
            Figures f;
            f.latestBirths = latest;
            f.births10 = ten;
            return f;
        };
        // The figures are keyed by the name in small letters, while the groups below use the shown
        // spelling, so the lookup has to fold case. Liam is in no group and takes part with his
        // own births.
        const QHash<QString, Figures> figures = {{"aiden", own(100, 900)}, {"aidan", own(60, 500)},
                                                 {"ayden", own(50, 400)},  {"liam", own(150, 1500)},
                                                 {"noah", own(110, 1000)}, {"zed", own(0, 3)}};
        // The same pair from both sides counts once; Ayden is only in Aiden's list.
        const FiguresTable::Groups groups = {
            {"Aiden", "Aidan", "Ayden"}, {"Aidan", "Aiden"}, {"Ayden", "Aiden"}, {"Noah", "Zed"}, {"Zed", "Noah"}};
        const QHash<QString, FiguresTable::GroupFigure> g = FiguresTable::GroupFigures(groups, figures);
        // 100 + 60 + 50 for the latest year and, in the next line, 900 + 500 + 400 for ten years.
        QCOMPARE(g.value("aiden").latestBirths, 210);
        QCOMPARE(g.value("aiden").births10, 1800);
        QCOMPARE(g.value("aiden").rank, std::optional(1));
        // Each name takes the group it leads.
        QCOMPARE(g.value("aidan").latestBirths, 160);
        // Ayden leads a group with Aiden alone, so it has 50 + 100. Aidan is not added through
        // Aiden: groups are not chained.
        QCOMPARE(g.value("ayden").latestBirths, 150);
        QCOMPARE(g.value("liam").latestBirths, 150);
        // 210, 160, 150 (Ayden's), 150 (Liam alone), 110 (Noah with Zed).
        QCOMPARE(g.value("aidan").rank, std::optional(2));
        QCOMPARE(g.value("ayden").rank, std::optional(3));
        // Equal sums share rank 3, and the next rank is then 5, not 4.
        QCOMPARE(g.value("liam").rank, std::optional(3));
        QCOMPARE(g.value("noah").rank, std::optional(5));
        // Zed has no births of its own in the latest year but is ranked through Noah's 110. The
        // sum over the group decides.
        QCOMPARE(g.value("zed").rank, std::optional(5));
        QCOMPARE(g.value("zed").births10, 1003);
        // A group without births in the latest year has no rank.
        const auto lone = FiguresTable::GroupFigures({{"Zed"}}, {{"zed", own(0, 3)}});
        QCOMPARE(lone.value("zed").rank, std::nullopt);
    }

    // The groups come from the table of whole groups as from the table of pairs.
    void readGroups_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QStringList>("boys");  // each group's members, sorted, joined by ","
        QTest::addColumn<QStringList>("girls"); // likewise
        // In a table of pairs each name leads its own group: Aiden has two partners, while Aidan
        // and Ayden each have just Aiden. The boys therefore give three overlapping groups and the
        // girls the same pair twice.
        QTest::newRow("pairs") << "spelling_name TEXT COLLATE NOCASE, spelling_sex TEXT COLLATE NOCASE, "
                                  "spelling_other TEXT COLLATE NOCASE"
                               << "('Aiden','B','Aidan'), ('Aidan','B','Aiden'), ('Aiden','B','Ayden'), "
                                  "('Ayden','B','Aiden'), ('Riley','g','Rylee'), ('Rylee','G','Riley')"
                               << QStringList{"Aidan,Aiden", "Aidan,Aiden,Ayden", "Aiden,Ayden"}
                               << QStringList{"Riley,Rylee", "Riley,Rylee"};
        // Number 7 is used for boys and for girls, so a group is known by sex and number together.
        // Here each group comes once, and Liam, with no partner, is a group of one.
        QTest::newRow("groups") << "spelling_name TEXT COLLATE NOCASE, spelling_sex TEXT COLLATE NOCASE, "
                                   "spelling_group INTEGER, spelling_births INTEGER"
                                << "('Aiden','B',7,10), ('Aidan','B',7,5), ('Ayden','B',7,4), ('Riley','g',7,9), "
                                   "('Rylee','G',7,3), ('Liam','B',2,20)"
                                << QStringList{"Aidan,Aiden,Ayden", "Liam"} << QStringList{"Riley,Rylee"};
    }
    void readGroups() {
        QFETCH(QString, table);
        QFETCH(QString, rows);
        QFETCH(QStringList, boys);
        QFETCH(QStringList, girls);
        TestInstallation store;
        QVERIFY(store.ok());
        // Replaces the spelling table with one in the layout of the row. ReadGroups() gets no hint
        // about which layout it is and has to find out from the database.
        QVERIFY(store.db->runScript(QStringLiteral("DROP TABLE tblspelling; CREATE TABLE tblspelling (%1); "
                                                   "INSERT INTO tblspelling VALUES %2")
                                        .arg(table, rows)
                                        .toUtf8()));
        QHash<QString, FiguresTable::Groups> groups;
        QString error;
        QVERIFY2(FiguresTable::ReadGroups(*store.db, &groups, &error), qPrintable(error));
        auto joined = [](const FiguresTable::Groups& list) {
            QStringList out;
            // Each group is copied because sorting changes it. Members and groups are sorted since
            // this test is about who belongs together, not about the order they are read in.
            for (QStringList g : list) {
                g.sort();
                out << g.join(u',');
            }
            out.sort();
            return out;
        };
        QCOMPARE(joined(groups.value("B")), boys);
        QCOMPARE(joined(groups.value("G")), girls);
        // The rows mix g and G, and both must end under the key G. A third key would mean that the
        // case of the sex was not folded.
        QCOMPARE(groups.size(), 2);
    }

    // The table on a small store: ranks of the latest year in the data's order, the spelling's share of each
    // sex, group births, syllables from the pronunciations, and the empty figures of a name without births.
    void write() {
        // Zed gets no births below, so the store also covers a name that has just its place in the
        // catalogue.
        TestInstallation store({{"Robin", "B", "English", "robin"},
                                {"Robin", "G", "English", "robin"},
                                {"Robyn", "G", "English", "robin"},
                                {"Mary-Kate", "G", "English", "mary"},
                                {"Zed", "B", "English", "zed"}});
        QVERIFY(store.ok());
        {
            // The block ends the writer's life before the tables are filled further and the
            // figures are written. The births have to be committed first, since Write() reads them
            // from the same store.
            CatalogWriter writer(*store.db);
            QString error;
            QVERIFY2(writer.begin(&error), qPrintable(error));
            using Y = QList<BirthsBlob::Year>;
            writer.addBirths("Robin", "B", BirthsBlob::Encode(Y{{2015, 10, 1}, {2024, 30, 1}}));
            // Ann and Robin share the girls' most births; the data ranks Robin first.
            writer.addBirths("Robin", "G", BirthsBlob::Encode(Y{{1950, 200, 9}, {2024, 60, 1}}));
            // Ann is not among the names of the store. She gets no row of figures but still takes
            // rank 2 in the data, which puts Robyn at 3 and Mary-Kate at 4.
            writer.addBirths("Ann", "G", BirthsBlob::Encode(Y{{2024, 60, 2}}));
            writer.addBirths("Robyn", "G", BirthsBlob::Encode(Y{{2024, 20, 3}}));
            writer.addBirths("Mary-Kate", "G", BirthsBlob::Encode(Y{{2024, 5, 4}}));
            QVERIFY2(writer.commit(&error), qPrintable(error));
        }
        // 2024 as the last year fixes the spans for all names. The spelling pair is for girls
        // only, so the boys' Robin stays on his own, and Robyn gets no pronunciation, which leaves
        // her syllables empty.
        QVERIFY(store.db->runScript(
            "INSERT INTO tblbirthsyears VALUES (1950, 2024); "
            "INSERT INTO tblspelling VALUES ('Robin', 'G', 'Robyn'), ('Robyn', 'G', 'Robin'); "
            "CREATE TABLE tblphoneme (phon_name TEXT COLLATE NOCASE, phon_sex TEXT COLLATE NOCASE, "
            "phon_form TEXT, phon_syllables INTEGER, phon_stress INTEGER, phon_source TEXT, "
            "PRIMARY KEY (phon_name, phon_sex)) WITHOUT ROWID; "
            "INSERT INTO tblphoneme VALUES ('Robin', 'B', '', 2, 0, 'data'), ('Robin', 'G', '', 2, 0, 'data'), "
            "('Mary-Kate', 'G', '', 3, 0, 'data')"));
        FiguresTable::Counts counts;
        QString error;
        QVERIFY2(FiguresTable::Write(*store.db, &counts, &error), qPrintable(error));
        // One row for each name and sex in the store, with Zed included and Ann left out.
        QCOMPARE(counts.rows, 5);
        QCOMPARE(counts.latestYear, 2024);
        QCOMPARE(counts.withSyllables, 3);
        // Joins each row into one string so that a mismatch shows the whole row. coalesce() turns
        // a NULL into a dash; without it, one NULL would make the entire string NULL.
        const QStringList rows = store.column(
            "SELECT fig_name || ' ' || fig_sex || ': ' || fig_latest_births || ' ' || coalesce(fig_latest_rank, '-') "
            "|| ' ' || fig_births10 || ' ' || coalesce(fig_first_year, '-') || ' ' || coalesce(fig_peak_year, '-') "
            "|| ' ' || coalesce(fig_peak_births, '-') || ' ' || coalesce(fig_trend, '-') || ' ' || "
            "coalesce(round(fig_sex_share, 2), '-') || ' ' || coalesce(fig_syllables, '-') || ' ' || fig_letters || "
            "' | ' || fig_group_latest_births || ' ' || coalesce(fig_group_latest_rank, '-') || ' ' || "
            "fig_group_births10 FROM tblfigures ORDER BY fig_name, fig_sex");
        // Robin has 40 boys' and 60 girls' births in ten years, hence the shares 0.4 and 0.6. The
        // girls' 200 births of 1950 set the peak but are outside the ten years. Robin and Robyn
        // each reach 60 + 20 = 80 and share group rank 1. Mary-Kate follows at 3, because Ann, who
        // is not in the store, takes no place among the groups. Zed has zeros for births and
        // dashes for what cannot be known.
        QCOMPARE(rows, (QStringList{"Mary-Kate G: 5 4 5 2024 2024 5 - 1.0 3 8 | 5 3 5",
                                    "Robin B: 30 1 40 2015 2024 30 - 0.4 2 5 | 30 1 40",
                                    "Robin G: 60 1 60 1950 1950 200 - 0.6 2 5 | 80 1 80",
                                    "Robyn G: 20 3 20 2024 2024 20 - 1.0 - 5 | 80 1 80",
                                    "Zed B: 0 - 0 - - - - - - 3 | 0 - 0"}));
    }
};

QTEST_GUILESS_MAIN(tst_namefigures)
#include "tst_namefigures.moc"
