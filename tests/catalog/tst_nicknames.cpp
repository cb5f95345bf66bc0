// SPDX-License-Identifier: MIT
// The nicknames as the catalogue tool takes them: the shipped data with its reviewed resolution, so that "short
// for" never runs both ways or backwards, refusals of a resolution that leaves a pair open or settles nothing,
// and the names of tblnickname written as the catalogue writes them.
#include "catalog/NicknameTable.h"
#include "data/Database.h"
#include "support/TestInstallation.h"

#include <QSet>
#include <QTest>

using Pair = QPair<QString, QString>;

// Takes the shipped data through Shipped() and small hand-made tables through Resolve(), then
// follows one good result through Write() into the table of a test store. A resolution keeps two
// lists: nicknames, where each pair runs from the full name to the short one, and related, where
// the order of a pair carries no meaning. The tests look names up in lower case; capitals come in
// when the pairs are written. Functions ending in _data run before the test they are named after
// and supply its rows.
class tst_nicknames : public QObject {
    Q_OBJECT
private slots:
    void shippedNeverRunsBothWays();
    void shippedCases_data();
    void shippedCases();
    void refused_data();
    void refused();
    void writtenAsTheCatalogueWrites();
};

void tst_nicknames::shippedNeverRunsBothWays() {
    const NicknameTable::Resolution r = NicknameTable::Shipped();
    QVERIFY2(r.ok(), qPrintable(r.error));
    // Without a floor on the size, an empty or badly shrunken list would pass the loop below with
    // nothing to check.
    QVERIFY(r.nicknames.size() > 2000);
    // A set makes each look-up of a reversed pair cheap; searching the list once per pair would
    // grow with the square of its size.
    QSet<Pair> pairs(r.nicknames.begin(), r.nicknames.end());
    // A name paired with itself fails here too, since {a, a} reversed is the same pair and so is
    // found in the set.
    for (const Pair& p : std::as_const(r.nicknames))
        QVERIFY2(!pairs.contains({p.second, p.first}), qPrintable(p.first + QLatin1Char('/') + p.second));
}

void tst_nicknames::shippedCases_data() {
    QTest::addColumn<QString>("full");
    QTest::addColumn<QString>("nick");
    QTest::addColumn<QString>("kind"); // "short", "related" or "" (no pair)
    QTest::newRow("Tony is short for Anthony") << "anthony"
                                               << "tony"
                                               << "short";
    QTest::newRow("Harry for Henry") << "henry"
                                     << "harry"
                                     << "short";
    // The same short name as in the row before: harry may stand for several full names, and
    // settling one of them must not remove the other.
    QTest::newRow("Harry for Harold") << "harold"
                                      << "harry"
                                      << "short";
    QTest::newRow("Carol for Caroline") << "caroline"
                                        << "carol"
                                        << "short";
    QTest::newRow("Beth for Elizabeth") << "elizabeth"
                                        << "beth"
                                        << "short";
    // The data gives these the wrong way round only.
    QTest::newRow("Aline for Adeline") << "adeline"
                                       << "aline"
                                       << "short";
    QTest::newRow("Mabel for Amabel") << "amabel"
                                      << "mabel"
                                      << "short";
    QTest::newRow("a one-way pair as given") << "aaron"
                                             << "ron"
                                             << "short";
    // For a related pair the columns full and nick are just two places; the test accepts either
    // order.
    QTest::newRow("Jane and Jean are one name") << "jane"
                                                << "jean"
                                                << "related";
    QTest::newRow("Ian is John") << "ian"
                                 << "john"
                                 << "related";
    QTest::newRow("spellings") << "shaun"
                               << "shawn"
                               << "related";
    // With an empty kind both comparisons in the test expect false, so the pair must be in neither
    // list.
    QTest::newRow("Amos is not Moses") << "amos"
                                       << "moses"
                                       << "";
}

