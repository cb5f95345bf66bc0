// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QStringView>

// Other spellings of a name: names that sound alike by their Double Metaphone keys (primary or
// secondary) and are spelled nearly alike once folded (NameFold): at most two edits apart, one for a
// name shorter than five letters. The sound keys leave vowels out after the first letter and write
// every initial vowel as "A", so the names must also share their first vowel (y read as i) and begin
// with the same letter or with letters said alike (c, k, q; g, j; ...): else Eden would be a spelling
// of Aiden, Jena of Jana and Tana of Dana.
namespace SpellingGroups {

inline constexpr int kMaxEdits = 2;
inline constexpr int kShortName = 5;

// Levenshtein distance: insertions, deletions and substitutions of UTF-16 units.
int EditDistance(QStringView a, QStringView b);
bool AreSpellings(const QString& a, const QString& b);
// Every pair of names of the list that are spellings of one another, as indexes (first < second),
// sorted. Names are only compared within their sound keys, so a full catalogue takes seconds.
QList<QPair<int, int>> Pairs(const QStringList& names);

} // namespace SpellingGroups
