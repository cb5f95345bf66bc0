// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QStringView>

// Other spellings of a name: names that sound alike by their Double Metaphone keys (primary or
// secondary) and are spelled nearly alike, at most two edits apart once folded (NameFold). Double
// Metaphone writes every initial vowel as "A", so names that begin with a vowel must begin with the
// same one: Eden and Aiden share their keys and lie two edits apart, but are not one name.
class SpellingGroups {
public:
    static constexpr int kMaxEdits = 2;

    // Levenshtein distance: insertions, deletions and substitutions of UTF-16 units.
    static int EditDistance(QStringView a, QStringView b);
    static bool AreSpellings(const QString& a, const QString& b);
    // Every pair of names of the list that are spellings of one another, as indexes (first < second),
    // sorted. Names are only compared within their sound keys, so a full catalogue takes seconds.
    static QList<QPair<int, int>> Pairs(const QStringList& names);
};
