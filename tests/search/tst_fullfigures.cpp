// SPDX-License-Identifier: MIT
// The figures of the full catalogue (tblfigures, built with the shared store of tst_fullcatalogue) and their
// classes on real names, each compared with a reference drawn here with plain statements from the names
// data file itself, not through NameFigures.
#include "catalog/SourceDatabase.h"
#include "data/Database.h"
#include "data/Statement.h"
#include "names/NameFigures.h"
#include "names/NameFold.h"
#include "support/DataPackage.h"
#include "support/ScriptedPrompter.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <memory>
#include <optional>
#include <tuple>

using namespace NameFigures;

// Qt Test runs initTestCase first. It reads all of tblfigures into m_stored and takes the latest
// data year into m_latest, and the other slots rely on both. The catalogue writes the sexes as G
// and B and the data file as F and M, so each comparison converts between them.
class tst_fullfigures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void names_data();
    void names();
    void topHundred_data();
    void topHundred();
    void everyRankIsTheData();
    void comebacks_data();
    void comebacks();
    void syllablesAndLetters();

private:
    // One row of tblfigures. initTestCase fills it by position, so the order of the members must
    // match the order of its initialiser list.
    struct Stored {
        qint64 latestBirths = 0;
        // Empty when the column is NULL, which keeps a name without a rank apart from any number.
        std::optional<int> rank;
        qint64 births10 = 0;
        int firstYear = 0;
        int peakYear = 0;
        qint64 peakBirths = 0;
        QString trend; // "" for none
        std::optional<double> share;
    };
    // Reference figures of a name and sex from the data file ("F" or "M").
    struct Reference {
        qint64 latestBirths = 0;
        qint64 births10 = 0;
        int firstYear = 0;
        int peakYear = 0;
        qint64 peakBirths = 0;
        // Stays empty when the name had no births of either sex in the last 20 years, as there is
        // then nothing to divide by.
        std::optional<double> share;
        // Stays 0 when the name had no births in the earlier five years.
        double shareChange = 0; // share of the last 5 years over that of the 5 before
    };
    Reference reference(const QString& name, const QString& dataSex);
    // Runs a query on the data file and returns its first column as a whole number, or -1 when the
    // query fails or gives no row.
    qint64 scalar(const char* sql, const QVariantList& values);
    QHash<QString, Stored> m_stored; // lower-case name + "\t" + sex
    // Every window of years in the reference counts back from this year.
    int m_latest = 0;
    // Declared before m_db, which is constructed with it, so that it is also destroyed after it.
    ScriptedPrompter m_prompter;
    std::unique_ptr<Database> m_db;
    SourceDatabase m_data;
};

void tst_fullfigures::initTestCase() {
    const QString package = DataPackageFolder();
    // A skip in initTestCase skips all the tests of the class, so a machine without the data
    // package reports no failures.
    const QString births = package + QStringLiteral("/us-name-data.sqlite");
    if (!QFileInfo(births).isFile())
        QSKIP("The names data package is not in the cache.");
    const QString folder = qEnvironmentVariable("QUILLORY_FULL_CATALOGUE");
    if (folder.isEmpty())
        QSKIP("Runs on the shared full catalogue: run through CTest (the fullcatalogue fixture builds it).");
    // With the variable set, a catalogue is expected in the folder, so its absence is a failure
    // and not a skip.
    QVERIFY2(QFileInfo::exists(folder + QStringLiteral("/Tovin.db")),
             "The shared full catalogue is missing: run the tst_fullcatalogue_store test first.");
    QString error;
    QVERIFY2(m_data.open(births, &error), qPrintable(error));
    // Needs m_data open. A failed query gives -1, which the check on the next line also catches.
    m_latest = int(scalar("SELECT max(year) FROM usNameData", {}));
    QVERIFY(m_latest >= 2020);

    m_db = std::make_unique<Database>(m_prompter, folder);
    QVERIFY(m_db->ConnectDatabase());
    Statement rows(*m_db, "SELECT fig_name, fig_sex, fig_latest_births, fig_latest_rank, fig_births10, fig_first_year, "
                          "fig_peak_year, fig_peak_births, fig_trend, fig_sex_share FROM tblfigures");
    while (rows.next()) {
        Stored s{rows.integer(2),      rows.isNull(3) ? std::nullopt : std::optional<int>(int(rows.integer(3))),
                 rows.integer(4),      int(rows.integer(5)),
                 int(rows.integer(6)), rows.integer(7),
                 rows.text(8),         rows.isNull(9) ? std::nullopt : std::optional<double>(rows.value(9).toDouble())};
        // The lookups must build the same key: lower-case name, tab, upper-case sex. Names that
        // differ only in case would share one entry, and the map would then be smaller than the
        // number of rows read.
        m_stored.insert(rows.text(0).toLower() + u'\t' + rows.text(1).toUpper(), s);
    }
    // The loop also ends when a read fails, so without this check a partly read table could pass
    // for a whole one.
    QVERIFY2(!rows.failed(), qPrintable(rows.error()));
    // One row for every name and sex of the catalogue.
    Statement names(*m_db, "SELECT count(*) FROM (SELECT DISTINCT name_desc, name_sex FROM tblmaster)");
    QVERIFY(names.next());
    QCOMPARE(m_stored.size(), names.integer(0));
    // The catalogue must end at the same year as the data file, or its windows of 10 and 20 years
    // would cover other years than the reference.
    QCOMPARE(m_db->GetFieldValue(Sql("SELECT years_last FROM tblbirthsyears")).toInt(), m_latest);
}

