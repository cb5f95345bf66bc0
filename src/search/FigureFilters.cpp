// SPDX-License-Identifier: MIT
#include "search/FigureFilters.h"

#include "names/NameFigures.h"

#include <utility>

int FigureFilters::count() const {
    return int(band != AnyBand) + int(trend != AnyTrend) + int(balance != AnyBalance) + int(syllables > 0) +
           int(lettersFrom > 0 || lettersTo > 0);
}

QStringList FigureFilters::BandChoices() {
    return {QStringLiteral("Any"), QStringLiteral("Top 100"), QStringLiteral("Top 1,000"),
            QStringLiteral("Less common"), QStringLiteral("Rare")};
}

QStringList FigureFilters::TrendChoices() {
    return {QStringLiteral("Any"),    QStringLiteral("Rising"),   QStringLiteral("Falling"),
            QStringLiteral("Steady"), QStringLiteral("Comeback"), QStringLiteral("New")};
}

QStringList FigureFilters::BalanceChoices() {
    return {QStringLiteral("Any"), QStringLiteral("Unisex"), QStringLiteral("Mostly this gender")};
}

QStringList FigureFilters::SyllableChoices() {
    return {QStringLiteral("Any"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
            QStringLiteral("4 or more")};
}

QStringList FigureFilters::OrderChoices() {
    return {QStringLiteral("Name"), QStringLiteral("Most given first")};
}

QString FigureFilters::ButtonCaption(int setCount) {
    const QString caption = QStringLiteral("More c&riteria");
    return setCount > 0 ? caption + QStringLiteral(" (%1)").arg(setCount) : caption;
}

namespace {
// The trend classes as tblfigures writes them, in the order of TrendChoices after Any.
const NameFigures::Trend kTrends[] = {NameFigures::Trend::Rising, NameFigures::Trend::Falling,
                                      NameFigures::Trend::Steady, NameFigures::Trend::Comeback,
                                      NameFigures::Trend::New};
} // namespace

Sql FigureFilters::Clause(bool filterIsEmpty) const {
    if (isEmpty())
        return {};
    // The figures of the row's own name and sex, copied beside it at build (PopularOrder). The classes' bounds
    // are the program's own constants and stay in the text; what the parent chose from a list is bound.
    using namespace NameFigures;
    const QString rank = QLatin1String(spellingsTogether ? "name_grouprank" : "name_rank");
    const QString births10 = QLatin1String(spellingsTogether ? "name_groupbirths10" : "name_births10");
    const QString top = QString::number(kTop1000);
    const QString outside = QStringLiteral("coalesce(%1, %2) > %3 ").arg(rank, QString::number(kTop1000 + 1), top);
    const QString fewest = QString::number(kLessCommonBirths10);
    QList<Sql> conditions;
    // The bands of NameFigures::BandOf, except that "Top 1,000" holds the top 100 too, as its words say.
    switch (band) {
    case Top100:
        conditions << Sql(QStringLiteral("%1 between 1 and %2 ").arg(rank, QString::number(kTop100)));
        break;
    case Top1000:
        conditions << Sql(QStringLiteral("%1 between 1 and %2 ").arg(rank, top));
        break;
    case LessCommon:
        conditions << Sql(outside + QStringLiteral("and %1 >= %2 ").arg(births10, fewest));
        break;
    case Rare:
        conditions << Sql(outside + QStringLiteral("and coalesce(%1, 0) < %2 ").arg(births10, fewest));
        break;
    default:
        break;
    }
    // An equality on a column without an index would make the store think few rows pass and read every row
    // to sort them, where walking the order's index finds a page of them at once: likely() says otherwise.
    if (trend > AnyTrend && trend <= New)
        conditions << Sql("likely(name_trend = ") + Sql::value(Key(kTrends[trend - 1])) + ") ";
    if (balance == Unisex)
        conditions << Sql(QStringLiteral("name_share >= %1 and name_share <= %2 ")
                              .arg(QString::number(kUnisexLow), QString::number(kUnisexHigh)));
    else if (balance == MostlyThisGender)
        conditions << Sql(QStringLiteral("name_share > %1 ").arg(QString::number(kUnisexHigh)));
    if (syllables >= 4)
        conditions << Sql("name_syllables >= 4 ");
    else if (syllables > 0)
        conditions << Sql("likely(name_syllables = ") + Sql::value(QString::number(syllables)) + ") ";
    // Bounds given the wrong way round ("from 8 to 4") mean the same span.
    int from = lettersFrom;
    int to = lettersTo;
    if (from > 0 && to > 0 && from > to)
        std::swap(from, to);
    if (from > 0)
        conditions << Sql("name_letters >= ") + Sql::value(QString::number(from)) + " ";
    if (to > 0)
        conditions << Sql("name_letters <= ") + Sql::value(QString::number(to)) + " ";
    Sql clause;
    for (const Sql& c : conditions)
        clause += Sql(clause.isEmpty() && filterIsEmpty ? "where " : "and ") + c;
    return clause;
}
