// SPDX-License-Identifier: MIT
#include "CrashSaveLists.h"

namespace {
constexpr int kBase = 200;
constexpr int kMarkers = 15;

// Padding to three digits makes the text order the same as the number order, Base000 to Base199,
// which a sorted list relies on.
QString baseName(int i) {
    return QStringLiteral("Base%1").arg(i, 3, 10, QLatin1Char('0'));
}
QString markerName(int i) {
    return QStringLiteral("Mark%1").arg(i, 2, 10, QLatin1Char('0'));
}

// The whole rest after the prefix must be a number: "gen 12" gives 12, while "gen 12x" and "gen "
// give -1.
qlonglong trailingNumber(const QString& text, const QString& prefix) {
    if (!text.startsWith(prefix))
        return -1;
    bool ok = false;
    const qlonglong g = text.mid(prefix.size()).toLongLong(&ok);
    return ok ? g : -1;
}
} // namespace

namespace CrashSaveLists {
QList<CatalogName> Catalogue() {
    QList<CatalogName> out;
    for (int i = 0; i < kBase; ++i)
        out.append({baseName(i), i % 2 ? "B" : "G", i % 3 ? "English" : "Gaelic", QStringLiteral("base %1").arg(i)});
    for (int i = 0; i < kMarkers; ++i)
        out.append({markerName(i), "G", "Latin", QStringLiteral("marker %1").arg(i)});
    // Names nobody ticks, so that the shortlist is a real choice out of the catalogue.
    for (int i = 0; i < 100; ++i)
        out.append({QStringLiteral("Other%1").arg(i), "B", "Greek", QString()});
    return out;
}

QStringList BaseNames() {
    QStringList out;
    for (int i = 0; i < kBase; ++i)
        out << baseName(i);
    return out;
}

QStringList MarkerNames() {
    QStringList out;
    for (int i = 0; i < kMarkers; ++i)
        out << markerName(i);
    return out;
}

// Generation 31 leaves out marker 1, since 31 % 15 is 1. g must not be negative: the remainder of
// -1 is -1, which matches no marker, and all would count as ticked.
bool MarkerTicked(int markerIndex, qlonglong g) {
    return markerIndex != g % kMarkers;
}

// Holds 214 names for any g from 0 up, so only the missing marker tells generations apart, and it
// repeats after 15. The result is sorted, so a list read from a store must be sorted the same way
// before comparing.
QStringList ShortlistNames(qlonglong g) {
    QStringList out = BaseNames();
    for (int i = 0; i < kMarkers; ++i)
        if (MarkerTicked(i, g))
            out << markerName(i);
    out.sort();
    return out;
}

QList<TopNRow> Ranking(qlonglong g) {
    QList<TopNRow> rows;
    // Generation 100 has 203 rows, as 100 % 97 is 3. The next generation differs in length, so a
    // mix of the two does not even have to be read to be noticed.
    const int n = 200 + int(g % 97);
    for (int i = 1; i <= n; ++i)
        rows.append({QString::number(i), QStringLiteral("Gen%1 Zoë O'Name %2").arg(g).arg(i),
                     i % 2 ? QStringLiteral("José's") : QStringLiteral("李"), i % 2 ? "B" : "G",
                     QStringLiteral("gen %1").arg(g)});
    return rows;
}

QList<InitialRow> FullNames(qlonglong g) {
    QList<InitialRow> rows;
    const int n = 200 + int(g % 89);
    for (int i = 1; i <= n; ++i)
        rows.append({QStringLiteral("First%1").arg(i), QStringLiteral("Zoë \"%1\"").arg(g), QStringLiteral("D'Arcy"),
                     i % 5 ? QString() : QStringLiteral("%_"), QStringLiteral("gen %1").arg(g)});
    return rows;
}

// The prefix must stay the same as the one Ranking() writes into the last column.
qlonglong GenerationOfRanking(const QString& meaning) {
    return trailingNumber(meaning, QStringLiteral("gen "));
}
qlonglong GenerationOfFullName(const QString& initials) {
    return trailingNumber(initials, QStringLiteral("gen "));
}
} // namespace CrashSaveLists