// Births and years are not negative, so -1 cannot be mistaken for a result. Queries that sum a
// name's births use coalesce so that a name without rows gives 0.
qint64 tst_fullfigures::scalar(const char* sql, const QVariantList& values) {
    QString error;
    Statement st = m_data.prepare(sql, &error);
    if (!st.isValid() || !st.bind(values) || !st.next())
        return -1;
    return st.integer(0);
}

// Each figure comes from its own query on the yearly rows. dataSex is the data file's letter, F or
// M, not the catalogue's G or B.
tst_fullfigures::Reference tst_fullfigures::reference(const QString& name, const QString& dataSex) {
    const QString n = name.toLower();
    Reference r;
    r.latestBirths = scalar("SELECT coalesce(sum(births), 0) FROM usNameData WHERE name = ? AND sex = ? AND year = ?",
                            {n, dataSex, m_latest});
    // The bound is exclusive, so exactly ten years count: with 2024 as the latest year, 2015 to
    // 2024.
    r.births10 = scalar("SELECT coalesce(sum(births), 0) FROM usNameData WHERE name = ? AND sex = ? AND year > ?",
                        {n, dataSex, m_latest - 10});
    r.firstYear = int(scalar("SELECT min(year) FROM usNameData WHERE name = ? AND sex = ?", {n, dataSex}));
    r.peakBirths = scalar("SELECT max(births) FROM usNameData WHERE name = ? AND sex = ?", {n, dataSex});
    // When several years tie for the most births, the earliest is the peak. The first two
    // placeholders have the numbers 1 and 2, so ?1 and ?2 in the inner query reuse their values
    // and two bound values are enough.
    r.peakYear = int(scalar("SELECT min(year) FROM usNameData WHERE name = ? AND sex = ? AND births = "
                            "(SELECT max(births) FROM usNameData WHERE name = ?1 AND sex = ?2)",
                            {n, dataSex}));
    // The share covers the last 20 years, for example 2005 to 2024, and divides this sex's births
    // by those of both sexes under the same spelling.
    const qint64 mine = scalar("SELECT coalesce(sum(births), 0) FROM usNameData WHERE name = ? AND sex = ? "
                               "AND year > ?",
                               {n, dataSex, m_latest - 20});
    const qint64 both =
        scalar("SELECT coalesce(sum(births), 0) FROM usNameData WHERE name = ? AND year > ?", {n, m_latest - 20});
    if (both > 0)
        r.share = double(mine) / double(both);
    // The share of the sex's births: the last 5 years against the 5 before.
    auto births = [&](int from, int to) {
        // BETWEEN includes both ends, so a span of five years is written as latest - 4 to latest.
        return double(scalar("SELECT coalesce(sum(births), 0) FROM usNameData WHERE name = ? AND sex = ? AND "
                             "year BETWEEN ? AND ?",
                             {n, dataSex, from, to}));
    };
    auto all = [&](int from, int to) {
        return double(
            scalar("SELECT sum(births) FROM usNameData WHERE sex = ? AND year BETWEEN ? AND ?", {dataSex, from, to}));
    };
    // With 2024 as the latest year this compares 2020 to 2024 with 2015 to 2019. Dividing by all
    // births of the sex removes changes in the total: 100 of 1,000,000 followed by 90 of 800,000
    // is a rise of 12.5%, although the births fell.
    const double before = births(m_latest - 9, m_latest - 5) / all(m_latest - 9, m_latest - 5);
    // Without this guard a name with no births in the earlier years would divide by zero.
    if (before > 0)
        r.shareChange = births(m_latest - 4, m_latest) / all(m_latest - 4, m_latest) / before;
    return r;
}

