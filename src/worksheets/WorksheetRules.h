// SPDX-License-Identifier: MIT
#pragma once

#include "worksheets/InitialStore.h"
#include "worksheets/TopNStore.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The rules of both worksheet steps over the rows the grids show: what each grid lists, what an
// edit does to a row, and what a save checks and stores. The tab only puts the rows into its grids.
namespace WorksheetRules {
// ---- Step 1: the ranking ----

// A ranking grid's cells of row, in column order (TopNRanks::Column), with number in the No column.
QStringList CellsOf(const TopNRow& row, int number);
// The field of row that column col of a ranking grid shows; nullptr for the No column and past the last.
QString* FieldAt(TopNRow& row, int col);

// The saved names that the lower grid lists: in their order, those isRanked does not find, at most
// limit of them, each with the rank "--". Ranked names do not count against the limit; the names
// past it are still looked up, to count them in leftOut.
struct UnrankedNames {
    QList<TopNRow> listed;
    qlonglong leftOut = 0;
};
UnrankedNames ListUnranked(const QList<TopNRow>& shortlist, qlonglong limit,
                           const std::function<bool(const TopNRow&)>& isRanked);

// The words beside the lower grid: how many saved names the limit leaves out.
QString LimitNote(qlonglong leftOut, qlonglong limit);

// The rank cells of both grids, upper first, as a rank list reads them.
QStringList RankCells(const QList<TopNRow>& ranked, const QList<TopNRow>& unranked);

// A ranked name whose rank became "--" leaves the ranking at once: row index of ranked moves to the
// end of unranked, with the rank "--". False when there is no such row.
bool DropFromRanking(QList<TopNRow>& ranked, QList<TopNRow>& unranked, qsizetype index);

// What the ranking save stores: the upper grid's rows whose rank is not "--", then the lower
// grid's rows whose rank is not "--" once its blanks are trimmed; in row order.
QList<TopNRow> RankingToStore(const QList<TopNRow>& ranked, const QList<TopNRow>& unranked);

// ---- Step 2: the full names ----

// The full-name grid's cells of row, in column order (Initials::Column), with number in the No column.
QStringList CellsOf(const InitialRow& row, int number);
// The field of row that column col of the full-name grid shows; nullptr for the No column and past the last.
QString* FieldAt(InitialRow& row, int col);

// The rows step 2 opens with: the stored full names as they come, then for each ranked name, in
// rank order, that hasFullName does not find, a row of the name alone with its initials; then the
// entry row, empty.
QList<InitialRow> FullNameRows(const QList<InitialRow>& stored, const QList<TopNRow>& ranked,
                               const std::function<bool(const QString&)>& hasFullName);

// The first names of rows, blank ones included, for the First editor's list.
QStringList FirstNames(const QList<InitialRow>& rows);

// What an edit of a First, Middle, Last or Other Initial cell does to its row. The row holds the
// edited text as the editor left it; it comes back as a name (CleanNameText, CutNameText). A First
// on the entry row adds a new entry row; a Middle, Last or Other Initial without a First is
// refused: the edited cell is emptied and nothing else changes. Otherwise the initials follow.
// text is the edited cell's text as a name, before a refusal empties it.
struct FullNameEdit {
    InitialRow row;
    QString text;
    bool cut = false;
    bool addEntryRow = false;
    bool firstNameNeeded = false;
};
FullNameEdit EditFullName(const InitialRow& row, int col, bool entryRow);

// The checks of the full-name save, in their order: no rows at all, no First anywhere, a blank
// First on any row but the last (the entry row may stay blank).
enum class FullNamesCheck { Ok, NoRows, NoFirstName, BlankFirstName };
FullNamesCheck CheckFullNames(const QList<InitialRow>& rows);
// The warning of a failed check; empty for Ok.
QString FullNamesCheckMessage(FullNamesCheck check);

// What the full-name save stores: the rows that have a First, in grid order.
QList<InitialRow> FullNamesToStore(const QList<InitialRow>& rows);
} // namespace WorksheetRules
