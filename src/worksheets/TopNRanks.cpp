// SPDX-License-Identifier: MIT
#include "worksheets/TopNRanks.h"

#include "data/Database.h"

namespace {
QString Entry(const char* alignedText, int trailingBlanks) {
    return QString::fromLatin1(alignedText) + QString(trailingBlanks, QLatin1Char(' '));
}
} // namespace

QString FormatRank(int position) {
    // Two is the least width, not a limit: 7 gives "07" and 123 gives "123".
    return QStringLiteral("%1").arg(position, 2, 10, QLatin1Char('0'));
}

QString TopNFormatString(const QString& topN) {
    return QStringList{Entry("^No", 7),      Entry("<Name", 23),    Entry("<Boy/Girl", 4),
                       Entry("<Origin", 28), Entry("<Meaning", 76), QStringLiteral(">Top ") + topN + Entry("", 9)}
        .join(QLatin1Char('|'));
}

QStringList AllRanks(const QString& topN) {
    QStringList out;
    // Kept as qlonglong so that a large number is compared before any narrowing to int; the loop
    // stops at 9999, and zero or less gives no ranks.
    const qlonglong n = LeadingNumber(topN);
    for (int i = 1; i <= n && i <= 9999; ++i)
        out << FormatRank(i);
    return out;
}

int GetTopNRow(const QStringList& list, const QString& rank) {
    return int(list.indexOf(rank));
}

QStringList TopNListItems(const QString& topN, const QStringList& rankCells, bool withEmpty, const QString& oldValue) {
    QStringList list = AllRanks(topN);
    for (const QString& cell : rankCells) {
        if (cell.isEmpty())
            continue;
        const int i = GetTopNRow(list, cell);
        // "--", a rank beyond N and a second copy of a rank already removed are not found, so they
        // take nothing out.
        if (i >= 0)
            list.removeAt(i);
    }
    if (withEmpty)
        list << TopNRanks::kNoRank;
    // The edited cell's own rank was removed with the others and comes back here. With N 5, cells
    // 02, 04 and "--", withEmpty and old value 02, the items are 01, 03, 05, --, 02.
    list << oldValue;
    return list;
}

QString GetTopNList(const QString& topN, const QStringList& rankCells, bool withEmpty, const QString& oldValue) {
    return TopNListItems(topN, rankCells, withEmpty, oldValue).join(QLatin1Char('|'));
}

int RankColumnWidth(int gridRows, int narrowFromRows) {
    return gridRows >= narrowFromRows ? TopNRanks::kRankWidthNarrow : TopNRanks::kRankWidth;
}