// The column names and types must match the QFETCH lines in names(). The band travels as a plain
// int, and names() casts the result of BandOf in the same way.
void tst_fullfigures::names_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("trend");   // fig_trend, "*" not checked
    QTest::addColumn<QString>("balance"); // "unisex", "mostly" or "" for neither
    QTest::addColumn<int>("band");
    const int top100 = int(Band::Top100);
    // Most given girls' name of the latest year, falling since its peak of 2014 (checked below too).
    QTest::newRow("Olivia") << "Olivia"
                            << "G"
                            << "falling"
                            << "mostly" << top100;
    // names() tells rising from comeback by the peak year: both need a growing share, but a rising
    // name must not have its peak before 1960.
    QTest::newRow("Theodore") << "Theodore"
                              << "B"
                              << "rising"
                              << "mostly" << top100;
    QTest::newRow("Hazel") << "Hazel"
                           << "G"
                           << "comeback"
                           << "mostly" << top100;
    // Both sexes of Riley and Quinn hold 30% to 70% of the spelling's recent births.
    QTest::newRow("Riley girl") << "Riley"
                                << "G"
                                << "*"
                                << "unisex" << top100;
    // Rank and band belong to a name and sex together, so one spelling can stand in different
    // bands for girls and boys.
    QTest::newRow("Riley boy") << "Riley"
                               << "B"
                               << "*"
                               << "unisex" << int(Band::Top1000);
    QTest::newRow("Quinn girl") << "Quinn"
                                << "G"
                                << "*"
                                << "unisex" << top100;
    QTest::newRow("Quinn boy") << "Quinn"
                               << "B"
                               << "*"
                               << "unisex" << int(Band::Top1000);
    // Avery went to girls four times in five in the last 20 years: mostly girls, and the boys below 30%.
    QTest::newRow("Avery girl") << "Avery"
                                << "G"
                                << "*"
                                << "mostly" << top100;
    // The balance is judged from this sex's side. A share below 30% is neither unisex nor mostly,
    // so BalanceOf must return nothing here.
    QTest::newRow("Avery boy") << "Avery"
                               << "B"
                               << "*"
                               << "" << int(Band::Top1000);
    // First recorded in 2008 and in 2015.
    QTest::newRow("Everleigh") << "Everleigh"
                               << "G"
                               << "new"
                               << "mostly" << int(Band::Top1000);
    QTest::newRow("Kehlani") << "Kehlani"
                             << "G"
                             << "new"
                             << "mostly" << int(Band::Top1000);
}

void tst_fullfigures::names() {
    QFETCH(QString, name);
    QFETCH(QString, sex);
    QFETCH(QString, trend);
    QFETCH(QString, balance);
    QFETCH(int, band);
    // The sex column already holds the catalogue's letter, so it goes into the key unchanged and
    // is converted only for the reference.
    const auto it = m_stored.constFind(name.toLower() + u'\t' + sex);
    QVERIFY(it != m_stored.cend());
    const Stored& s = *it;
    const Reference r = reference(name, sex == u"G" ? QStringLiteral("F") : QStringLiteral("M"));
    QCOMPARE(s.latestBirths, r.latestBirths);
    QCOMPARE(s.births10, r.births10);
    QCOMPARE(s.firstYear, r.firstYear);
    QCOMPARE(s.peakYear, r.peakYear);
    QCOMPARE(s.peakBirths, r.peakBirths);
    // Both shares must exist before they are dereferenced below.
    QVERIFY(s.share && r.share);
    // The shares are computed separately as floating-point numbers, so they are compared within a
    // small tolerance.
    QVERIFY(qAbs(*s.share - *r.share) < 1e-9);

    QCOMPARE(int(BandOf(s.rank, s.births10)), band);
    const std::optional<Balance> b = BalanceOf(s.share);
    QCOMPARE(b ? (*b == Balance::Unisex ? QStringLiteral("unisex") : QStringLiteral("mostly")) : QString(), balance);
    // The reference share says the same.
    QCOMPARE(*r.share >= 0.3 && *r.share <= 0.7, balance == u"unisex");
    // A share of exactly 0.7 counts as unisex and not as mostly. Comparing two truth values tests
    // both directions: a name not expected to be mostly of this sex must not exceed the limit
    // either.
    QCOMPARE(*r.share > 0.7, balance == u"mostly");
    // Rows with a star have had their figures, band and balance checked by now; only the trend is
    // left out.
    if (trend == u"*")
        return;
    QCOMPARE(s.trend, trend);
    QVERIFY(TrendFromKey(s.trend));
    // The share must have grown by more than 5%. For falling the limit is the inverse, 1 / 1.05 or
    // about 0.952.
    if (trend == u"rising" || trend == u"comeback")
        QVERIFY2(r.shareChange > 1.05, qPrintable(QString::number(r.shareChange)));
    if (trend == u"falling")
        QVERIFY2(r.shareChange < 1 / 1.05, qPrintable(QString::number(r.shareChange)));
    // This holds for every trend that is checked: a comeback must have its peak before 1960, and a
    // name with another trend must not. The next line ties new to a first year after 2000 in the
    // same way.
    QCOMPARE(trend == u"comeback", r.peakYear < 1960);
    QCOMPARE(trend == u"new", r.firstYear > 2000);
    if (name == u"Olivia")
        QCOMPARE(r.peakYear, 2014);
}

