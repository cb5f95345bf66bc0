// SPDX-License-Identifier: MIT
#pragma once

#include "catalog/CatalogWriter.h"
#include "names/ReviewedEtymology.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

// The rules that look at all the rows of a name and sex together, or at every origin of the catalogue.
namespace EtymologyRules {
struct ReviewedCounts {
    int applied = 0;        // reviewed entries whose name and sex the rows held
    int added = 0;          // reviewed entries of a name and sex the rows did not hold: a row of their own
    int replaced = 0;       // rows under the reviewed origin, replaced by the reviewed row
    int repeatsDropped = 0; // rows under other origins that repeat the reviewed meaning or have none
    int othersDropped = 0;  // rows under other origins with a meaning of their own
};

// The reviewed table the tool carries (data/etymologies.tsv of the project), read and checked.
ReviewedEtymologies::Table ShippedReviewed();

// Puts each reviewed entry over the rows: its row (name, sex, origin, meaning) stands where the name and sex's
// first row stood and is their only row. What the other rows said under other origins is the languages the
// name is used in, or the data's guesses, which the checked entry answers (an alternative it knows of is in its
// note). An entry whose name and sex the rows lack is added at the end when given(name, sex) says babies had it.
ReviewedCounts ApplyReviewed(QList<CatalogName>& rows, const QList<ReviewedEtymology>& reviewed,
                             const std::function<bool(const QString& name, const QString& sex)>& given);

// Rows of one name and sex that give one meaning under several origins (Thomas "Twin" under Greek,
// English, German, Italian) become one row, where the first of them stood: under the first origin that is
// not English, since English is the language such a name is used in here, not the one it comes from.
// Answers the rows removed.
int MergeRepeatedMeanings(QList<CatalogName>& rows);

// An origin label that no rule recognises, spelled one letter away from a language the catalogue uses often
// (two for a long label: "Sanskirt", "Swahilli"), is that language misspelled: the map from each such label
// to the language. known holds the recognised languages and unrecognised the other labels, with their rows.
QHash<QString, QString> MisspelledOrigins(const QHash<QString, int>& known, const QHash<QString, int>& unrecognised);
} // namespace EtymologyRules
