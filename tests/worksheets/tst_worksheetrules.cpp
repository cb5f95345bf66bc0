// SPDX-License-Identifier: MIT
// The worksheet rules without widgets: rank lists, rank column widths, initials, the first-name
// list, the grid headers and their columns, what each grid lists, what an edit does to a row, the
// checks of the full-name save and the rows and statements of both saves.
#include "worksheets/InitialStore.h"
#include "worksheets/Initials.h"
#include "worksheets/TopNRanks.h"
#include "worksheets/TopNStore.h"
#include "worksheets/WorksheetRules.h"

#include <QSet>
#include <QTest>

using namespace WorksheetRules;

namespace {
// An empty text gives no items here, while QString::split alone would give one empty item. The
// tables below rely on this: "" stands for an empty list. Empty parts between or after marks are
// kept, so "A|" gives "A" and "".
QStringList split(const QString& items) {
    return items.isEmpty() ? QStringList() : items.split(QLatin1Char('|'));
}

// Each header entry: its alignment mark, text and number of trailing blanks.
QString describe(const QString& format) {
    QStringList out;
    for (const QString& e : format.split(QLatin1Char('|'))) {
        // The scan runs from the right end, so the blank inside "Other Initial" stays part of the
        // text and only the padding is counted. An entry "^No" with seven blanks behind it becomes
        // "^No+7". The test end > 0 keeps at(end - 1) in range for an entry of blanks only.
        qsizetype end = e.size();
        while (end > 0 && e.at(end - 1) == QLatin1Char(' '))
            --end;
        out << e.left(end) + QLatin1Char('+') + QString::number(e.size() - end);
    }
    return out.join(QLatin1Char(','));
}

// Names "A|B|C" as saved, unranked names; each sex and origin told apart from the name.
QList<TopNRow> names(const QString& list, const QString& rank = QString()) {
    // The braces fill TopNRow by position: rank, name, origin, sex, meaning. A new or moved field
    // in that struct has to be followed here. With no rank given the field is a null string, and
    // listUnranked later expects kNoRank in rows built this way.
    QList<TopNRow> rows;
    for (const QString& n : split(list))
        rows.append({rank, n, n + QStringLiteral(" origin"), QStringLiteral("G"), n + QStringLiteral(" meaning")});
    return rows;
}

// Ranked rows "X:01|Y:--": name and rank.
QList<TopNRow> ranked(const QString& list) {
    QList<TopNRow> rows;
    for (const QString& e : split(list)) {
        // Each entry needs its colon: without one indexOf gives -1, and both left(-1) and mid(0)
        // return the whole entry, so the name would also be the rank. Blanks after the colon are
        // kept, which the rankingToStore rows with " -- " depend on. An entry with no name before
        // the colon adds no row.
        const qsizetype colon = e.indexOf(QLatin1Char(':'));
        rows.append(names(e.left(colon), e.mid(colon + 1)));
    }
    return rows;
}

// Only name and rank are shown, so a comparison through this text does not notice a lost origin,
// sex or meaning. dropFromRanking therefore checks the meaning separately. An empty list gives "".
QString describe(const QList<TopNRow>& rows) {
    QStringList out;
    for (const TopNRow& r : rows)
        out << r.name + QLatin1Char(':') + r.rank;
    return out.join(QLatin1Char('|'));
}

// Full names "first,middle,last,other,initials|...".
InitialRow fullName(const QString& fields) {
    // value() returns an empty string for a missing part, so a text with fewer than four commas
    // still makes a row. As the comma parts the fields, a name in these tables cannot contain one.
    const QStringList f = fields.split(QLatin1Char(','));
    return {f.value(0), f.value(1), f.value(2), f.value(3), f.value(4)};
}

// "" gives no rows, while ",,,," gives one row with five empty fields. checkFullNames needs that
// difference to tell NoRows from NoFirstName.
QList<InitialRow> fullNames(const QString& list) {
    QList<InitialRow> rows;
    for (const QString& e : split(list))
        rows.append(fullName(e));
    return rows;
}

// The reverse of fullName: a row always gives four commas, so an empty field keeps its place and a
// value that moved to a neighbouring field shows up as a difference.
QString describe(const InitialRow& r) {
    return QStringList{r.first, r.middle, r.last, r.other, r.initials}.join(QLatin1Char(','));
}

// A blank row appears as ",,,,", so the blank entry row at the end of a list can be seen in the
// expected text and is not mistaken for an empty list.
QString describe(const QList<InitialRow>& rows) {
    QStringList out;
    for (const InitialRow& r : rows)
        out << describe(r);
    return out.join(QLatin1Char('|'));
}
} // namespace

