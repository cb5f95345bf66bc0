// SPDX-License-Identifier: MIT
#pragma once

#include "data/Sql.h"

#include <QList>
#include <QString>
#include <QStringList>

// How the results of a browse are ordered: by name (the sort key), or by the births of the latest year,
// most first, and by name among equal births.
enum class BrowseOrder { Name = 0, MostGiven = 1 };

// The criteria on a name's figures (tblfigures) that narrow any List or Search. Each index is that of
// the choice in its list, 0 for Any; a letter bound of 0 is no bound.
struct FigureFilters {
    enum Band { AnyBand, Top100, Top1000, LessCommon, Rare };
    enum Trend { AnyTrend, Rising, Falling, Steady, Comeback, New };
    enum Balance { AnyBalance, Unisex, MostlyThisGender };

    int band = AnyBand;
    bool spellingsTogether = false; // the band of the name's spelling group of its sex
    int trend = AnyTrend;
    int balance = AnyBalance;
    int syllables = 0; // 1, 2, 3, or 4 for four or more
    int lettersFrom = 0;
    int lettersTo = 0;

    // The filters set: each of band, trend, balance, syllables and the letters counts once; the
    // spellings check box only changes the band.
    int count() const;
    bool isEmpty() const { return count() == 0; }
    bool operator==(const FigureFilters&) const = default;

    // The choices of each list, index for index.
    static QStringList BandChoices();
    static QStringList TrendChoices();
    static QStringList BalanceChoices();
    static QStringList SyllableChoices();
    static QStringList OrderChoices();
    // The caption of the button that opens the filters: "More c&riteria", with " (n)" when n are set.
    static QString ButtonCaption(int setCount);

    // The clauses that a name filter ends with ("and name_rank between 1 and 100 and name_trend = ? "), on
    // the figures of the row's own name and sex kept beside it; empty when no filter is set. The bounds
    // chosen are bound.
    Sql Clause(bool filterIsEmpty) const;
};
