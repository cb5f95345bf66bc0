// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

class CatalogImport;
class CatalogWriter;
class Database;

// What a finished catalogue holds that it should not, counted in the store itself, and the figures of
// the build: the tool prints it at the end, the tests check its counts on fixtures.
struct QualityReport {
    // Faults that must be zero.
    int siblingRows = 0;        // rows sharing name, sex and origin with another
    int nativeMeanings = 0;     // meanings only in a script other than Latin
    int nameMeansSentences = 0; // meanings "The name X means ..."
    int noMeaning = 0;          // meanings that say there is no specific meaning
    int badOrigins = 0;         // origins that are a country, a placeholder other than "Unknown", or no origin
    int mixedScriptNames = 0;   // Latin names with a Cyrillic or Greek letter
    // Worth knowing.
    int otherNameSentences = 0; // other meanings that start "The name"
    int rows = 0;
    int names = 0;
    int emptyMeanings = 0;
    int unknownOrigins = 0;
    QStringList badOriginTexts;
    QList<QPair<QString, int>> rareOrigins; // used fewer than five times
    // Origins that are neither a language nor a people (a nationality, a word the rules let through), with
    // their rows; those used by more than five rows are the ones to mend.
    QList<QPair<QString, int>> notLanguageOrigins;
    int notLanguageOriginsOverFive = 0;
    // Of the most given names of the latest year: those without a meaning or an origin ("Crew (B)").
    QStringList topWithoutMeaning;
    QStringList topWithoutOrigin;
    QStringList topMissing;
    int topChecked = 0;
    // Names and sexes whose card shows no births of its sex, counted in the store; the first of them by name.
    int cardsWithoutBirths = 0;
    QStringList cardsWithoutBirthsShown; // "Quillon, girl"
    static constexpr int kCardsWithoutBirthsShown = 20;

    // Counts what the store of db holds; the top names come from import's births of the latest year.
    static QualityReport Measure(Database& db, const CatalogImport& import, int topCount);
    // The report as lines: the lists first, then one screen of figures.
    QStringList lines(const CatalogImport& import, const CatalogWriter& writer) const;
};