// Qt Test finds the private slots through the meta-object. A slot whose name ends in _data fills a
// table, and the slot of the same name without the ending runs once for each row of it. The names
// and types in QFETCH must match those given to addColumn. The class has no fields, so the tests
// share nothing and each can run alone.
class TestWorksheetRules : public QObject {
    Q_OBJECT
private slots:
    // The number is padded to at least two digits and never cut, so 9 gives "09" and 100 gives
    // "100". The padding makes text order agree with number order up to 99; as text, "100" would
    // come before "99".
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

    // The expected list has up to three parts in a fixed order: the ranks from 01 to N that no
    // cell holds, then "--" if withEmpty is set, then the cell's own old value. With N = 5, cells
    // 01 and 02, withEmpty and the old value 01, the free ranks are 03, 04 and 05, and "--" and
    // "01" follow.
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
        // One name holds 02, so 01 and 03 are free. withEmpty is false here: the "--" at the end
        // is the old value of the edited cell.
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
        // The order of the cells does not matter: 02, 04 and 03 are taken, which leaves 01 and 05,
        // and the cell's own 03 comes last so that the present choice can be kept.
        QTest::newRow("gaps") << "5"
                              << "02|04|03" << false << "03"
                              << "01|05|03";
        // With no rank free the list still offers "--" and the present rank, so the editor is not
        // left without a choice.
        QTest::newRow("all taken") << "2"
                                   << "01|02" << true << "02"
                                   << "--|02";
        QTest::newRow("no ranks") << "0"
                                  << "--" << false << "--"
                                  << "--";
        // The cells "1", "x" and " 01" do not equal the text "01", so they take no rank and 01 is
        // still offered. Cells must hold ranks exactly as FormatRank writes them.
        QTest::newRow("not a rank removes nothing") << "2"
                                                    << "1|x| 01|--" << false << "--"
                                                    << "01|02|--";
        // A rank held by two cells is simply missing from the free ranks, and it comes back once,
        // as the old value at the end.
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
        // The same case goes through the joined text and through the list of items, so the two
        // forms cannot drift apart.
        QCOMPARE(GetTopNList(topN, split(cells), withEmpty, oldValue), list);
        QCOMPARE(TopNListItems(topN, split(cells), withEmpty, oldValue), split(list));
    }

    // The result is the position counted from 0, or -1 if the text is not in the list. The whole
    // text has to match, so "3" does not find "03", and an empty list also gives -1. A caller has
    // to test for -1 before using the result as an index.
    void getTopNRow() {
        const QStringList list{QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("--")};
        QCOMPARE(GetTopNRow(list, QStringLiteral("03")), 1);
        QCOMPARE(GetTopNRow(list, QStringLiteral("02")), -1);
        QCOMPARE(GetTopNRow(list, QStringLiteral("3")), -1);
        QCOMPARE(GetTopNRow({}, QStringLiteral("01")), -1);
    }

    // The rows value includes the header row: 12 stands for 11 data rows and still gives 995, and
    // 13 stands for 12 data rows and gives 750. The lower grid changes between 14 and 15 data
    // rows. Each limit is tested from both sides, so a count that is off by one fails.
    void rankColumnWidth_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("narrowFrom");
        QTest::addColumn<int>("width");
        // The constants are turned into int because the column was declared as int, and Qt Test
        // requires each value to have the type of its column.
        QTest::newRow("upper 11 data rows") << 12 << int(TopNRanks::kPrevTopNNarrowRows) << 995;
        QTest::newRow("upper 12 data rows") << 13 << int(TopNRanks::kPrevTopNNarrowRows) << 750;
        QTest::newRow("lower 14 data rows") << 15 << int(TopNRanks::kResultNarrowRows) << 995;
        QTest::newRow("lower 15 data rows") << 16 << int(TopNRanks::kResultNarrowRows) << 750;
        // One row is the header alone, so a grid without data keeps the wide column.
        QTest::newRow("empty") << 1 << int(TopNRanks::kResultNarrowRows) << 995;
    }
    void rankColumnWidth() {
        QFETCH(int, rows);
        QFETCH(int, narrowFrom);
        QFETCH(int, width);
        QCOMPARE(RankColumnWidth(rows, narrowFrom), width);
    }

    // The number of trailing blanks is compared as well as the text, so a header that lost some
    // padding fails even though it reads the same. The argument of TopNFormatString appears in the
    // last entry, here as "Top 10".
    void headers() {
        QCOMPARE(describe(TopNFormatString(QStringLiteral("10"))),
                 QStringLiteral("^No+7,<Name+23,<Boy/Girl+4,<Origin+28,<Meaning+76,>Top 10+9"));
        QCOMPARE(describe(InitialFormatString()),
                 QStringLiteral("^No+3,<First+32,<Middle+36,<Last+36,<Other Initial+21,<Initials+23"));
    }

    // The result is the first character of First, Middle and Last, skipping the empty ones,
    // followed by the whole of Other without its outer blanks. "Anna", "", "Lee" and "  X Y " give
    // "A", "L" and "X Y", joined to "ALX Y".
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
        // The characters are taken as typed: "anna" gives a small "a". Other is not shortened to
        // one letter, so "XY" is added in full.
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
        // Only Other is trimmed. A First that is one blank gives a blank as its initial, which is
        // why the result starts with a space.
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
        // A removed character leaves no blank in its place, so the two parts of the name close up
        // to "Anna".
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
        // The combining accent U+0308 and characters stored as two UTF-16 units have to pass
        // unchanged. A filter that kept only letters, or that judged each unit alone, could damage
        // them.
        QTest::newRow("other scripts, accents and emoji stay")
            << QStringLiteral("Zoe\u0308 \u674E \u05D3\u05D5\u05D3 \U0001F476\U0001F3FD")
            << QStringLiteral("Zoe\u0308 \u674E \u05D3\u05D5\u05D3 \U0001F476\U0001F3FD");
        // U+200D is a format character in Unicode, just as U+202E is. Dropping that whole category
        // would split this emoji into two, so the direction controls have to be removed without
        // touching the joiner.
        QTest::newRow("joiners of an emoji sequence stay")
            << QStringLiteral("\U0001F468\u200D\U0001F469") << QStringLiteral("\U0001F468\u200D\U0001F469");
        // Outer blanks are kept at this stage. Whether a name is blank or Other needs trimming is
        // decided elsewhere.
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

    // The length counts UTF-16 units, not visible characters, so an emoji such as U+1F476 uses two
    // of the 60. The cut column tells whether the text was over the length.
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
        // 58 letters and the two units of the emoji make exactly 60, so nothing is removed.
        QTest::newRow("emoji ends at 60") << sixty.left(58) + emoji << sixty.left(58) + emoji << false;
        // 59 letters and the emoji make 61 units. A cut at 60 would keep half of the pair, so the
        // result stops at 59. If that half is already the last unit of a 60-unit text, as in the
        // next row, it is dropped too, but cut stays false because the text was not too long.
        QTest::newRow("emoji across 60") << sixty.left(59) + emoji << sixty.left(59) << true;
        // What an editor that cut at 60 left of such an emoji.
        QTest::newRow("its first half at 60") << sixty.left(59) + emoji.left(1) << sixty.left(59) << false;
    }
    void cutNameText() {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QFETCH(bool, cut);
        // The flag starts as the opposite of the expected value, so the test fails if CutNameText
        // leaves it unwritten in either outcome.
        bool wasCut = !cut;
        QCOMPARE(CutNameText(text, &wasCut), kept);
        QCOMPARE(wasCut, cut);
    }

    // The list starts with the blank item " " if withEmpty is set, then has the names of the cells
    // in row order without the cell's own value, and ends with that value. "Anna", "Ben" and ""
    // with the old value "Anna" give " ", "Ben", "Anna".
    void getInitialiseList_data() {
        QTest::addColumn<QString>("cells");
        QTest::addColumn<bool>("withEmpty");
        QTest::addColumn<QString>("oldValue");
        QTest::addColumn<QString>("list");
        QTest::newRow("entry row") << "Anna|Ben|" << true << ""
                                   << " |Anna|Ben";
        QTest::newRow("own value last") << "Anna|Ben|" << true << "Anna"
                                        << " |Ben|Anna";
        // Names are not made unique: "Anna" stands in two rows and is offered twice.
        QTest::newRow("listed once per row") << "Anna|Ben|Anna|" << true << "Ben"
                                             << " |Anna|Anna|Ben";
        // A cell holding one blank is left out like an empty one, so the blank item appears only
        // once, at the front.
        QTest::newRow("blank cells left out") << "Anna| |" << true << ""
                                              << " |Anna";
        QTest::newRow("only the blank item") << "|" << true << ""
                                             << " ";
        // The old value is added even though none of the cells holds it, so the editor can still
        // show it.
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
        // The cells go through QString::split directly and not through the helper split, so ""
        // becomes one empty cell and a trailing mark adds an empty cell, like that of a blank
        // entry row.
        QCOMPARE(GetInitialiseList(cells.split(QLatin1Char('|')), withEmpty, oldValue), list);
    }

    // Each column enum names the header entry at its place and the row field shown there; a swapped
    // number would show a sex under Origin.
    void gridColumns() {
        const QStringList topN = TopNFormatString(QStringLiteral("10")).split(QLatin1Char('|'));
        QCOMPARE(topN.size(), int(TopNRanks::kColumnCount));
        QVERIFY(topN.at(TopNRanks::kNoColumn).startsWith(QLatin1String("^No")));
        QVERIFY(topN.at(TopNRanks::kNameColumn).startsWith(QLatin1String("<Name")));
        QVERIFY(topN.at(TopNRanks::kSexColumn).startsWith(QLatin1String("<Boy/Girl")));
        QVERIFY(topN.at(TopNRanks::kOriginColumn).startsWith(QLatin1String("<Origin")));
        QVERIFY(topN.at(TopNRanks::kMeaningColumn).startsWith(QLatin1String("<Meaning")));
        QVERIFY(topN.at(TopNRanks::kRankColumn).startsWith(QLatin1String(">Top 10")));
        TopNRow row{QStringLiteral("03"), QStringLiteral("Ann"), QStringLiteral("Latin"), QStringLiteral("G"),
                    QStringLiteral("grace")};
        // CellsOf puts the sex before the origin, while the struct has the origin first. The five
        // field values differ, so two swapped columns cannot pass. The parentheses around the list
        // keep the macro from reading its commas as separate arguments.
        QCOMPARE(CellsOf(row, 7), (QStringList{"7", "Ann", "G", "Latin", "grace", "03"}));
        // The loop starts at 1 because column 0 shows the row number passed in and belongs to no
        // field. FieldAt gives a pointer to the row's own field, and it has to be the one whose
        // text CellsOf shows in that column.
        for (int c = 1; c < TopNRanks::kColumnCount; ++c)
            QCOMPARE(*FieldAt(row, c), CellsOf(row, 7).at(c));
        QVERIFY(!FieldAt(row, TopNRanks::kNoColumn));
        // kColumnCount is one past the last column. FieldAt answers with null there, as for the
        // number column, so callers have to check the pointer before using it.
        QVERIFY(!FieldAt(row, TopNRanks::kColumnCount));

        const QStringList initial = InitialFormatString().split(QLatin1Char('|'));
        QCOMPARE(initial.size(), int(Initials::kColumnCount));
        QVERIFY(initial.at(Initials::kFirstColumn).startsWith(QLatin1String("<First")));
        QVERIFY(initial.at(Initials::kMiddleColumn).startsWith(QLatin1String("<Middle")));
        QVERIFY(initial.at(Initials::kLastColumn).startsWith(QLatin1String("<Last")));
        QVERIFY(initial.at(Initials::kOtherColumn).startsWith(QLatin1String("<Other Initial")));
        QVERIFY(initial.at(Initials::kInitialsColumn).startsWith(QLatin1String("<Initials")));
        InitialRow full = fullName(QStringLiteral("Anna,Marie,Smith,X,AMSX"));
        QCOMPARE(CellsOf(full, 2), (QStringList{"2", "Anna", "Marie", "Smith", "X", "AMSX"}));
        // The same agreement for full names: an edit reached through FieldAt has to land in the
        // field that is shown in that column.
        for (int c = 1; c < Initials::kColumnCount; ++c)
            QCOMPARE(*FieldAt(full, c), CellsOf(full, 2).at(c));
        QVERIFY(!FieldAt(full, Initials::kNoColumn));
        QVERIFY(!FieldAt(full, Initials::kColumnCount));
    }

    // The lower grid: saved names not yet ranked, up to the selection limit.
    void listUnranked_data() {
        // The limit counts listed names only, and leftOut counts the unranked names beyond it.
        // Both come from a single pass over the shortlist in its given order.
        QTest::addColumn<QString>("shortlist");
        QTest::addColumn<QString>("rankedNames");
        QTest::addColumn<qlonglong>("limit");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<qlonglong>("leftOut");
        QTest::newRow("limit 2 of five") << "A|B|C|D|E"
                                         << "" << 2LL << "A|B" << 3LL;
        // A and B are ranked and skipped. C and D fill the limit of 2, and E is the one name left
        // out.
        QTest::newRow("ranked names do not use up the limit") << "A|B|C|D|E"
                                                              << "A|B" << 2LL << "C|D" << 1LL;
        // Past the limit, C is unranked and counted, while D and E are ranked and are not, so
        // leftOut is 1 and not 3.
        QTest::newRow("ranked names past the limit are not counted") << "A|B|C|D|E"
                                                                     << "D|E" << 2LL << "A|B" << 1LL;
        QTest::newRow("exactly the limit") << "A|B"
                                           << "" << 2LL << "A|B" << 0LL;
        QTest::newRow("all ranked") << "A|B"
                                    << "A|B" << 2LL << "" << 0LL;
        QTest::newRow("zero limit") << "A|B|C"
                                    << "B" << 0LL << "" << 2LL;
        // A negative limit acts like zero: nothing is listed and both names are counted as left
        // out.
        QTest::newRow("negative limit") << "A|B"
                                        << "" << -1LL << "" << 2LL;
        QTest::newRow("nothing saved") << ""
                                       << "" << 50LL << "" << 0LL;
    }
    void listUnranked() {
        QFETCH(QString, shortlist);
        QFETCH(QString, rankedNames);
        QFETCH(qlonglong, limit);
        QFETCH(QString, listed);
        QFETCH(qlonglong, leftOut);
        const QStringList rankedList = split(rankedNames);
        const QSet<QString> rankedSet(rankedList.begin(), rankedList.end());
        int lookups = 0;
        // The caller supplies the test for a ranked name, so ListUnranked needs no database here.
        // The counter shows how often it was asked, which must equal the number of saved names
        // because leftOut depends on asking past the limit.
        const UnrankedNames out = ListUnranked(names(shortlist), limit, [&](const TopNRow& r) {
            ++lookups;
            return rankedSet.contains(r.name);
        });
        QStringList shown;
        // The row must come over whole, with origin and meaning, and its rank has to be set to
        // kNoRank, as the shortlist rows were built without one.
        for (const TopNRow& r : out.listed) {
            shown << r.name;
            QCOMPARE(r.rank, TopNRanks::kNoRank);
            QCOMPARE(r.origin, r.name + QStringLiteral(" origin"));
            QCOMPARE(r.meaning, r.name + QStringLiteral(" meaning"));
        }
        QCOMPARE(shown.join(QLatin1Char('|')), listed);
        QCOMPARE(out.leftOut, leftOut);
        // Every saved name is looked up, those past the limit too.
        QCOMPARE(lookups, int(names(shortlist).size()));
    }

    // Only a count of 1 takes "name is"; the other counts use "names are". The limit is printed as
    // given, also when it is 0.
    void limitNote_data() {
        QTest::addColumn<qlonglong>("leftOut");
        QTest::addColumn<qlonglong>("limit");
        QTest::addColumn<QString>("note");
        QTest::newRow("one") << 1LL << 2LL << "1 more saved name is not listed (the limit is 2).";
        QTest::newRow("several") << 3LL << 2LL << "3 more saved names are not listed (the limit is 2).";
        QTest::newRow("zero limit") << 40LL << 0LL << "40 more saved names are not listed (the limit is 0).";
    }
    void limitNote() {
        QFETCH(qlonglong, leftOut);
        QFETCH(qlonglong, limit);
        QFETCH(QString, note);
        QCOMPARE(LimitNote(leftOut, limit), note);
    }

    // "--" in the upper grid moves the name to the end of the lower grid at once.
    void dropFromRanking_data() {
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<QString>("upperAfter");
        QTest::addColumn<QString>("lowerAfter");
        // X carries "--" when the call is made and goes behind Z, at the end of the lower list. Y
        // keeps 02: the ranks that remain are not moved up.
        QTest::newRow("first") << "X:--|Y:02"
                               << "Z:--" << 0 << true << "Y:02"
                               << "Z:--|X:--";
        QTest::newRow("last, to an empty lower grid") << "X:01|Y:--"
                                                      << "" << 1 << true << "X:01"
                                                      << "Y:--";
        // The index counts from 0, so 1 is already past a single row. For such an index, as for
        // -1, the result is false and both lists stay as they were.
        QTest::newRow("past the last row") << "X:01"
                                           << "" << 1 << false << "X:01"
                                           << "";
        QTest::newRow("before the first row") << "X:01"
                                              << "" << -1 << false << "X:01"
                                              << "";
    }
    void dropFromRanking() {
        QFETCH(QString, upper);
        QFETCH(QString, lower);
        QFETCH(int, index);
        QFETCH(bool, dropped);
        QFETCH(QString, upperAfter);
        QFETCH(QString, lowerAfter);
        QList<TopNRow> up = ranked(upper);
        QList<TopNRow> low = ranked(lower);
        // Both lists are changed in place, so the two comparisons after this call read the outcome
        // from the same variables.
        QCOMPARE(DropFromRanking(up, low, index), dropped);
        QCOMPARE(describe(up), upperAfter);
        QCOMPARE(describe(low), lowerAfter);
        // The text form shows only name and rank, so this checks that the rest of the row moved
        // along. last() needs a list that is not empty, which holds only after a successful move.
        if (dropped)
            QCOMPARE(low.last().meaning, low.last().name + QStringLiteral(" meaning"));
    }

    // What the ranking save stores, and the rank cells a rank list reads, both grids in order.
    void rankingToStore_data() {
        // Rows ranked "--" are left out and the others keep their order, the upper grid before the
        // lower. Nothing is sorted or renumbered: X:02 stays before Y:01, and 03 and 01 stay as
        // they are without a 02.
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("stored");
        QTest::newRow("nothing ranked") << ""
                                        << "A:--|B:--"
                                        << "";
        QTest::newRow("upper first, then lower, in row order") << "X:02|Y:01"
                                                               << "A:--|B:03|C:04"
                                                               << "X:02|Y:01|B:03|C:04";
        QTest::newRow("gaps stay") << ""
                                   << "A:03|B:--|C:01"
                                   << "A:03|C:01";
        QTest::newRow("the lower grid's blanks around -- are trimmed") << ""
                                                                       << "A: -- |B:01"
                                                                       << "B:01";
        // In the upper grid only the exact text "--" counts as unranked, so " -- " with its blanks
        // is stored as a rank. The same cell in the lower grid would be left out.
        QTest::newRow("the upper grid's are not") << "X: -- |Y:--"
                                                  << ""
                                                  << "X: -- ";
    }
    void rankingToStore() {
        QFETCH(QString, upper);
        QFETCH(QString, lower);
        QFETCH(QString, stored);
        QCOMPARE(describe(RankingToStore(ranked(upper), ranked(lower))), stored);
        QStringList cells;
        for (const TopNRow& r : ranked(upper) + ranked(lower))
            cells << r.rank;
        // Unlike RankingToStore, RankCells drops nothing: the "--" cells stay in, with one cell
        // for each row, the upper grid first.
        QCOMPARE(RankCells(ranked(upper), ranked(lower)), cells);
    }

    // The rows step 2 opens with.
    void fullNameRows_data() {
        // The result is built in three steps: the stored rows unchanged, then a row for each
        // ranked name the lookup does not find, filled with the first name and its initial, then
        // one blank entry row. The blank row is there even when the rest is empty.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("rankedNames");
        QTest::addColumn<QString>("withFullName");
        QTest::addColumn<QString>("rows");
        QTest::newRow("nothing stored") << ""
                                        << "Anna|Ben"
                                        << ""
                                        << "Anna,,,,A|Ben,,,,B|,,,,";
        QTest::newRow("stored rows first, then the names without one") << "Anna,Marie,Smith,,AMS"
                                                                       << "Anna|Ben"
                                                                       << "Anna"
                                                                       << "Anna,Marie,Smith,,AMS|Ben,,,,B|,,,,";
        QTest::newRow("stored rows of names no longer ranked stay") << "Cleo,,Lee,,CL|Anna,,,,A"
                                                                    << "Anna"
                                                                    << "Cleo|Anna"
                                                                    << "Cleo,,Lee,,CL|Anna,,,,A|,,,,";
        // Anna has a stored row, but the lookup says no, so a second row for her is added. The
        // stored rows are not searched for the name.
        QTest::newRow("the lookup decides, not the stored rows") << "Anna,,Lee,,AL"
                                                                 << "Anna"
                                                                 << ""
                                                                 << "Anna,,Lee,,AL|Anna,,,,A|,,,,";
        QTest::newRow("no ranking, nothing stored") << ""
                                                    << ""
                                                    << ""
                                                    << ",,,,";
        // The initial takes both UTF-16 units of the emoji. Taking one unit would leave half a
        // character in the Initials cell.
        QTest::newRow("an emoji's initial is whole")
            << "" << QStringLiteral("\U0001F476x") << "" << QStringLiteral("\U0001F476x,,,,\U0001F476|,,,,");
    }
    void fullNameRows() {
        QFETCH(QString, stored);
        QFETCH(QString, rankedNames);
        QFETCH(QString, withFullName);
        QFETCH(QString, rows);
        const QStringList found = split(withFullName);
        QStringList asked;
        // The lambda notes each question. The ranked names must be asked about once each and in
        // order, and the stored names not at all.
        const QList<InitialRow> out = FullNameRows(fullNames(stored), names(rankedNames), [&](const QString& name) {
            asked << name;
            return found.contains(name);
        });
        QCOMPARE(describe(out), rows);
        QCOMPARE(asked, split(rankedNames));
        // FirstNames gives one entry per row, the blank entry row included, so a position in it is
        // also a position in the rows.
        QCOMPARE(FirstNames(out).size(), out.size());
    }

    // An edit of a First, Middle, Last or Other Initial cell; the row holds what the editor left.
    void editFullName_data() {
        // The before row already holds the typed text. EditFullName cleans and cuts the edited
        // cell, then either works out the initials again or refuses the edit because the row has
        // no First. The text column is what was left after cleaning and cutting, even if the row
        // did not take it.
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("entryRow");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<bool>("addEntryRow");
        QTest::addColumn<bool>("firstNameNeeded");
        const int first = Initials::kFirstColumn;
        const int middle = Initials::kMiddleColumn;
        const int last = Initials::kLastColumn;
        const int other = Initials::kOtherColumn;
        // The lengths are written as numbers and not taken from kNameCellLength, so these rows
        // fail if that constant moves away from 60.
        const QString sixtyOne = QString(61, QLatin1Char('y'));
        const QString sixty = QString(60, QLatin1Char('y'));
        QTest::newRow("Last on a prefilled row") << "Anna,,Lee,,A" << last << false << "Anna,,Lee,,AL"
                                                 << "Lee" << false << false << false;
        // A First on the entry row uses that row up, so addEntryRow asks for a new blank one. The
        // same edit on another row, as with Ben below, does not.
        QTest::newRow("First on the entry row") << "Anna,,,," << first << true << "Anna,,,,A"
                                                << "Anna" << false << true << false;
        // One blank counts as a First here: it gets a blank initial and a new entry row.
        // CheckFullNames is what turns such a row down later.
        QTest::newRow("blank First on the entry row") << " ,,,," << first << true << " ,,,, "
                                                      << " " << false << true << false;
        QTest::newRow("First on a row that is not the last") << "Ben,,Lee,,AL" << first << false << "Ben,,Lee,,BL"
                                                             << "Ben" << false << false << false;
        // Without a First the Middle cell is emptied again, while text still holds "Rose". The
        // initials keep their old "Q", as a refused edit does not work them out again.
        QTest::newRow("Middle without a First") << ",Rose,,,Q" << middle << true << ",,,,Q"
                                                << "Rose" << false << false << true;
        // Emptying First while Last is filled is refused too. The cell stays empty, and the
        // initials keep "AL" instead of becoming "L".
        QTest::newRow("First emptied beside a Last") << ",,Lee,,AL" << first << false << ",,Lee,,AL"
                                                     << "" << false << false << true;
        // With no other name part left, an empty First is accepted, and the initials are cleared
        // from "A" to "".
        QTest::newRow("everything emptied") << ",,,,A" << first << false << ",,,,"
                                            << "" << false << false << false;
        // Removing the tab does not count as a cut. The initials come from the cleaned text.
        QTest::newRow("control characters go") << "Anna,,Le\te,," << last << false << "Anna,,Lee,,AL"
                                               << "Lee" << false << false << false;
        // The cell keeps "  X " as typed, and only the initials use it without its outer blanks,
        // which gives "AX".
        QTest::newRow("Other keeps its blanks") << "Anna,,,  X ," << other << false << "Anna,,,  X ,AX"
                                                << "  X " << false << false << false;
        QTest::newRow("61 characters are cut") << "Anna,," + sixtyOne + ",," << last << false
                                               << "Anna,," + sixty + ",,Ay" << sixty << true << false << false;
        // The two results do not exclude each other: the text is cut to 60 and reported so, and
        // the cell is still emptied because First is missing.
        QTest::newRow("cut and refused") << "," + sixtyOne + ",,," << middle << false << ",,,," << sixty << true
                                         << false << true;
    }
    void editFullName() {
        QFETCH(QString, before);
        QFETCH(int, col);
        QFETCH(bool, entryRow);
        QFETCH(QString, after);
        QFETCH(QString, text);
        QFETCH(bool, cut);
        QFETCH(bool, addEntryRow);
        QFETCH(bool, firstNameNeeded);
        const FullNameEdit edit = EditFullName(fullName(before), col, entryRow);
        QCOMPARE(describe(edit.row), after);
        QCOMPARE(edit.text, text);
        QCOMPARE(edit.cut, cut);
        QCOMPARE(edit.addEntryRow, addEntryRow);
        QCOMPARE(edit.firstNameNeeded, firstNameNeeded);
    }

    // The checks of the full-name save, and what it stores.
    void checkFullNames_data() {
        // The outcomes are decided in this order: no rows at all, no row with a First, then a
        // blank First in a row other than the last. The last row may stay blank because it is the
        // entry row. The stored column is filtered on its own and does not depend on the outcome.
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("check");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        const int ok = int(FullNamesCheck::Ok);
        const int noRows = int(FullNamesCheck::NoRows);
        const int noFirst = int(FullNamesCheck::NoFirstName);
        const int blank = int(FullNamesCheck::BlankFirstName);
        QTest::newRow("no rows") << "" << noRows << "No Initial record found!"
                                 << "";
        QTest::newRow("only the entry row") << ",,,," << noFirst << "No record selected!"
                                            << "";
        QTest::newRow("no First anywhere") << ",Rose,,,|,,,," << noFirst << "No record selected!"
                                           << "";
        QTest::newRow("the entry row may stay blank") << "Anna,,,,A|,,,," << ok << ""
                                                      << "Anna,,,,A";
        QTest::newRow("a last row with a First") << "Anna,,,,A|Ben,,Lee,,BL" << ok << ""
                                                 << "Anna,,,,A|Ben,,Lee,,BL";
        // The second row is blank but not last, so the check refuses the save, although Anna and
        // Ben alone would be stored.
        QTest::newRow("a blank First between")
            << "Anna,,,,A|,,,,|Ben,,,,B|,,,," << blank << "Please enter the First Name!"
            << "Anna,,,,A|Ben,,,,B";
        // A First of one blank is not empty, so the result is not NoFirstName, but it still fails
        // as blank. FullNamesToStore drops only rows with an empty First and would keep this one.
        QTest::newRow("a First of blanks is a First, but a blank one")
            << " ,,,, |,,,," << blank << "Please enter the First Name!"
            << " ,,,, ";
        QTest::newRow("the blank item chosen, then a new entry row")
            << "Anna,,,,A| ,,,, |,,,," << blank << "Please enter the First Name!"
            << "Anna,,,,A| ,,,, ";
    }
    void checkFullNames() {
        QFETCH(QString, rows);
        QFETCH(int, check);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        const FullNamesCheck c = CheckFullNames(fullNames(rows));
        QCOMPARE(int(c), check);
        QCOMPARE(FullNamesCheckMessage(c), message);
        // FullNamesToStore gives rows even when the check did not return Ok, so a caller has to
        // look at the check before saving them.
        QCOMPARE(describe(FullNamesToStore(fullNames(rows))), stored);
    }

    void statements() {
        // The fields go in struct order: rank, name, origin, sex, meaning. The column list names
        // the origin before the sex as well. rendered() doubles each quote, and the blank at the
        // end belongs to the expected text.
        QCOMPARE(TopNStore::Insert({QStringLiteral("01"), QStringLiteral("O'Neil"), QStringLiteral("Irish"),
                                    QStringLiteral("B"), QStringLiteral("champion's")})
                     .rendered(),
                 QStringLiteral("insert into tbltopn(t10_id, t10_name, t10_orgid, t10_sex, t10_mid) "
                                "values('01', 'O''Neil', 'Irish', 'B', 'champion''s') "));
        // The arguments come as name, sex, origin, but the statement compares the origin before
        // the sex. All three are strings, so swapped arguments would compile, and only the
        // rendered text shows them.
        const Sql exists = TopNStore::Exists(QStringLiteral("O'Neil"), QStringLiteral("B"), QStringLiteral("Irish"));
        QCOMPARE(exists.rendered(), QStringLiteral("select t10_id from tbltopn where t10_name = 'O''Neil' "
                                                   "and t10_orgid = 'Irish' and t10_sex = 'B' "));
        // The three values are kept apart from the statement: text() must not contain the name,
        // which appears only in values() and in the rendered form.
        QCOMPARE(exists.values().size(), 3);
        QVERIFY(!exists.text().contains(QLatin1String("Neil")));
        // A null QString for Middle or Other is rendered as '' and not as null, so the row has a
        // text in each of its five columns.
        QCOMPARE(InitialStore::Insert(
                     {QStringLiteral("D'Arcy"), QString(), QStringLiteral("Lee"), QString(), QStringLiteral("DL")})
                     .rendered(),
                 QStringLiteral("insert into tblinitial(init_first, init_second, init_third, init_other, init_desc) "
                                "values('D''Arcy', '', 'Lee', '', 'DL') "));
        QCOMPARE(InitialStore::FirstNameLookup(QStringLiteral("D'Arcy")).rendered(),
                 QStringLiteral("select init_first from tblinitial where init_first = 'D''Arcy' "));
        // Rows with the same rank are ordered by name, then origin, then sex, so the ranking has a
        // settled order even when a rank occurs twice.
        QCOMPARE(TopNStore::SelectRanking().rendered(),
                 QStringLiteral("select t10_name, t10_sex, t10_orgid, t10_mid, t10_id from tbltopn "
                                "order by t10_id, t10_name, t10_orgid, t10_sex "));
        // The order matters wherever rows are taken from the front up to a limit, as ListUnranked
        // does: it decides which names are listed and which are left out.
        QCOMPARE(TopNStore::SelectShortlist().rendered(),
                 QStringLiteral("select * from tblresult order by name_desc, name_orgid, name_sex "));
    }
};

QTEST_MAIN(TestWorksheetRules)
#include "tst_worksheetrules.moc"
