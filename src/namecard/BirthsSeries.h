// SPDX-License-Identifier: MIT
#pragma once

#include "data/BirthsBlob.h"

#include <QList>
#include <QString>

// The births of one name and sex between the first and the last year of the names data, every year
// present (a year the data does not list had no births, or fewer than it counts). The figures the
// name card shows and its chart draws.
class BirthsSeries {
public:
    enum class Trend { None, Rising, Falling, Steady };
    // Over the last ten years: the mean births of the last three years against the mean of the three
    // years ten years before; more than a tenth up is rising, more than a tenth down falling.
    static constexpr int kTrendYears = 10;
    static constexpr int kTrendMean = 3;
    static constexpr double kTrendChange = 0.10;

    BirthsSeries() = default;
    BirthsSeries(const QList<BirthsBlob::Year>& years, int firstYear, int lastYear);

    int firstYear() const { return m_first; }
    int lastYear() const { return m_last; }
    bool isEmpty() const { return m_peak.births == 0; }
    int births(int year) const;
    int rank(int year) const; // 0 when the name was not given that year
    // The year with the most births (the earliest of equals); births 0 when there is none.
    BirthsBlob::Year peak() const { return m_peak; }
    Trend trend() const;

    // The births of a year told with the sex they count: "16,029 boys, rank 7"; "1 girl, rank 9,800";
    // "no boys".
    QString figure(int year, bool boys) const;
    // "rank 47 in 2024; peak 16,029 babies in 2009; falling"
    QString summary() const;
    // "peak 16,029 babies in 2009"; empty without births.
    QString peakText() const;
    // "No babies recorded in 1880-2024", with the years the data runs between.
    QString noneText() const;
    static QString trendText(Trend trend);

    // A round step for an axis up to maxValue with about `ticks` steps: 1, 2 or 5 times a power of ten.
    static int AxisStep(int maxValue, int ticks = 5);
    // The axis top: the smallest multiple of the step that holds maxValue (at least one step).
    static int AxisTop(int maxValue, int ticks = 5);

private:
    QList<BirthsBlob::Year> m_years; // one a year, firstYear first
    int m_first = 0;
    int m_last = -1;
    BirthsBlob::Year m_peak;
};
