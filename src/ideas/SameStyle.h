// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class Database;

// Names in the same style: the names whose popularity over the years has the nearest shape, of the same
// sex, as the catalogue tool stored them (tblstyle, closest first).
namespace SameStyle {

struct Neighbour {
    QString name; // as the catalogue spells it
    double score = 0;
    bool operator==(const Neighbour&) const = default;
};

// The card shows the closest eight.
inline constexpr int kCardCount = 8;

// The nearest names of name and sex that the catalogue lists, closest first, at most count; empty when the
// store holds none (a name with too few births, or a store built before the style table).
QList<Neighbour> Nearest(Database& db, const QString& name, const QString& sex, int count = kCardCount);

// The neighbours of one name as tblstyle keeps them, closest first, in one value: for each, its score as a
// little-endian IEEE single (the tool computes the scores in single precision, so none is rounded), then
// its name in UTF-8 and a zero byte. Unpack answers the neighbours of a whole value, and none for a value
// that ends inside a neighbour.
QByteArray Pack(const QList<Neighbour>& neighbours);
QList<Neighbour> Unpack(const QByteArray& packed);

} // namespace SameStyle
