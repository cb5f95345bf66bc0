// SPDX-License-Identifier: MIT
#pragma once

#include "data/BirthsBlob.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

// The figures of a name and sex drawn from its births (stored by the catalogue tool in tblfigures) and the
// classes a parent filters on: popularity band, trend and gender balance. Every reader classifies through
// these functions and thresholds, so that a filter, a tooltip and the card say the same of a name.
namespace NameFigures {

// Popularity in the latest year, by the name's rank among its sex and its births in the last 10 years.
inline constexpr int kTop100 = 100;
inline constexpr int kTop1000 = 1000;
inline constexpr qint64 kLessCommonBirths10 = 5; // outside the top 1,000, at least this many in 10 years
enum class Band { Top100, Top1000, LessCommon, Rare };
// rank: in the latest year, none when the name had no births then.
Band BandOf(std::optional<int> rank, qint64 births10);
QString Text(Band band); // "Top 100", "Top 1,000", "Less common", "Rare"

// The trend compares the name's share of its sex's births in the last 5 years with the 5 before. It is
// rising or falling when the share changed by more than kSteadyChange (5%) and by more than twice what
// chance gives for counts this small; else steady. A name with fewer than kTrendFloor births in the last
// 10 years has no trend. New: first recorded after kNewAfter. Comeback: rising, with its peak year (most
// births) before kComebackBefore.
inline constexpr int kTrendYears = 5;
inline constexpr double kSteadyChange = 0.05;
inline constexpr qint64 kTrendFloor = 50;
inline constexpr int kNewAfter = 2000;
inline constexpr int kComebackBefore = 1960;
enum class Trend { Rising, Falling, Steady, Comeback, New };
struct TrendInput {
    qint64 recent = 0;    // the name's births in the last 5 years
    qint64 before = 0;    // in the 5 years before
    qint64 sexRecent = 0; // all births of its sex in the last 5 years
    qint64 sexBefore = 0; // in the 5 years before
    int firstYear = 0;
    int peakYear = 0;
};
std::optional<Trend> TrendOf(const TrendInput& in);
QString Key(Trend trend);  // as stored in fig_trend: "rising", "falling", "steady", "comeback", "new"
QString Text(Trend trend); // "Rising", "Falling", "Steady", "Comeback", "New"
std::optional<Trend> TrendFromKey(QStringView key);

// Gender balance, from the share (0..1) of the spelling's births in the last 20 years that are of this sex.
// Below kUnisexLow the name is mostly given to the other sex and falls in neither class, as does a name
// without births in those years.
inline constexpr int kBalanceYears = 20;
inline constexpr double kUnisexLow = 0.3;
inline constexpr double kUnisexHigh = 0.7;
enum class Balance { Unisex, Mostly };
std::optional<Balance> BalanceOf(std::optional<double> share);
QString Text(Balance balance); // "Unisex", "Mostly this gender"

// A name and sex's own figures from its births, the latest year of the data given.
struct Figures {
    qint64 latestBirths = 0;
    int latestDataRank = 0; // the data's own rank in the latest year, 0 when none
    qint64 births10 = 0;
    qint64 births20 = 0;
    qint64 recent = 0; // last 5 years
    qint64 before = 0; // the 5 before
    int firstYear = 0; // 0 when no births at all
    int peakYear = 0;  // the first year of the most births
    qint64 peakBirths = 0;
};
Figures Count(const QList<BirthsBlob::Year>& years, int latestYear);

// Letters of a name: spaces, hyphens, apostrophes and accents written apart are not counted.
int Letters(const QString& name);

} // namespace NameFigures
