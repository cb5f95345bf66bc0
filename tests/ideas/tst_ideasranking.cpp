// SPDX-License-Identifier: MIT
// The Ideas ranking and the name's generation on a real store: two shortlists of five names of different
// eras get names of their own era, never a liked, ticked, respelled or shortened one; the filters' seam
// is honoured; the generation year and the line of a chosen year.
#include "StyleFixture.h"
#include "ideas/IdeasRanking.h"
#include "ideas/SameStyle.h"
#include "namecard/NameCard.h"
#include "namecard/NameGeneration.h"

#include <QTest>

using StyleFixture::kTwenties;
using StyleFixture::kTwentyTens;

namespace {
QList<IdeasRanking::Liked> girls(const QStringList& names) {
    QList<IdeasRanking::Liked> out;
    for (const QString& n : names)
        out.append({n, "G"});
    return out;
}

QStringList namesOf(const QList<IdeasRanking::Idea>& ideas) {
    QStringList out;
    for (const IdeasRanking::Idea& i : ideas)
        out << i.name;
    return out;
}
} // namespace

class tst_ideasranking : public QObject {
    Q_OBJECT
private slots:
    void eras_data();
    void eras();
    void erasOfTheCatalogueTool_data();
    void erasOfTheCatalogueTool();
    void shortlistCountsAsLiked();
    void honoursTheFilters();
    void why_data();
    void why();
    void cardNeighbours();
    void packedNeighbours();
    void tickEveryOrigin();
    void generation_data();
    void generation();
    void yearLine_data();
    void yearLine();
};

void tst_ideasranking::eras_data() {
    QTest::addColumn<QStringList>("liked");
    QTest::addColumn<QStringList>("era");
    QTest::addColumn<QStringList>("never"); // spellings and nicknames of the liked names
    QTest::newRow("1920s") << StyleFixture::liked(kTwenties) << kTwenties << QStringList{"Dorthy", "Dot"};
    QTest::newRow("2010s") << StyleFixture::liked(kTwentyTens) << kTwentyTens << QStringList{"Liv", "Arya"};
}

void tst_ideasranking::eras() {
    QFETCH(QStringList, liked);
    QFETCH(QStringList, era);
    QFETCH(QStringList, never);
    StyleFixture::Store store;
    QVERIFY(store.ok);
    store.tick(liked);
    Database& db = *store.inst.db;

    const QList<IdeasRanking::Liked> likedNames = IdeasRanking::LikedNames(db);
    QCOMPARE(likedNames.size(), liked.size());
    const QList<IdeasRanking::Idea> ideas = IdeasRanking::Rank(db, likedNames);
    const QStringList names = namesOf(ideas);
    // The other five of the era first, in any order, then Evelyn (near both eras), then the other era.
    QVERIFY2(names.size() >= 6, qPrintable(names.join(", ")));
    QStringList top = names.mid(0, 5);
    QStringList expected = era.mid(5);
    top.sort();
    expected.sort();
    QCOMPARE(top, expected);
    QCOMPARE(names.at(5), QStringLiteral("Evelyn"));
    for (const QString& n : liked + never)
        QVERIFY2(!names.contains(n, Qt::CaseInsensitive), qPrintable(n + " suggested: " + names.join(", ")));
    // Summed over every liked name: each of the era's names is suggested by all five, strongest first.
    QCOMPARE(ideas.first().because.size(), 5);
    for (qsizetype i = 1; i < ideas.size(); ++i)
        QVERIFY(ideas.at(i - 1).score >= ideas.at(i).score);
    QVERIFY(IdeasRanking::Why(ideas.first()).startsWith(QStringLiteral("same era as ")));

    // A suggestion ticked meanwhile goes, and what it suggests comes in.
    store.tick({ideas.first().name});
    const QStringList again = namesOf(IdeasRanking::Rank(db, IdeasRanking::LikedNames(db)));
    QVERIFY(!again.contains(ideas.first().name));
}

void tst_ideasranking::erasOfTheCatalogueTool_data() {
    QTest::addColumn<QStringList>("liked");
    QTest::addColumn<QStringList>("era");
    QTest::addColumn<QStringList>("never"); // a spelling, and a nickname of the shipped data
    QTest::newRow("1920s") << StyleFixture::liked(kTwenties) << kTwenties << QStringList{"Dorthy", "Dora"};
    QTest::newRow("2010s") << StyleFixture::liked(kTwentyTens) << kTwentyTens << QStringList{"Arya", "Ollie"};
}

// The same on the style table the catalogue tool computes from the births: the era's names lead.
void tst_ideasranking::erasOfTheCatalogueTool() {
    QFETCH(QStringList, liked);
    QFETCH(QStringList, era);
    QFETCH(QStringList, never);
    StyleFixture::Store store(true);
    QVERIFY(store.ok);
    store.tick(liked);
    Database& db = *store.inst.db;
    const QStringList names = namesOf(IdeasRanking::Rank(db, IdeasRanking::LikedNames(db)));
    QVERIFY2(names.size() >= 5, qPrintable(names.join(", ")));
    for (const QString& n : names.mid(0, 5))
        QVERIFY2(era.contains(n), qPrintable(n + " leads: " + names.join(", ")));
    for (const QString& n : liked + never)
        QVERIFY2(!names.contains(n, Qt::CaseInsensitive), qPrintable(n + " suggested: " + names.join(", ")));
}

