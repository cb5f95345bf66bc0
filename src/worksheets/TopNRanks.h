// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// The rank rules of the Top-N worksheet, stated over the texts of the rank cells. A rank is a
// position written with at least two digits ("01", "02", ...); "--" stands for no rank.
namespace TopNRanks {
inline const QString kNoRank = QStringLiteral("--");
// The rank column narrows when the grid needs its scroll bar: from these row counts, header included.
constexpr int kRankWidth = 995;
constexpr int kRankWidthNarrow = 750;
constexpr int kPrevTopNNarrowRows = 13;
constexpr int kResultNarrowRows = 16;

// The columns of both ranking grids, in the order of TopNFormatString.
enum Column : int { kNoColumn, kNameColumn, kSexColumn, kOriginColumn, kMeaningColumn, kRankColumn, kColumnCount };
} // namespace TopNRanks

// The header of both ranking grids: No, Name, Boy/Girl, Origin, Meaning and "Top " + N.
QString TopNFormatString(const QString& topN);

// The position written with at least two digits: 1 gives "01", 10 gives "10".
QString FormatRank(int position);

// The ranks 01 to the numeric value of N, in order.
QStringList AllRanks(const QString& topN);

// Index of rank in list (exact text), -1 when it isn't there.
int GetTopNRow(const QStringList& list, const QString& rank);

// The items a rank editor offers: the ranks of 1..N that none of rankCells holds, in order; then
// "--" when withEmpty; then oldValue, whatever it is. rankCells are the rank cells of both grids,
// the edited cell's among them.
QStringList TopNListItems(const QString& topN, const QStringList& rankCells, bool withEmpty, const QString& oldValue);
// The same items joined by "|", as the editor's drop-down list takes them.
QString GetTopNList(const QString& topN, const QStringList& rankCells, bool withEmpty, const QString& oldValue);

// The width of a ranking grid's rank column for its row count (header included).
int RankColumnWidth(int gridRows, int narrowFromRows);
