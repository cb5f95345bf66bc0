// SPDX-License-Identifier: MIT
#pragma once

#include "namecard/BirthsSeries.h"

#include <QString>
#include <optional>

// A name's generation: the year around which most people of that name and sex were born, and how the
// name stood in a year the parent chooses (their own birth year, say).
namespace NameGeneration {

// The years of one generation: the span in which the most people of the name were born is looked for.
inline constexpr int kSpan = 25;
// The year is told rounded to five: "around 1925".
inline constexpr int kRound = 5;
// Below this many births in all the year says little, and the card leaves the line out.
inline constexpr qlonglong kFewestBirths = 100;
// The year the card shows until the parent chooses one.
inline constexpr int kDefaultYear = 1990;
// The store's key of the chosen year.
inline constexpr const char* kYearKey = "card.year";

// The births-weighted median year of the kSpan years that hold the most births of the name (the
// earliest such span), rounded to kRound and kept within the years of the data; none below kFewestBirths.
// Over all the years a name given in two waves (a comeback) would get a median between them, a year in
// which few were born; within its busiest generation it lands where most were.
std::optional<int> Year(const BirthsSeries& births);
// "Most girls called Dorothy were born around 1925"; empty when Year has none.
QString Line(const QString& name, bool boys, const BirthsSeries& births);
// "In 1990: rank 35, 12,345 girls"; "In 1880: 7 girls"; "In 1990: no girls recorded".
QString YearLine(const BirthsSeries& births, int year, bool boys);

} // namespace NameGeneration