void tst_ideasranking::shortlistCountsAsLiked() {
    StyleFixture::Store store;
    QVERIFY(store.ok);
    Database& db = *store.inst.db;
    QVERIFY(IdeasRanking::LikedNames(db).isEmpty());
    QVERIFY(IdeasRanking::Rank(db, {}).isEmpty());
    // Saved in the shortlist, unticked since: still a liked name.
    QVERIFY(db.ExecuteSQL(Sql("insert into tblresult (name_desc, name_orgid, name_sex, name_meaning, name_first, "
                              "name_select) values ('Olivia', 'English', 'G', '', 'O', 'Y') ")));
    store.tick({"Olivia"});
    store.tick({"Ava"});
    const QList<IdeasRanking::Liked> liked = IdeasRanking::LikedNames(db);
    QCOMPARE(liked.size(), 2); // Olivia once, though ticked and shortlisted
    QVERIFY(db.ExecuteSQL(Sql("update tblmaster set name_select = 'N' where name_desc = 'Olivia' ")));
    const QStringList names = namesOf(IdeasRanking::Rank(db, IdeasRanking::LikedNames(db)));
    QVERIFY(!names.contains("Olivia"));
    QVERIFY(!names.contains("Liv"));
    QVERIFY(names.contains("Amelia"));
}

void tst_ideasranking::honoursTheFilters() {
    StyleFixture::Store store;
    QVERIFY(store.ok);
    Database& db = *store.inst.db;
    const QList<IdeasRanking::Liked> liked = girls(StyleFixture::liked(kTwenties));
    // A predicate: no name beginning with B.
    const QStringList noB = namesOf(IdeasRanking::Rank(
        db, liked, [](const QString& name, const QString&) { return !name.startsWith(QLatin1Char('B')); }));
    QVERIFY(!noB.isEmpty());
    QVERIFY(!noB.contains("Betty"));
    QVERIFY(noB.contains("Doris"));
    // A filter's clause on the name's own row, its value bound: only names of Hebrew origin (Betty has one).
    const Sql clause =
        Sql("and exists (select 1 from tblorg where org_id = name_orgid and org_desc = ") + Sql::value("Hebrew") + ") ";
    QCOMPARE(namesOf(IdeasRanking::Rank(db, liked, IdeasRanking::KeepMatching(db, clause))), QStringList{"Betty"});
    // No clause keeps every name; one the store cannot read keeps none.
    QVERIFY(!IdeasRanking::KeepMatching(db, Sql()));
    QVERIFY(IdeasRanking::Rank(db, liked, IdeasRanking::KeepMatching(db, Sql("and no_such_column = 1 "))).isEmpty());
    // At most the number asked for.
    QCOMPARE(IdeasRanking::Rank(db, liked, {}, 3).size(), 3);
}

void tst_ideasranking::why_data() {
    QTest::addColumn<QStringList>("because");
    QTest::addColumn<QString>("why");
    QTest::newRow("one") << QStringList{"Olivia"} << "same era as Olivia";
    QTest::newRow("two") << QStringList{"Olivia", "Amelia"} << "same era as Olivia and Amelia";
    QTest::newRow("three") << QStringList{"Ruth", "Helen", "Mildred"} << "same era as Ruth, Helen and Mildred";
    QTest::newRow("five") << QStringList{"Ruth", "Helen", "Mildred", "Frances", "Dorothy"}
                          << "same era as Ruth, Helen, Mildred and 2 more";
}

void tst_ideasranking::why() {
    QFETCH(QStringList, because);
    QFETCH(QString, why);
    IdeasRanking::Idea idea{"X", "G", 1, because};
    QCOMPARE(IdeasRanking::Why(idea), why);
}

void tst_ideasranking::cardNeighbours() {
    StyleFixture::Store store;
    QVERIFY(store.ok);
    Database& db = *store.inst.db;
    const QList<SameStyle::Neighbour> near = SameStyle::Nearest(db, "dorothy", "g");
    QCOMPARE(near.size(), SameStyle::kCardCount);
    QCOMPARE(near.first().name, QStringLiteral("Mildred"));
    for (const SameStyle::Neighbour& n : near)
        QVERIFY2(kTwenties.contains(n.name), qPrintable(n.name));
    QVERIFY(SameStyle::Nearest(db, "Dorothy", "B").isEmpty());
    QVERIFY(SameStyle::Nearest(db, "Nobody", "G").isEmpty());
}

