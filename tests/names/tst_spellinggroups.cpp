// SPDX-License-Identifier: MIT
// Other spellings: alike in sound and nearly alike in spelling, and the pairs a list of names makes.
#include "names/SpellingGroups.h"

#include <QTest>

// Checks the edit distance between two words, the rule that calls two names other spellings of
// each other, and the pairs that this rule makes of a list. Two table-driven tests ask about both
// orders of the arguments, so an answer that depends on which name comes first fails. The rows set
// near misses beside matches: few edits with another first vowel, the same sound with many edits,
// a short name with one edit and with two. The list test then takes the pairwise rule as given and
// holds the list function to it.
class TestSpellingGroups : public QObject {
    Q_OBJECT
private slots:
    void editDistance_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("distance");
        QTest::newRow("same") << "aiden"
                              << "aiden" << 0;
        QTest::newRow("one substitution") << "aiden"
                                          << "aidan" << 1;
        // Dropping the a and turning i into e makes eden out of aiden, so the distance is 2.
        QTest::newRow("insertion and substitution") << "aiden"
                                                    << "eden" << 2;
        // Against an empty word, each letter of the other is one insertion: three for ava.
        QTest::newRow("empty") << ""
                               << "ava" << 3;
        // Swapping m and a has no edit of its own: it costs two substitutions, so the distance is
        // 2 and not 1.
        QTest::newRow("transposition counts two") << "ahmad"
                                                  << "ahamd" << 2;
    }
    void editDistance() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, distance);
        QCOMPARE(SpellingGroups::EditDistance(a, b), distance);
        QCOMPARE(SpellingGroups::EditDistance(b, a), distance);
    }

    void areSpellings_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("spellings");
        QTest::newRow("Aiden Aidan") << "Aiden"
                                     << "Aidan" << true;
        QTest::newRow("Aiden Ayden") << "Aiden"
                                     << "Ayden" << true;
        // Two edits (i to y, e to i) are still accepted at five letters; the Jana and Jannah row
        // shows two edits refused for a four-letter name.
        QTest::newRow("Aiden Aydin, two edits") << "Aiden"
                                                << "Aydin" << true;
        QTest::newRow("Katherine Catherine, K and C sound alike") << "Katherine"
                                                                  << "Catherine" << true;
        QTest::newRow("Kaitlyn Caitlin") << "Kaitlyn"
                                         << "Caitlin" << true;
        QTest::newRow("accent only") << "Zoë"
                                     << "Zoe" << true;
        QTest::newRow("Eden is not Aiden: another initial vowel") << "Aiden"
                                                                  << "Eden" << false;
        QTest::newRow("Eva is not Ava") << "Ava"
                                        << "Eva" << false;
        // Ch to K and ph to f cost two edits each. The same sound does not make up for a distance
        // of four.
        QTest::newRow("alike in sound, four edits apart") << "Christopher"
                                                          << "Kristofer" << false;
        QTest::newRow("sound keys differ") << "Aiden"
                                           << "Adam" << false;
        // A difference in case alone makes no pair, while a difference in accent alone does, as
        // the Zoë row shows.
        QTest::newRow("case only: the same name") << "Anna"
                                                  << "ANNA" << false;
        QTest::newRow("Jon John") << "Jon"
                                  << "John" << true;
        QTest::newRow("Sara Sarah") << "Sara"
                                    << "Sarah" << true;
        QTest::newRow("Jana Janna: a short name, one edit") << "Jana"
                                                            << "Janna" << true;
        QTest::newRow("Jana Jannah: a short name, two edits") << "Jana"
                                                              << "Jannah" << false;
        QTest::newRow("Jena is not Jana: another first vowel") << "Jana"
                                                               << "Jena" << false;
        QTest::newRow("Tana is not Dana: T and D differ") << "Dana"
                                                          << "Tana" << false;
        QTest::newRow("Gina Jina: G and J said alike") << "Gina"
                                                       << "Jina" << true;
    }
    void areSpellings() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, spellings);
        QCOMPARE(SpellingGroups::AreSpellings(a, b), spellings);
        QCOMPARE(SpellingGroups::AreSpellings(b, a), spellings);
    }

    // The pairs of a list agree with the rule on every pair, each pair once, in order.
    void pairsFollowTheRule() {
        const QStringList names = {"Aiden",     "Eden",    "Aidan", "Ayden", "Adam", "Catherine",
                                   "Katherine", "Kathryn", "Jon",   "John",  "Zoe",  "Zoë"};
        QList<QPair<int, int>> expected;
        // Starting j after i gives each pair once with the smaller index first, sorted by i and
        // then by j. The comparison of the lists below is sensitive to that order.
        for (int i = 0; i < names.size(); ++i)
            for (int j = i + 1; j < names.size(); ++j)
                if (SpellingGroups::AreSpellings(names[i], names[j]))
                    expected.append({i, j});
        QCOMPARE(SpellingGroups::Pairs(names), expected);
        // Two fixed answers, Aiden with Aidan and Aiden without Eden. Without them, a rule that
        // refused everything and an empty list of pairs would still agree.
        QVERIFY(expected.contains(qMakePair(0, 2)));
        QVERIFY(!expected.contains(qMakePair(0, 1)));
    }
};

// The functions under test work on plain strings, so no application object is created.
QTEST_APPLESS_MAIN(TestSpellingGroups)
#include "tst_spellinggroups.moc"
