// SPDX-License-Identifier: MIT
#include "namecard/NameGeneration.h"

#include <QLocale>
#include <algorithm>

namespace {
// Words what a series of yearly births says about a name: around which year most bearers were
// born, and how one chosen year stood. Year does the estimate, Line puts it in a sentence, and
// YearLine reads a single year directly.
QString number(qlonglong n) {
    static const QLocale en(QLocale::English, QLocale::UnitedStates);
    return en.toString(n);
}
} // namespace

// No answer comes back for an empty series, a reversed range or a total under kFewestBirths.
std::optional<int> NameGeneration::Year(const BirthsSeries& births) {
    const int first = births.firstYear();
    const int last = births.lastYear();
    if (births.isEmpty() || last < first)
        return std::nullopt;
    qlonglong total = 0;
    for (int y = first; y <= last; ++y)
        total += births.births(y);
    if (total < kFewestBirths)
        return std::nullopt;

    // The busiest span of kSpan years (the whole data when it is shorter), by a sliding sum.
    const int span = std::min(kSpan, last - first + 1);
    qlonglong sum = 0;
    for (int y = first; y < first + span; ++y)
        sum += births.births(y);
    qlonglong best = sum;
    int bestFirst = first;
    for (int y = first + span; y <= last; ++y) {
        // Year y enters the window and y - span leaves it. With a span of 3 from 1990, y = 1993
        // drops 1990 and leaves 1991 to 1993.
        sum += births.births(y) - births.births(y - span);
        // A strict comparison, so the earliest of equally busy spans is kept.
        if (sum > best) {
            best = sum;
            bestFirst = y - span + 1;
        }
    }
    // Its median: the year by which half of the span's births had been born.
    qlonglong seen = 0;
    int median = bestFirst;
    for (int y = bestFirst; y < bestFirst + span; ++y) {
        seen += births.births(y);
        // Doubling avoids halving an odd sum. For 10, 30 and 20 births, 2 * 10 is below 60 and 2 *
        // 40 is not, so the middle year is the median.
        if (2 * seen >= best) {
            median = y;
            break;
        }
    }
    const int rounded = (median + kRound / 2) / kRound * kRound;
    // Rounding can step past the ends of the data, so the result is brought back inside them.
    return std::clamp(rounded, first, last);
}

QString NameGeneration::Line(const QString& name, bool boys, const BirthsSeries& births) {
    const std::optional<int> year = Year(births);
    if (!year)
        return {};
    return QStringLiteral("Most %1 called %2 were born around %3")
        .arg(boys ? QStringLiteral("boys") : QStringLiteral("girls"), name)
        .arg(*year);
}

QString NameGeneration::YearLine(const BirthsSeries& births, int year, bool boys) {
    const int n = births.births(year);
    if (n == 0)
        return QStringLiteral("In %1: no %2 recorded")
            .arg(year)
            .arg(boys ? QStringLiteral("boys") : QStringLiteral("girls"));
    const QString noun = boys ? (n == 1 ? QStringLiteral("boy") : QStringLiteral("boys"))
                              : (n == 1 ? QStringLiteral("girl") : QStringLiteral("girls"));
    const int r = births.rank(year);
    // A rank of 0 means the year has none, and the line leaves it out. The year goes in as a plain
    // int, without the thousands comma that number() adds.
    return r ? QStringLiteral("In %1: rank %2, %3 %4").arg(year).arg(number(r), number(n), noun)
             : QStringLiteral("In %1: %2 %3").arg(year).arg(number(n), noun);
}