// The stored list reads back as written, scores bit for bit and names in any script; a value cut short
// reads as none; a neighbour the catalogue no longer lists is passed over, and the next one takes its place.
void tst_ideasranking::packedNeighbours() {
    const QList<SameStyle::Neighbour> near{{QStringLiteral("Zoë"), double(0.987654f)},
                                           {QStringLiteral("Łucja"), double(0.5f)},
                                           {QStringLiteral("Mary Ann"), double(1e-7f)}};
    const QByteArray packed = SameStyle::Pack(near);
    QCOMPARE(SameStyle::Unpack(packed), near);
    QVERIFY(SameStyle::Unpack(QByteArray()).isEmpty());
    for (const qsizetype cut : {packed.size() - 1, qsizetype(3), qsizetype(6)})
        QVERIFY2(SameStyle::Unpack(packed.left(cut)).isEmpty(), qPrintable(QString::number(cut)));

    StyleFixture::Store store;
    QVERIFY(store.ok);
    Database& db = *store.inst.db;
    QVERIFY(db.ExecuteSQL(Sql("delete from tblmaster where name_desc = 'Mildred' ")));
    const QList<SameStyle::Neighbour> left = SameStyle::Nearest(db, "Dorothy", "G");
    QCOMPARE(left.size(), SameStyle::kCardCount);
    QCOMPARE(left.first().name, QStringLiteral("Ruth"));
    QCOMPARE(left.last().name, QStringLiteral("Lois"));
}

void tst_ideasranking::tickEveryOrigin() {
    StyleFixture::Store store;
    QVERIFY(store.ok);
    Database& db = *store.inst.db;
    QStringList origins;
    QVERIFY(IdeasRanking::SetTicked(db, "Betty", "G", true, &origins));
    QCOMPARE(origins, (QStringList{"English", "Hebrew"}));
    QCOMPARE(store.inst.value("select count(*) from tblmaster where name_desc = 'Betty' and name_select = 'Y' "),
             QStringLiteral("2"));
    QVERIFY(IdeasRanking::SetTicked(db, "Betty", "G", false, &origins));
    QVERIFY(origins.isEmpty());
    QCOMPARE(store.inst.value("select count(*) from tblmaster where name_select = 'Y' "), QStringLiteral("0"));
}

void tst_ideasranking::generation_data() {
    QTest::addColumn<QList<BirthsBlob::Year>>("years");
    QTest::addColumn<int>("year"); // 0: none
    QTest::newRow("one wave") << StyleFixture::wave(1924, 9000, 5) << 1925;
    QTest::newRow("rounded down") << StyleFixture::wave(1922, 9000, 5) << 1920;
    QTest::newRow("still rising") << StyleFixture::wave(2030, 9000, 5) << 2020;
    // Two waves: the small early one does not drag the year between them, where few were born.
    QList<BirthsBlob::Year> comeback = StyleFixture::wave(1900, 3000, 50);
    comeback += StyleFixture::wave(2010, 8000, 10);
    QTest::newRow("comeback") << comeback << 2010;
    QTest::newRow("few births") << QList<BirthsBlob::Year>{{1950, 40, 900}, {1951, 40, 900}} << 0;
    QTest::newRow("enough births") << QList<BirthsBlob::Year>{{1950, 60, 900}, {1951, 60, 900}} << 1950;
    QTest::newRow("none") << QList<BirthsBlob::Year>{} << 0;
    QTest::newRow("first years") << QList<BirthsBlob::Year>{{1880, 5000, 1}, {1881, 10, 1}} << 1880;
}

void tst_ideasranking::generation() {
    QFETCH(QList<BirthsBlob::Year>, years);
    QFETCH(int, year);
    const BirthsSeries series(years, 1880, 2024);
    const std::optional<int> got = NameGeneration::Year(series);
    QCOMPARE(got.value_or(0), year);
    QCOMPARE(NameGeneration::Line("Dorothy", false, series),
             year ? QStringLiteral("Most girls called Dorothy were born around %1").arg(year) : QString());
    if (year)
        QCOMPARE(NameGeneration::Line("Jack", true, series),
                 QStringLiteral("Most boys called Jack were born around %1").arg(year));
}

void tst_ideasranking::yearLine_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("boys");
    QTest::addColumn<QString>("line");
    QTest::newRow("ranked") << 1990 << false << "In 1990: rank 35, 12,345 girls";
    QTest::newRow("boys") << 1990 << true << "In 1990: rank 35, 12,345 boys";
    QTest::newRow("one, no rank") << 1880 << false << "In 1880: 1 girl";
    QTest::newRow("none") << 2000 << false << "In 2000: no girls recorded";
}

void tst_ideasranking::yearLine() {
    QFETCH(int, year);
    QFETCH(bool, boys);
    QFETCH(QString, line);
    const BirthsSeries series({{1880, 1, 0}, {1990, 12345, 35}}, 1880, 2024);
    QCOMPARE(NameGeneration::YearLine(series, year, boys), line);
}

QTEST_GUILESS_MAIN(tst_ideasranking)
#include "tst_ideasranking.moc"
