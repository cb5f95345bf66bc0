// SPDX-License-Identifier: MIT
#include "namecard/BirthsSeries.h"

#include <QLocale>
#include <cmath>

namespace {
// Spreads a list of yearly births over a table with one entry for each year of a range, then reads
// figures, a trend and short texts from it. The constructor fills the table and finds the peak;
// births() and rank() look years up by their offset from the first, and the texts are built on
// those two and the peak. The axis functions use no series, only the highest value they are given.
QString number(qlonglong n) {
    static const QLocale en(QLocale::English, QLocale::UnitedStates);
    return en.toString(n);
}
} // namespace

BirthsSeries::BirthsSeries(const QList<BirthsBlob::Year>& years, int firstYear, int lastYear)
    : m_first(firstYear), m_last(lastYear) {
    // Zero entries first, so that a year's place is its distance from firstYear: from 1880 on,
    // 1883 is entry 3. The lookups below rely on this.
    for (int y = firstYear; y <= lastYear; ++y)
        m_years.append({y, 0, 0});
    for (const BirthsBlob::Year& y : years) {
        if (y.year < firstYear || y.year > lastYear)
            continue;
        m_years[y.year - firstYear] = y;
        // Strictly greater, so the first listed of equal years stays the peak.
        if (y.births > m_peak.births)
            m_peak = y;
    }
}

int BirthsSeries::births(int year) const {
    return year >= m_first && year <= m_last ? m_years.at(year - m_first).births : 0;
}

int BirthsSeries::rank(int year) const {
    return year >= m_first && year <= m_last ? m_years.at(year - m_first).rank : 0;
}

BirthsSeries::Trend BirthsSeries::trend() const {
    if (m_last - m_first < kTrendYears)
        return Trend::None;
    // The mean of the kTrendMean years ending in last: for 2024 it takes 2022 to 2024, and the
    // earlier call 2012 to 2014.
    auto mean = [this](int last) {
        double sum = 0;
        for (int y = last - kTrendMean + 1; y <= last; ++y)
            sum += births(y);
        return sum / kTrendMean;
    };
    const double now = mean(m_last);
    const double before = mean(m_last - kTrendYears);
    if (now == 0 && before == 0)
        return Trend::None;
    // From a mean of 100, 120 is rising, 105 steady and 80 falling. From 0, any births count as
    // rising.
    if (now > before * (1 + kTrendChange))
        return Trend::Rising;
    if (now < before * (1 - kTrendChange))
        return Trend::Falling;
    return Trend::Steady;
}

QString BirthsSeries::trendText(Trend trend) {
    switch (trend) {
    case Trend::Rising:
        return QStringLiteral("rising");
    case Trend::Falling:
        return QStringLiteral("falling");
    case Trend::Steady:
        return QStringLiteral("steady");
    case Trend::None:
        break;
    }
    return {};
}

QString BirthsSeries::figure(int year, bool boys) const {
    const int n = births(year);
    if (n == 0)
        return boys ? QStringLiteral("no boys") : QStringLiteral("no girls");
    const QString noun = boys ? (n == 1 ? QStringLiteral("boy") : QStringLiteral("boys"))
                              : (n == 1 ? QStringLiteral("girl") : QStringLiteral("girls"));
    const int r = rank(year);
    return r ? QStringLiteral("%1 %2, rank %3").arg(number(n), noun, number(r))
             : QStringLiteral("%1 %2").arg(number(n), noun);
}

QString BirthsSeries::peakText() const {
    if (isEmpty())
        return {};
    return QStringLiteral("peak %1 %2 in %3")
        .arg(number(m_peak.births), m_peak.births == 1 ? QStringLiteral("baby") : QStringLiteral("babies"))
        .arg(m_peak.year);
}

QString BirthsSeries::noneText() const {
    if (m_last < m_first)
        return QStringLiteral("No babies recorded");
    return QStringLiteral("No babies recorded in %1-%2").arg(m_first).arg(m_last);
}

QString BirthsSeries::summary() const {
    if (isEmpty())
        return noneText();
    QStringList parts;
    // Rank 0 stands for a year without the name, so it is told in words.
    const int latest = rank(m_last);
    parts << (latest ? QStringLiteral("rank %1 in %2").arg(number(latest)).arg(m_last)
                     : QStringLiteral("not given in %1").arg(m_last));
    parts << peakText();
    if (const Trend t = trend(); t != Trend::None)
        parts << trendText(t);
    return parts.join(QStringLiteral("; "));
}

int BirthsSeries::AxisStep(int maxValue, int ticks) {
    if (maxValue <= 0 || ticks <= 0)
        return 1;
    const double raw = double(maxValue) / ticks;
    // The power of ten at or below the raw step. For 16,029 in 5 ticks the raw step is 3,205.8 and
    // the power 1,000; 1,000 and 2,000 are too small, so the step is 5,000.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const int m : {1, 2, 5, 10})
        if (m * power >= raw)
            return std::max(1, int(std::lround(m * power)));
    return std::max(1, int(std::lround(10 * power)));
}

int BirthsSeries::AxisTop(int maxValue, int ticks) {
    const int step = AxisStep(maxValue, ticks);
    // Rounds up by whole-number division: 16,029 with step 5,000 gives 20,000. A maximum of 0
    // still gives one step, so the top is not 0.
    return std::max(step, (maxValue + step - 1) / step * step);
}