void tst_fullfigures::topHundred_data() {
    QTest::addColumn<QString>("sex");
    QTest::newRow("girls") << "G";
    QTest::newRow("boys") << "B";
}

// The names ranked 1 to 100 are the latest year's 100 most given of their sex, and for boys Liam, Noah and
// Oliver come first.
void tst_fullfigures::topHundred() {
    QFETCH(QString, sex);
    QString error;
    // Names with equal births are ordered alphabetically, so each has one definite place and the
    // stored ranks must break ties in the same way.
    Statement top = m_data.prepare("SELECT name FROM usNameData WHERE sex = ? AND year = ? "
                                   "ORDER BY births DESC, name LIMIT 100",
                                   &error);
    QVERIFY2(top.bind({sex == u"G" ? QStringLiteral("F") : QStringLiteral("M"), m_latest}), qPrintable(error));
    QStringList expected;
    while (top.next())
        expected << top.text(0).toLower();
    QCOMPARE(expected.size(), 100);
    // One slot for each rank, with rank 1 at index 0. A rank that no name holds leaves its slot
    // empty and fails the comparison with the expected list.
    QStringList stored(100);
    for (auto it = m_stored.cbegin(); it != m_stored.cend(); ++it)
        if (it.key().endsWith(u'\t' + sex) && it->rank && *it->rank <= 100) {
            // Two names of one sex with the same rank fail here; otherwise the later one would
            // silently replace the earlier.
            QVERIFY(stored[*it->rank - 1].isEmpty());
            stored[*it->rank - 1] = it.key().section(u'\t', 0, 0);
        }
    QCOMPARE(stored, expected);
    if (sex == u"B")
        QCOMPARE(stored.mid(0, 3), (QStringList{"liam", "noah", "oliver"}));
    else
        QCOMPARE(stored.constFirst(), QStringLiteral("olivia"));
}

// Every stored rank is the rank the data gives the name in the latest year, and a name without births then
// has none.
void tst_fullfigures::everyRankIsTheData() {
    QString error;
    Statement ranks = m_data.prepare("SELECT name, sex, rank FROM usNameData WHERE year = ?", &error);
    QVERIFY2(ranks.bind({m_latest}), qPrintable(error));
    QHash<QString, int> data;
    // The data's F and M become G and B here, so that a key of m_stored can be looked up directly.
    while (ranks.next())
        data.insert(ranks.text(0).toLower() + u'\t' + (ranks.text(1) == u"F" ? u'G' : u'B'), int(ranks.integer(2)));
    // Makes sure that a whole year was read before the absence of a name is taken to mean that it
    // has no rank.
    QVERIFY(data.size() > 30000);
    int ranked = 0;
    for (auto it = m_stored.cbegin(); it != m_stored.cend(); ++it) {
        // A catalogue spelling the data holds folded or joined (Agustín as "agustin", Angel Gabriel as
        // "angelgabriel") has the data's rank of that spelling.
        auto d = data.constFind(it.key());
        // The exact spelling comes first, so a name that the data holds as written is compared
        // with its own rank. Only a miss tries the folded name without spaces, apostrophes and
        // hyphens.
        if (d == data.cend()) {
            QString joined = NameFold::Fold(it.key().section(u'\t', 0, 0));
            joined.remove(QRegularExpression(QStringLiteral("[\\s'’-]")));
            d = data.constFind(joined + u'\t' + it.key().section(u'\t', 1));
        }
        // Tests both directions: a name found in the data must have a rank, and a name not found
        // must have none.
        QVERIFY2((d != data.cend()) == bool(it->rank), qPrintable(it.key()));
        if (d != data.cend()) {
            QVERIFY2(*d == *it->rank, qPrintable(it.key()));
            ++ranked;
        }
    }
    // Names without a rank on either side also pass the loop, so this makes sure that a large
    // number of ranks was really compared.
    QVERIFY(ranked > 25000);
}

