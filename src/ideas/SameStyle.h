// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>

class Database;

// Names in the same style: the names whose popularity over the years has the nearest shape, of the same
// sex, as the catalogue tool stored them (tblstyle, closest first).
namespace SameStyle {

struct Neighbour {
    QString name; // as the catalogue spells it
    double score = 0;
};

// The card shows the closest eight.
inline constexpr int kCardCount = 8;

// The nearest names of name and sex that the catalogue lists, closest first, at most count; empty when the
// store holds none (a name with too few births, or a store built before the style table).
QList<Neighbour> Nearest(Database& db, const QString& name, const QString& sex, int count = kCardCount);

} // namespace SameStyle