void tst_nicknames::shippedCases() {
    QFETCH(QString, full);
    QFETCH(QString, nick);
    QFETCH(QString, kind);
    const NicknameTable::Resolution r = NicknameTable::Shipped();
    // Comparing two truth values checks absence as well: a related or unpaired row fails if the
    // pair turns up among the nicknames.
    QCOMPARE(r.nicknames.contains({full, nick}), kind == "short");
    // Holds for each kind of row, so a related pair is kept out of the nicknames in both
    // directions.
    QVERIFY(!r.nicknames.contains({nick, full}));
    // A pair is either short or related: for a "short" row this expects false in both orders.
    QCOMPARE(r.related.contains({full, nick}) || r.related.contains({nick, full}), kind == "related");
}

void tst_nicknames::refused_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QByteArray>("resolved");
    QTest::addColumn<QString>("error");
    // The smallest data that needs a decision: one pair given in both directions. Rows that use it
    // differ just in the resolution beside it.
    const QByteArray both = "name1,relationship,name2\nanthony,has_nickname,tony\ntony,has_nickname,anthony\n";
    const QByteArray header = "full\tshort\tkind\treason\n";
    QTest::newRow("a pair both ways left open") << both << header << "do not say which is which";
    // The first line settles anthony and tony, so the pair is no longer open and the refusal can
    // come only from bartholomew and bart, which the data does not hold.
    QTest::newRow("a line that settles nothing")
        << both << header + "anthony\ttony\tshort\t\nbartholomew\tbart\tshort\t\n"
        << "settles no pair";
    QTest::newRow("an unknown kind") << both << header + "anthony\ttony\tnickname\t\n"
                                     << "line 2";
    // The second line swaps the names, yet it is the same pair and counts as settled already.
    QTest::newRow("settled twice") << both << header + "anthony\ttony\tshort\t\ntony\tanthony\tshort\t\n"
                                   << "again";
    // Here the data is at fault and not the resolution: "is" stands where the other rows have
    // has_nickname, and the message must name the nicknames as the source.
    QTest::newRow("not the data's form") << QByteArray("name1,relationship,name2\nanthony,is,tony\n") << header
                                         << "line 2 of the nicknames";
}

void tst_nicknames::refused() {
    QFETCH(QByteArray, csv);
    QFETCH(QByteArray, resolved);
    QFETCH(QString, error);
    const NicknameTable::Resolution r = NicknameTable::Resolve(csv, resolved);
    QVERIFY(!r.ok());
    // Only a telling part of the message is compared, so its wording may change around that part;
    // a refusal for another reason still fails and prints what was said.
    QVERIFY2(r.error.contains(error), qPrintable(r.error));
}

// The catalogue's spelling where it has the name (accents and inner capitals kept), else capitals after every
// non-letter; a pair that folds to one name is no nickname.
void tst_nicknames::writtenAsTheCatalogueWrites() {
    // Tony, Zo and D.S. are left out of the catalogue on purpose, so their capitals must come from
    // the rule and not from a stored spelling.
    TestInstallation store(
        {{"Anthony", "B", "Latin", "priceless"}, {"Zoë", "G", "Greek", "life"}, {"DeShawn", "B", "American", ""}});
    QVERIFY(store.ok());
    // Five lines of data end as three rows: anthony and tony, given both ways, become one pair,
    // and zoe with zoë folds to one name and gives none.
    const NicknameTable::Resolution r =
        NicknameTable::Resolve("name1,relationship,name2\nanthony,has_nickname,tony\ntony,has_nickname,anthony\n"
                               "zoe,has_nickname,zo\nzoe,has_nickname,zoë\ndeshawn,has_nickname,d.s.\n",
                               "full\tshort\tkind\treason\nanthony\ttony\tshort\t\n");
    QVERIFY2(r.ok(), qPrintable(r.error));
    QString error;
    QVERIFY2(NicknameTable::Write(*store.db, r, &error), qPrintable(error));
    // The order by fixes the sequence of the rows, which the comparison with a list depends on.
    QCOMPARE(store.column("select nick_full || '>' || nick_short from tblnickname order by 1"),
             (QStringList{"Anthony>Tony", "DeShawn>D.S.", "Zoë>Zo"}));
}

// Runs the tests with a QCoreApplication, so no display is needed; the moc file is included below
// because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(tst_nicknames)
#include "tst_nicknames.moc"
