// SPDX-License-Identifier: MIT
#include "names/NameFigures.h"

#include <cmath>

// Turns a name's yearly births into totals and sorts those into popularity, trend and gender
// balance classes. Count walks the years once and fills the sums, from which a caller can supply
// the births and years that BandOf and TrendOf take; the rank, the sex totals and the share come
// from the caller too. The functions keep no state, and an empty optional means that no class
// applies.
NameFigures::Band NameFigures::BandOf(std::optional<int> rank, qint64 births10) {
    // A rank of 0 or less counts as no rank, so the births of ten years decide.
    if (rank && *rank > 0 && *rank <= kTop100)
        return Band::Top100;
    if (rank && *rank > 0 && *rank <= kTop1000)
        return Band::Top1000;
    return births10 >= kLessCommonBirths10 ? Band::LessCommon : Band::Rare;
}

QString NameFigures::Text(Band band) {
    switch (band) {
    case Band::Top100:
        return QStringLiteral("Top 100");
    case Band::Top1000:
        return QStringLiteral("Top 1,000");
    case Band::LessCommon:
        return QStringLiteral("Less common");
    case Band::Rare:
        break;
    }
    return QStringLiteral("Rare");
}

std::optional<NameFigures::Trend> NameFigures::TrendOf(const TrendInput& in) {
    // The floor also ensures that recent and before are never both 0 below, and positive sex
    // totals keep the divisions valid.
    if (in.recent + in.before < kTrendFloor || in.sexRecent <= 0 || in.sexBefore <= 0)
        return std::nullopt;
    if (in.firstYear > kNewAfter)
        return Trend::New;
    // Compared as the logarithm of the ratio of the shares, so that up and down weigh alike; the births are
    // counts, so chance alone moves that logarithm by about sqrt(1/recent + 1/before).
    const double threshold = std::log1p(kSteadyChange);
    bool rising = false;
    bool falling = false;
    if (in.before == 0) {
        rising = true;
    } else if (in.recent == 0) {
        falling = true;
    } else {
        const double change =
            std::log((double(in.recent) / double(in.sexRecent)) / (double(in.before) / double(in.sexBefore)));
        // With equal sex totals, 60 births after 40 give a change of 0.405 against a noise of
        // 0.408, so steady; 600 after 400 give the same change against 0.129, so rising.
        const double noise = 2.0 * std::sqrt(1.0 / double(in.recent) + 1.0 / double(in.before));
        const double needed = std::max(threshold, noise);
        rising = change > needed;
        falling = change < -needed;
    }
    if (rising)
        return in.peakYear > 0 && in.peakYear < kComebackBefore ? Trend::Comeback : Trend::Rising;
    return falling ? Trend::Falling : Trend::Steady;
}

QString NameFigures::Key(Trend trend) {
    switch (trend) {
    case Trend::Rising:
        return QStringLiteral("rising");
    case Trend::Falling:
        return QStringLiteral("falling");
    case Trend::Steady:
        return QStringLiteral("steady");
    case Trend::Comeback:
        return QStringLiteral("comeback");
    case Trend::New:
        break;
    }
    return QStringLiteral("new");
}

QString NameFigures::Text(Trend trend) {
    QString text = Key(trend);
    text[0] = text[0].toUpper();
    return text;
}

std::optional<NameFigures::Trend> NameFigures::TrendFromKey(QStringView key) {
    // A new Trend must be added to this list too, or its key is not recognised.
    for (const Trend t : {Trend::Rising, Trend::Falling, Trend::Steady, Trend::Comeback, Trend::New})
        if (key.compare(Key(t), Qt::CaseInsensitive) == 0)
            return t;
    return std::nullopt;
}

std::optional<NameFigures::Balance> NameFigures::BalanceOf(std::optional<double> share) {
    // NaN fails every comparison, so without its own test it would come out as Mostly.
    if (!share || std::isnan(*share) || *share < kUnisexLow)
        return std::nullopt;
    return *share <= kUnisexHigh ? Balance::Unisex : Balance::Mostly;
}

QString NameFigures::Text(Balance balance) {
    return balance == Balance::Unisex ? QStringLiteral("Unisex") : QStringLiteral("Mostly this gender");
}

NameFigures::Figures NameFigures::Count(const QList<BirthsBlob::Year>& years, int latestYear) {
    Figures f;
    for (const BirthsBlob::Year& y : years) {
        if (y.births <= 0 || y.year > latestYear)
            continue;
        // Takes the first year met with births, so years must be in ascending order; the strict
        // comparison below then keeps the earliest of equal peaks.
        if (!f.firstYear)
            f.firstYear = y.year;
        if (y.births > f.peakBirths) {
            f.peakBirths = y.births;
            f.peakYear = y.year;
        }
        const int back = latestYear - y.year; // 0 in the latest year
        if (back == 0) {
            f.latestBirths = y.births;
            f.latestDataRank = y.rank;
        }
        // For a latest year of 2024, births20 covers 2005 to 2024, recent 2020 to 2024 and before
        // 2015 to 2019.
        if (back < kBalanceYears)
            f.births20 += y.births;
        if (back < 2 * kTrendYears)
            f.births10 += y.births;
        if (back < kTrendYears)
            f.recent += y.births;
        else if (back < 2 * kTrendYears)
            f.before += y.births;
    }
    return f;
}

int NameFigures::Letters(const QString& name) {
    int n = 0;
    // Counts code points, so a letter stored as a surrogate pair counts once.
    for (const char32_t c : name.normalized(QString::NormalizationForm_C).toUcs4())
        n += QChar::isLetter(c) ? 1 : 0;
    return n;
}
