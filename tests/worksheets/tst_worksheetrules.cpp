// SPDX-License-Identifier: MIT
// The worksheet rules without widgets: rank lists, rank column widths, initials, the first-name
// list, the grid headers and the statements of both saves.
#include "worksheets/InitialStore.h"
#include "worksheets/Initials.h"
#include "worksheets/TopNRanks.h"
#include "worksheets/TopNStore.h"

#include <QTest>

namespace {
QStringList split(const QString& items) {
    return items.isEmpty() ? QStringList() : items.split(QLatin1Char('|'));
}

// Each header entry: its alignment mark, text and number of trailing blanks.
QString describe(const QString& format) {
    QStringList out;
    for (const QString& e : format.split(QLatin1Char('|'))) {
        qsizetype end = e.size();
        while (end > 0 && e.at(end - 1) == QLatin1Char(' '))
            --end;
        out << e.left(end) + QLatin1Char('+') + QString::number(e.size() - end);
    }
    return out.join(QLatin1Char(','));
}
} // namespace

class TestWorksheetRules : public QObject {
    Q_OBJECT
private slots:
    void formatRank_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("rank");
        QTest::newRow("1") << 1 << "01";
        QTest::newRow("9") << 9 << "09";
        QTest::newRow("10") << 10 << "10";
        QTest::newRow("100") << 100 << "100";
    }
    void formatRank() {
        QFETCH(int, position);
        QFETCH(QString, rank);
        QCOMPARE(FormatRank(position), rank);
    }

    void getTopNList_data() {
        QTest::addColumn<QString>("topN");
        QTest::addColumn<QString>("cells");
        QTest::addColumn<bool>("withEmpty");
        QTest::addColumn<QString>("oldValue");
        QTest::addColumn<QString>("list");
        // N = 3, four unranked names: the first edit, then B after A got 02, then A again.
        QTest::newRow("first edit") << "3"
                                    << "--|--|--|--" << false << "--"
                                    << "01|02|03|--";
        QTest::newRow("after A=02") << "3"
                                    << "02|--|--|--" << false << "--"
                                    << "01|03|--";
        QTest::newRow("A again") << "3"
                                 << "02|--|--|--" << false << "02"
                                 << "01|03|02";
        // Stored 01 X and 02 Y, editing X in the upper grid.
        QTest::newRow("upper grid") << "5"
                                    << "01|02" << true << "01"
                                    << "03|04|05|--|01";
        QTest::newRow("gaps") << "5"
                              << "02|04|03" << false << "03"
                              << "01|05|03";
        QTest::newRow("all taken") << "2"
                                   << "01|02" << true << "02"
                                   << "--|02";
        QTest::newRow("no ranks") << "0"
                                  << "--" << false << "--"
                                  << "--";
        QTest::newRow("not a rank removes nothing") << "2"
                                                    << "1|x| 01|--" << false << "--"
                                                    << "01|02|--";
        QTest::newRow("exact text only") << "3"
                                         << "01|01" << false << "01"
                                         << "02|03|01";
        QTest::newRow("two digits past nine") << "11"
                                              << "01|02|03|04|05|06|07|08|09" << false << "--"
                                              << "10|11|--";
    }
    void getTopNList() {
        QFETCH(QString, topN);
        QFETCH(QString, cells);
        QFETCH(bool, withEmpty);
        QFETCH(QString, oldValue);
        QFETCH(QString, list);
        QCOMPARE(GetTopNList(topN, split(cells), withEmpty, oldValue), list);
        QCOMPARE(TopNListItems(topN, split(cells), withEmpty, oldValue), split(list));
    }

    void getTopNRow() {
        const QStringList list{QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("--")};
        QCOMPARE(GetTopNRow(list, QStringLiteral("03")), 1);
        QCOMPARE(GetTopNRow(list, QStringLiteral("02")), -1);
        QCOMPARE(GetTopNRow(list, QStringLiteral("3")), -1);
        QCOMPARE(GetTopNRow({}, QStringLiteral("01")), -1);
    }

    void rankColumnWidth_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("narrowFrom");
        QTest::addColumn<int>("width");
        QTest::newRow("upper 11 data rows") << 12 << int(TopNRanks::kPrevTopNNarrowRows) << 995;
        QTest::newRow("upper 12 data rows") << 13 << int(TopNRanks::kPrevTopNNarrowRows) << 750;
        QTest::newRow("lower 14 data rows") << 15 << int(TopNRanks::kResultNarrowRows) << 995;
        QTest::newRow("lower 15 data rows") << 16 << int(TopNRanks::kResultNarrowRows) << 750;
        QTest::newRow("empty") << 1 << int(TopNRanks::kResultNarrowRows) << 995;
    }
    void rankColumnWidth() {
        QFETCH(int, rows);
        QFETCH(int, narrowFrom);
        QFETCH(int, width);
        QCOMPARE(RankColumnWidth(rows, narrowFrom), width);
    }

    void headers() {
        QCOMPARE(describe(TopNFormatString(QStringLiteral("10"))),
                 QStringLiteral("^No+7,<Name+23,<Boy/Girl+4,<Origin+28,<Meaning+76,>Top 10+9"));
        QCOMPARE(describe(InitialFormatString()),
                 QStringLiteral("^No+3,<First+32,<Middle+36,<Last+36,<Other Initial+21,<Initials+23"));
    }

    void initials_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("middle");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("initials");
        QTest::newRow("first only") << "Anna"
                                    << ""
                                    << ""
                                    << ""
                                    << "A";
        QTest::newRow("Anna Lee") << "Anna"
                                  << ""
                                  << "Lee"
                                  << ""
                                  << "AL";
        QTest::newRow("all parts") << "Anna"
                                   << "Marie"
                                   << "Smith"
                                   << ""
                                   << "AMS";
        QTest::newRow("no case change, other whole") << "anna"
                                                     << ""
                                                     << "Smith"
                                                     << "XY"
                                                     << "aSXY";
        QTest::newRow("apostrophe") << "D'Arcy"
                                    << ""
                                    << "O'Neil"
                                    << ""
                                    << "DO";
        QTest::newRow("nothing") << ""
                                 << ""
                                 << ""
                                 << ""
                                 << "";
        QTest::newRow("blank first") << " "
                                     << "Lee"
                                     << ""
                                     << ""
                                     << " L";
        QTest::newRow("other with outer blanks") << "Anna"
                                                 << ""
                                                 << "Lee"
                                                 << "  X Y "
                                                 << "ALX Y";
        QTest::newRow("other of blanks only") << "Anna"
                                              << ""
                                              << ""
                                              << "   "
                                              << "A";
    }
    void initials() {
        QFETCH(QString, first);
        QFETCH(QString, middle);
        QFETCH(QString, last);
        QFETCH(QString, other);
        QFETCH(QString, initials);
        QCOMPARE(InitialsOf(first, middle, last, other), initials);
    }

    // What stays of a typed or pasted name.
    void cleanNameText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("plain") << "Anna Marie"
                               << "Anna Marie";
        QTest::newRow("tab") << "Ann\ta"
                             << "Anna";
        QTest::newRow("line ends") << "Ann\r\na\n"
                                   << "Anna";
        QTest::newRow("C0 controls and Esc") << QStringLiteral("A\u0001\u0002\u001Bz") << "Az";
        QTest::newRow("DEL and C1 controls") << QStringLiteral("A\u007F\u0085\u009Fz") << "Az";
        QTest::newRow("line and paragraph separators") << QStringLiteral("Ann\u2028a\u2029") << "Anna";
        QTest::newRow("right-to-left override") << QStringLiteral("\u202Eanna") << "anna";
        QTest::newRow("embeddings and pop") << QStringLiteral("\u202Aab\u202B\u202Cc\u202D") << "abc";
        QTest::newRow("isolates") << QStringLiteral("\u2066a\u2067b\u2068c\u2069") << "abc";
        QTest::newRow("other scripts, accents and emoji stay")
            << QStringLiteral("Zoe\u0308 \u674E \u05D3\u05D5\u05D3 \U0001F476\U0001F3FD")
            << QStringLiteral("Zoe\u0308 \u674E \u05D3\u05D5\u05D3 \U0001F476\U0001F3FD");
        QTest::newRow("joiners of an emoji sequence stay")
            << QStringLiteral("\U0001F468\u200D\U0001F469") << QStringLiteral("\U0001F468\u200D\U0001F469");
        QTest::newRow("blanks stay") << "  Anna  "
                                     << "  Anna  ";
        QTest::newRow("nothing but controls") << "\t\r\n"
                                              << "";
    }
    void cleanNameText() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(CleanNameText(typed), kept);
    }

    void cutNameText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("cut");
        const QString sixty(kNameCellLength, QLatin1Char('a'));
        const QString emoji = QStringLiteral("\U0001F476");
        QTest::newRow("empty") << ""
                               << "" << false;
        QTest::newRow("60") << sixty << sixty << false;
        QTest::newRow("61") << sixty + "b" << sixty << true;
        QTest::newRow("32767") << QString(32767, QLatin1Char('x')) << QString(kNameCellLength, QLatin1Char('x'))
                               << true;
        QTest::newRow("emoji ends at 60") << sixty.left(58) + emoji << sixty.left(58) + emoji << false;
        QTest::newRow("emoji across 60") << sixty.left(59) + emoji << sixty.left(59) << true;
    }
    void cutNameText() {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QFETCH(bool, cut);
        bool wasCut = !cut;
        QCOMPARE(CutNameText(text, &wasCut), kept);
        QCOMPARE(wasCut, cut);
    }

    void getInitialiseList_data() {
        QTest::addColumn<QString>("cells");
        QTest::addColumn<bool>("withEmpty");
        QTest::addColumn<QString>("oldValue");
        QTest::addColumn<QString>("list");
        QTest::newRow("entry row") << "Anna|Ben|" << true << ""
                                   << " |Anna|Ben";
        QTest::newRow("own value last") << "Anna|Ben|" << true << "Anna"
                                        << " |Ben|Anna";
        QTest::newRow("listed once per row") << "Anna|Ben|Anna|" << true << "Ben"
                                             << " |Anna|Anna|Ben";
        QTest::newRow("blank cells left out") << "Anna| |" << true << ""
                                              << " |Anna";
        QTest::newRow("only the blank item") << "|" << true << ""
                                             << " ";
        QTest::newRow("without the blank item") << "Anna|" << false << "Ben"
                                                << "Anna|Ben";
        QTest::newRow("nothing at all") << "" << false << ""
                                        << "";
    }
    void getInitialiseList() {
        QFETCH(QString, cells);
        QFETCH(bool, withEmpty);
        QFETCH(QString, oldValue);
        QFETCH(QString, list);
        QCOMPARE(GetInitialiseList(cells.split(QLatin1Char('|')), withEmpty, oldValue), list);
    }

    void statements() {
        QCOMPARE(TopNStore::Insert({QStringLiteral("01"), QStringLiteral("O'Neil"), QStringLiteral("Irish"),
                                    QStringLiteral("B"), QStringLiteral("champion's")})
                     .rendered(),
                 QStringLiteral("insert into tbltopn(t10_id, t10_name, t10_orgid, t10_sex, t10_mid) "
                                "values('01', 'O''Neil', 'Irish', 'B', 'champion''s') "));
        const Sql exists = TopNStore::Exists(QStringLiteral("O'Neil"), QStringLiteral("B"), QStringLiteral("Irish"));
        QCOMPARE(exists.rendered(), QStringLiteral("select t10_id from tbltopn where t10_name = 'O''Neil' "
                                                   "and t10_orgid = 'Irish' and t10_sex = 'B' "));
        QCOMPARE(exists.values().size(), 3);
        QVERIFY(!exists.text().contains(QLatin1String("Neil")));
        QCOMPARE(InitialStore::Insert(
                     {QStringLiteral("D'Arcy"), QString(), QStringLiteral("Lee"), QString(), QStringLiteral("DL")})
                     .rendered(),
                 QStringLiteral("insert into tblinitial(init_first, init_second, init_third, init_other, init_desc) "
                                "values('D''Arcy', '', 'Lee', '', 'DL') "));
        QCOMPARE(InitialStore::FirstNameLookup(QStringLiteral("D'Arcy")).rendered(),
                 QStringLiteral("select init_first from tblinitial where init_first = 'D''Arcy' "));
        QCOMPARE(TopNStore::SelectRanking().rendered(),
                 QStringLiteral("select t10_name, t10_sex, t10_orgid, t10_mid, t10_id from tbltopn "
                                "order by t10_id, t10_name, t10_orgid, t10_sex "));
        QCOMPARE(TopNStore::SelectShortlist().rendered(),
                 QStringLiteral("select * from tblresult order by name_desc, name_orgid, name_sex "));
    }
};

QTEST_MAIN(TestWorksheetRules)
#include "tst_worksheetrules.moc"