// Names picked by their curves: most given before 1960, then rare for decades, and given more again now.
void tst_fullfigures::comebacks_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sex");
    QTest::newRow("Arthur") << "Arthur"
                            << "B"; // 10,236 in 1920, 729 in 2010, 3,318 in 2024
    QTest::newRow("June") << "June"
                          << "G"; // 5,093 in 1930, 100 in 1990, 1,956 in 2024
    QTest::newRow("Mabel") << "Mabel"
                           << "G"; // 3,364 in 1920, 60 in 1970, 1,380 in 2024
    QTest::newRow("Elsie") << "Elsie"
                           << "G"; // 4,993 in 1920, 121 in 1980, 1,901 in 2024
    QTest::newRow("Josephine") << "Josephine"
                               << "G"; // 8,093 in 1920, 502 in 1980, 3,746 in 2024
}

void tst_fullfigures::comebacks() {
    QFETCH(QString, name);
    QFETCH(QString, sex);
    const auto it = m_stored.constFind(name.toLower() + u'\t' + sex);
    QVERIFY(it != m_stored.cend());
    // Compares with the key text of the enum value, since the table stores the trend as text.
    QCOMPARE(it->trend, Key(Trend::Comeback));
    const Reference r = reference(name, sex == u"G" ? QStringLiteral("F") : QStringLiteral("M"));
    QVERIFY(r.peakYear < 1960);
    QCOMPARE(it->peakYear, r.peakYear);
    QVERIFY2(r.shareChange > 1.05, qPrintable(QString::number(r.shareChange)));
}

// Syllables are the pronunciations' own, letters leave out what is not a letter.
void tst_fullfigures::syllablesAndLetters() {
    auto count = [&](const char* sql) { return m_db->GetFieldValue(Sql(sql)).toLongLong(); };
    // IS NOT treats NULL as a value: a missing count against 3 is a difference, and two missing
    // counts are equal. With <> a row with a NULL on either side would drop out unnoticed.
    QCOMPARE(count("SELECT count(*) FROM tblfigures JOIN tblphoneme ON phon_name = fig_name AND phon_sex = fig_sex "
                   "WHERE fig_syllables IS NOT phon_syllables"),
             0);
    // The join above sees only names that have a pronunciation. This finds the others, which must
    // not have a syllable count.
    QCOMPARE(count("SELECT count(*) FROM tblfigures WHERE fig_syllables IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
                   "tblphoneme WHERE phon_name = fig_name AND phon_sex = fig_sex)"),
             0);
    QVERIFY(count("SELECT count(*) FROM tblfigures WHERE fig_syllables > 0") > 100000);
    const QList<std::tuple<const char*, const char*, int>> said = {
        {"Olivia", "G", 4}, {"Theodore", "B", 3}, {"Hazel", "G", 2}, {"Quinn", "G", 1}, {"Liam", "B", 2}};
    for (const auto& [name, sex, syllables] : said)
        QCOMPARE(m_db->GetFieldValue(Sql("SELECT fig_syllables FROM tblfigures WHERE fig_name = ") +
                                     Sql::value(QString::fromLatin1(name)) +
                                     " AND fig_sex = " + Sql::value(QString::fromLatin1(sex)))
                     .toInt(),
                 syllables);
    // The pattern selects names made up only of unaccented letters, spaces, apostrophes and
    // hyphens. The doubled quote is one apostrophe inside the SQL text.
    QVERIFY(count("SELECT count(*) FROM tblfigures WHERE fig_name NOT GLOB '*[^A-Za-z '' -]*'") > 100000);
    // For these names the letters are the length without spaces, hyphens and apostrophes:
    // Mary-Jane has 9 characters and 8 letters. Names with other characters are left out, as the
    // three replacements do not cover them.
    QCOMPARE(count("SELECT count(*) FROM tblfigures WHERE fig_letters <> length(replace(replace(replace(fig_name, "
                   "' ', ''), '-', ''), '''', '')) AND fig_name NOT GLOB '*[^A-Za-z '' -]*'"),
             0);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(tst_fullfigures)
#include "tst_fullfigures.moc"
