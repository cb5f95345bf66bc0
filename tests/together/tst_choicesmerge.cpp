// SPDX-License-Identifier: MIT
// The merge of two parents' choices and the parent's own order, as a table: each list is written as
// entries "name[.sex[.origin]][:rank]" (sex G and origin Latin when left out).
#include "together/ChoicesMerge.h"

#include <QTest>

namespace {
QList<ChosenName> parse(const QString& list) {
    QList<ChosenName> out;
    for (const QString& entry : list.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList rank = entry.split(QLatin1Char(':'));
        const QStringList parts = rank.at(0).split(QLatin1Char('.'));
        out.append({parts.at(0), parts.value(1, QStringLiteral("G")), parts.value(2, QStringLiteral("Latin")),
                    QStringLiteral("meaning of ") + parts.at(0), rank.size() > 1 ? rank.at(1).toInt() : 0});
    }
    return out;
}

QString rank(int r) {
    return r > 0 ? QString::number(r) : QStringLiteral("-");
}

// Names both chose as "name(mine/theirs)", the others as "name(rank)".
QString both(const QList<ComparedName>& names) {
    QStringList out;
    for (const ComparedName& n : names)
        out << n.name + QLatin1Char('(') + rank(n.myRank) + QLatin1Char('/') + rank(n.theirRank) + QLatin1Char(')');
    return out.join(QLatin1Char(' '));
}

QString single(const QList<ComparedName>& names, bool mine) {
    QStringList out;
    for (const ComparedName& n : names)
        out << n.name + QLatin1Char('(') + rank(mine ? n.myRank : n.theirRank) + QLatin1Char(')');
    return out.join(QLatin1Char(' '));
}
} // namespace

class TestChoicesMerge : public QObject {
    Q_OBJECT
private slots:
    void merge_data() {
        QTest::addColumn<QString>("mine");
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("both");
        QTest::addColumn<QString>("onlyMine");
        QTest::addColumn<QString>("onlyTheirs");
        QTest::newRow("identical") << "Ann:1 Bea:2 Cat:3"
                                   << "Ann:1 Bea:2 Cat:3"
                                   << "Ann(1/1) Bea(2/2) Cat(3/3)"
                                   << ""
                                   << "";
        QTest::newRow("disjoint") << "Ann:1 Bea"
                                  << "Dot Cat:1"
                                  << ""
                                  << "Ann(1) Bea(-)"
                                  << "Cat(1) Dot(-)";
        QTest::newRow("theirs empty") << "Bea Ann:2 Cat:1"
                                      << ""
                                      << ""
                                      << "Cat(1) Ann(2) Bea(-)"
                                      << "";
        QTest::newRow("mine empty") << ""
                                    << "Bea:1 Ann"
                                    << ""
                                    << ""
                                    << "Bea(1) Ann(-)";
        QTest::newRow("both empty") << ""
                                    << ""
                                    << ""
                                    << ""
                                    << "";
        // Reversed rankings: equal points and equal best places, so the alphabet decides.
        QTest::newRow("tie, alphabet") << "Bea:1 Ann:2"
                                       << "Ann:1 Bea:2"
                                       << "Ann(2/1) Bea(1/2)"
                                       << ""
                                       << "";
        // All three have 4 points; Xia and Zoe were someone's first choice, Yva only second twice.
        QTest::newRow("tie, best place") << "Xia:1 Yva:2 Zoe:3"
                                         << "Zoe:1 Yva:2 Xia:3"
                                         << "Xia(1/3) Zoe(3/1) Yva(2/2)"
                                         << ""
                                         << "";
        // Unranked names share the places below the ranked ones: Ann 4+1, Cat 0+4, Bea 2+1.
        QTest::newRow("ranked by one, shortlisted by the other") << "Ann:1 Bea:2 Cat"
                                                                 << "Cat:1 Ann Bea"
                                                                 << "Ann(1/-) Cat(-/1) Bea(2/-)"
                                                                 << ""
                                                                 << "";
        QTest::newRow("shortlisted by both") << "Cat Ann Bea"
                                             << "Bea Cat Ann"
                                             << "Ann(-/-) Bea(-/-) Cat(-/-)"
                                             << ""
                                             << "";
        // The places count, not the rank numbers: rank 9 is place 3, so all three tie at 4 points.
        QTest::newRow("ranks with gaps") << "Ann:1 Bea:2 Cat:9"
                                         << "Cat:1 Bea:2 Ann:3"
                                         << "Ann(1/3) Cat(9/1) Bea(2/2)"
                                         << ""
                                         << "";
        // Only the common names take part: Eva and Fay, ranked first by mine, move no points.
        // Over the whole lists Bea would lead (places 4+1 against 3+4); over the common names the
        // two parents simply disagree, and the tie goes to the alphabet.
        QTest::newRow("points over common names only") << "Eva:1 Fay:2 Ann:3 Bea:4"
                                                       << "Bea:1 Gus:2 Hal:3 Ann:4"
                                                       << "Ann(3/4) Bea(4/1)"
                                                       << "Eva(1) Fay(2)"
                                                       << "Gus(2) Hal(3)";
        QTest::newRow("without case, as the store compares") << "anna:1"
                                                             << "ANNA:2"
                                                             << "anna(1/2)"
                                                             << ""
                                                             << "";
        // Another sex is another name; another origin is the same name, ranked by its best rank.
        QTest::newRow("other sex is another name, other origin the same") << "Ann.G:1 Ann.G.Greek:2"
                                                                          << "Ann.B:1 Ann.G.greek"
                                                                          << "Ann(1/-)"
                                                                          << ""
                                                                          << "Ann(1)";
        // Olivia saved under two origins is one name chosen by both, never also one of mine only.
        QTest::newRow("one name under two origins") << "Olivia.G.Latin:1 Olivia.G.English Bea:2"
                                                    << "Olivia.G.Latin:1"
                                                    << "Olivia(1/1)"
                                                    << "Bea(2)"
                                                    << "";
        QTest::newRow("two origins, neither shared") << "Olivia.G.English"
                                                     << "Olivia.G.Latin:2 Bea:1"
                                                     << "Olivia(-/2)"
                                                     << ""
                                                     << "Bea(1)";
        QTest::newRow("a name given twice counts once") << "Ann:1 Ann Bea"
                                                        << "Bea:1"
                                                        << "Bea(-/1)"
                                                        << "Ann(1)"
                                                        << "";
    }
    void merge() {
        QFETCH(QString, mine);
        QFETCH(QString, theirs);
        const Comparison c = MergeChoices(parse(mine), parse(theirs));
        QTEST(both(c.both), "both");
        QTEST(single(c.onlyMine, true), "onlyMine");
        QTEST(single(c.onlyTheirs, false), "onlyTheirs");
        // Both parents see the same merged order.
        const Comparison swapped = MergeChoices(parse(theirs), parse(mine));
        QCOMPARE(swapped.both.size(), c.both.size());
        for (int i = 0; i < c.both.size(); ++i) {
            QCOMPARE(FoldAscii(swapped.both.at(i).name), FoldAscii(c.both.at(i).name));
            QCOMPARE(swapped.both.at(i).points, c.both.at(i).points);
        }
    }

