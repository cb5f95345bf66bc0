// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

class Database;
namespace NicknameTable {
struct Resolution;
}

// Fills tblstyle with the names nearest to every name and sex of the catalogue with kMinimumBirths in all, among
// those, by the shape of their popularity over the years: the yearly share of that sex's births, smoothed over
// five years, taken as a square root so that the peak and the long tail both count, and compared as
// 2ab / (|a|² + |b|²), which is 1 for the same curve and falls with a different era or a different size.
// Only names whose births peaked within kEraYears of each other are compared, names of one sex, and a name
// mostly given to the other sex is offered only to names that are so too. A name's own spellings, its
// nicknames either way round, its related forms and names that fold alike are left out, and of several
// spellings of one other name only the nearest is kept.
namespace StyleTable {
inline constexpr int kMinimumBirths = 1000;
inline constexpr int kNeighbours = 20;
inline constexpr int kEraYears = 15;

struct Figures {
    int names = 0;      // names and sexes given neighbours
    int neighbours = 0; // in all
    qint64 comparisons = 0;
    qint64 milliseconds = 0;
};

bool Write(Database& db, const NicknameTable::Resolution& nicknames, Figures* figures, QString* error);
QStringList Lines(const Figures& figures);
} // namespace StyleTable
