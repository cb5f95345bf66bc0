// SPDX-License-Identifier: MIT
#include "worksheets/WorksheetRules.h"

#include "worksheets/Initials.h"
#include "worksheets/TopNRanks.h"

namespace WorksheetRules {
namespace {
// Builds the cell texts from column 0, the row number, up to columns - 1. FieldAt's result is
// dereferenced unchecked, so a column added to either enum needs a case in the matching FieldAt.
template <typename Row> QStringList Cells(const Row& row, int number, int columns) {
    QStringList cells{QString::number(number)};
    // FieldAt hands out a writable pointer and so needs a non-const row; the copy keeps the
    // caller's row const.
    Row copy = row;
    for (int c = 1; c < columns; ++c)
        cells << *FieldAt(copy, c);
    return cells;
}
} // namespace

// ---- Step 1 ----

QStringList CellsOf(const TopNRow& row, int number) {
    return Cells(row, number, TopNRanks::kColumnCount);
}

// The pointer leads into the caller's row: writing through it changes that row, and it is valid
// only as long as the row stays in place. The number column and unknown columns give null.
QString* FieldAt(TopNRow& row, int col) {
    switch (col) {
    case TopNRanks::kNameColumn:
        return &row.name;
    case TopNRanks::kSexColumn:
        return &row.sex;
    case TopNRanks::kOriginColumn:
        return &row.origin;
    case TopNRanks::kMeaningColumn:
        return &row.meaning;
    case TopNRanks::kRankColumn:
        return &row.rank;
    default:
        return nullptr;
    }
}

UnrankedNames ListUnranked(const QList<TopNRow>& shortlist, qlonglong limit,
                           const std::function<bool(const TopNRow&)>& isRanked) {
    UnrankedNames out;
    for (const TopNRow& name : shortlist) {
        // Ranked names are passed over before the limit is tested, so they neither use up places
        // nor count as left out. With a limit of 2 and five saved names, one of them ranked, two
        // are listed and leftOut is 2.
        if (isRanked(name))
            continue;
        if (out.listed.size() >= limit) {
            ++out.leftOut;
            continue;
        }
        TopNRow listed = name;
        listed.rank = TopNRanks::kNoRank;
        out.listed.append(listed);
    }
    return out;
}

QString LimitNote(qlonglong leftOut, qlonglong limit) {
    if (leftOut == 1)
        return QStringLiteral("1 more saved name is not listed (the limit is %1).").arg(limit);
    return QStringLiteral("%1 more saved names are not listed (the limit is %2).").arg(leftOut).arg(limit);
}

// The upper grid's ranks come first, then the lower grid's, with "--" cells included;
// TopNListItems ignores those.
QStringList RankCells(const QList<TopNRow>& ranked, const QList<TopNRow>& unranked) {
    QStringList cells;
    for (const QList<TopNRow>* rows : {&ranked, &unranked}) {
        for (const TopNRow& row : *rows)
            cells << row.rank;
    }
    return cells;
}

bool DropFromRanking(QList<TopNRow>& ranked, QList<TopNRow>& unranked, qsizetype index) {
    if (index < 0 || index >= ranked.size())
        return false;
    TopNRow row = ranked.takeAt(index);
    // Without this the name would go on holding its rank: RankCells would report it as taken and
    // RankingToStore would save it.
    row.rank = TopNRanks::kNoRank;
    unranked.append(row);
    return true;
}

QList<TopNRow> RankingToStore(const QList<TopNRow>& ranked, const QList<TopNRow>& unranked) {
    // Rows are gathered by grid, not sorted by rank; SelectRanking puts them in order when they
    // are read back.
    QList<TopNRow> rows;
    for (const TopNRow& row : ranked) {
        if (row.rank != TopNRanks::kNoRank)
            rows.append(row);
    }
    // A rank given in the lower grid may carry the blanks of its cell.
    for (const TopNRow& row : unranked) {
        if (row.rank.trimmed() != TopNRanks::kNoRank)
            rows.append(row);
    }
    return rows;
}

// ---- Step 2 ----

QStringList CellsOf(const InitialRow& row, int number) {
    return Cells(row, number, Initials::kColumnCount);
}

QString* FieldAt(InitialRow& row, int col) {
    switch (col) {
    case Initials::kFirstColumn:
        return &row.first;
    case Initials::kMiddleColumn:
        return &row.middle;
    case Initials::kLastColumn:
        return &row.last;
    case Initials::kOtherColumn:
        return &row.other;
    case Initials::kInitialsColumn:
        return &row.initials;
    default:
        return nullptr;
    }
}

QList<InitialRow> FullNameRows(const QList<InitialRow>& stored, const QList<TopNRow>& ranked,
                               const std::function<bool(const QString&)>& hasFullName) {
    QList<InitialRow> rows = stored;
    for (const TopNRow& r : ranked) {
        // Only a ranked name without a stored full name gets a new row, with its first character
        // as initials: Anna gives A.
        if (!hasFullName(r.name))
            rows.append({r.name, QString(), QString(), QString(), InitialsOf(r.name, QString(), QString(), QString())});
    }
    // The empty entry row must stay last: CheckFullNames leaves the last row out of its blank
    // test, and FullNamesToStore drops it.
    rows.append(InitialRow{});
    return rows;
}

// One entry per row, blanks and repeats included, so an index here is also the row's index.
QStringList FirstNames(const QList<InitialRow>& rows) {
    QStringList names;
    for (const InitialRow& row : rows)
        names << row.first;
    return names;
}

FullNameEdit EditFullName(const InitialRow& row, int col, bool entryRow) {
    // The row must already hold the typed text in col. The work is done on a copy, which the
    // caller gets back in the result.
    FullNameEdit edit{row, QString()};
    // Initials are derived, so an edit of that column, like one of the number column, returns the
    // row unchanged.
    QString* field = col == Initials::kInitialsColumn ? nullptr : FieldAt(edit.row, col);
    if (!field)
        return edit;
    *field = CutNameText(CleanNameText(*field), &edit.cut);
    // Taken before the checks below, so text still holds the cleaned entry even when the field is
    // cleared.
    edit.text = *field;
    const InitialRow& r = edit.row;
    // r refers to edit.row and so sees the cleaned text. A first name that was nothing but control
    // characters counts as empty here.
    if (!r.first.isEmpty() && entryRow) {
        edit.addEntryRow = true;
    } else if (r.first.isEmpty() && (!r.middle.isEmpty() || !r.last.isEmpty() || !r.other.isEmpty())) {
        // Other parts can't stand without a first name. Typing Lee as the middle name of an empty
        // row clears it again and sets firstNameNeeded, and the initials stay as they were.
        // Emptying the first name while Lee is there ends here too, with Lee kept.
        field->clear();
        edit.firstNameNeeded = true;
        return edit;
    }
    edit.row.initials = InitialsOf(r.first, r.middle, r.last, r.other);
    return edit;
}

FullNamesCheck CheckFullNames(const QList<InitialRow>& rows) {
    if (rows.isEmpty())
        return FullNamesCheck::NoRows;
    bool anyFirst = false;
    for (const InitialRow& row : rows)
        anyFirst = anyFirst || !row.first.isEmpty();
    // Tested before the row-by-row check, so a grid holding just its entry row reports
    // NoFirstName, not BlankFirstName.
    if (!anyFirst)
        return FullNamesCheck::NoFirstName;
    // Stops short of the last row, the entry row, which may be blank. First names Anna, "" pass;
    // Anna, "", "" fail at the second row. Trimming makes a name of blanks fail as well.
    for (qsizetype i = 0; i + 1 < rows.size(); ++i) {
        if (rows.at(i).first.trimmed().isEmpty())
            return FullNamesCheck::BlankFirstName;
    }
    return FullNamesCheck::Ok;
}

QString FullNamesCheckMessage(FullNamesCheck check) {
    switch (check) {
    case FullNamesCheck::NoRows:
        return QStringLiteral("No Initial record found!");
    case FullNamesCheck::NoFirstName:
        return QStringLiteral("No record selected!");
    case FullNamesCheck::BlankFirstName:
        return QStringLiteral("Please enter the First Name!");
    case FullNamesCheck::Ok:
        break;
    }
    // Ok gives an empty text, so there is nothing to show.
    return QString();
}

QList<InitialRow> FullNamesToStore(const QList<InitialRow>& rows) {
    QList<InitialRow> out;
    for (const InitialRow& row : rows) {
        // Drops the entry row, and any other row with an empty first name, while keeping the order
        // of the rest.
        if (!row.first.isEmpty())
            out.append(row);
    }
    return out;
}
} // namespace WorksheetRules