    // The entry of a name chosen under several origins holds each of them once, mine first, with
    // its meaning and who chose it under that origin.
    void originsInsideTheEntry() {
        const Comparison c = MergeChoices(parse("Olivia.G.Latin:1 Olivia.G.English:3 Olivia.G.latin"),
                                          parse("Olivia.G.Greek Olivia.G.LATIN:2"));
        QCOMPARE(c.both.size(), 1);
        QVERIFY(c.onlyMine.isEmpty() && c.onlyTheirs.isEmpty());
        const ComparedName& o = c.both.first();
        QCOMPARE(o.myRank, 1);
        QCOMPARE(o.theirRank, 2);
        QCOMPARE(o.origin, QStringLiteral("Latin, English, Greek"));
        QCOMPARE(o.meaning, QStringLiteral("meaning of Olivia"));
        QStringList who;
        for (const NameOrigin& n : o.origins)
            who << n.origin + QLatin1Char(':') + (n.mine ? "M" : "") + (n.theirs ? "T" : "");
        QCOMPARE(who, QStringList({"Latin:MT", "English:M", "Greek:T"}));
        QCOMPARE(OriginsOf(o).size(), 3);
    }

    void parentOrder() {
        // Ranked by rank, then the shortlisted names by name without case; the input order plays no part.
        QStringList names;
        for (const ChosenName& n : ParentOrder(parse("zed Bo:2 amy Cy:1 Amos")))
            names << n.name + QLatin1Char(':') + rank(n.rank);
        QCOMPARE(names.join(QLatin1Char(' ')), QStringLiteral("Cy:1 Bo:2 Amos:- amy:- zed:-"));
        // A name under two origins stands once, where its best rank puts it.
        names.clear();
        for (const ChosenName& n : ParentOrder(parse("Bo.G.Greek:3 Cy:1 Bo.G.Latin")))
            names << n.name + QLatin1Char(':') + rank(n.rank);
        QCOMPARE(names.join(QLatin1Char(' ')), QStringLiteral("Cy:1 Bo:3"));
    }
};

QTEST_APPLESS_MAIN(TestChoicesMerge)
#include "tst_choicesmerge.moc"
