// SPDX-License-Identifier: MIT
#pragma once

#include "catalog/CatalogWriter.h"

#include <QList>
#include <QRandomGenerator>
#include <QStringList>
#include <iterator>

// Syllables for the names (three to five, so that a name has a few rows as in the real catalogue),
// words for the origins and meanings; seeded, so that every run builds the same catalogue.
inline QList<CatalogName> SyntheticCatalogue(int rows) {
    static const char* const syllables[] = {
        "a",   "an",  "bel", "bri", "ca",  "cor", "da",   "del", "e",   "el",  "fa",   "fin", "ga",  "gil", "ha",
        "hel", "i",   "is",  "ja",  "jo",  "ka",  "kel",  "la",  "lin", "ma",  "mar",  "na",  "nor", "o",   "or",
        "pa",  "per", "qui", "ra",  "ren", "ri",  "sa",   "sel", "ta",  "tor", "u",    "ul",  "va",  "vin", "wil",
        "xa",  "ya",  "yor", "za",  "zel", "th",  "ston", "ley", "ton", "mir", "ette", "ine", "ric", "wyn", "dor"};
    static const char* const words[] = {
        "gift", "light",  "brave",  "strong", "grace", "noble", "river", "stone", "star",  "sea", "king", "queen",
        "wise", "gentle", "bright", "dawn",   "rose",  "lion",  "eagle", "wolf",  "peace", "joy", "hope", "faith",
        "pure", "war",    "field",  "hill",   "oak",   "ash",   "fire",  "snow",  "moon",  "sun", "gold", "silver"};
    constexpr int nSyllables = int(std::size(syllables));
    constexpr int nWords = int(std::size(words));
    // The fixed seed makes the output repeatable only together with the tables above and the order
    // of the draws below. Adding a syllable or an extra draw changes the catalogue, so timings
    // taken before and after no longer compare.
    QRandomGenerator rng(20240518);
    const auto syllable = [&] { return QString::fromLatin1(syllables[rng.bounded(nSyllables)]); };
    const auto word = [&] { return QString::fromLatin1(words[rng.bounded(nWords)]); };
    QStringList origins;
    for (int i = 0; i < 300; ++i) {
        // The running number keeps the 300 origins distinct even when two draws give the same
        // syllables: "bel", "cor" and i = 7 become "Belcorian 7".
        QString o = syllable() + syllable() + QStringLiteral("ian %1").arg(i);
        o[0] = o.at(0).toUpper();
        origins << o;
    }
    QStringList meanings;
    // 36 words in three places give 46656 combinations, so 60000 draws must repeat some meanings.
    for (int i = 0; i < 60000; ++i)
        meanings << word() + QLatin1Char(' ') + word() + QStringLiteral(" of the ") + word();
    QList<CatalogName> out;
    out.reserve(rows);
    while (out.size() < rows) {
        QString name;
        // The length is drawn once, in the initializer: 3 plus 0 to 2.
        for (int p = 3 + rng.bounded(3); p > 0; --p)
            name += syllable();
        name[0] = name.at(0).toUpper();
        // One to four rows share the name, each with its own gender, origin and meaning. The size
        // test stops inside a group, so the list ends at exactly the rows asked for: with one
        // place left, a group of four adds one row.
        for (int v = 1 + rng.bounded(4); v > 0 && out.size() < rows; --v)
            out.append({name, rng.bounded(2) ? QStringLiteral("B") : QStringLiteral("G"),
                        origins.at(rng.bounded(int(origins.size()))), meanings.at(rng.bounded(int(meanings.size())))});
    }
    return out;
}
