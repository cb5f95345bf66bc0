// SPDX-License-Identifier: MIT
#include "catalog/EtymologyRules.h"

#include "catalog/CatalogText.h"
#include "catalog/MeaningRules.h"
#include "catalog/OriginRules.h"

#include <QFile>
#include <QSet>
#include <algorithm>

namespace {
// Rows and reviewed entries meet under this key whatever their case: "ANNA" with "g" and "Anna"
// with "G" both give "anna", a tab and "G".
QString nameKey(const QString& name, const QString& sex) {
    return name.toCaseFolded() + QLatin1Char('\t') + sex.toUpper();
}

// Compares the keys and not the labels, so plain spelling variants of one origin count as equal.
bool sameOrigin(const QString& a, const QString& b) {
    return OriginKey(a) == OriginKey(b);
}

// "American" counts as well, so MergeRepeatedMeanings passes over both labels when it looks for
// the origin to keep.
bool isEnglish(const QString& origin) {
    return sameOrigin(origin, QStringLiteral("English")) || sameOrigin(origin, QStringLiteral("American"));
}

// Edit distance with transpositions, given up beyond limit.
int distance(const QString& a, const QString& b, int limit) {
    // Each missing letter costs at least one edit, so the difference in length alone can rule a
    // pair out. limit + 1 just means too far, not the real distance.
    if (std::abs(a.size() - b.size()) > limit)
        return limit + 1;
    const qsizetype n = a.size(), m = b.size();
    // d[i][j] is the distance between the first i letters of a and the first j of b; the extra row
    // and column stand for the empty beginning.
    QList<QList<int>> d(n + 1, QList<int>(m + 1, 0));
    for (qsizetype i = 0; i <= n; ++i)
        d[i][0] = int(i);
    for (qsizetype j = 0; j <= m; ++j)
        d[0][j] = int(j);
    for (qsizetype i = 1; i <= n; ++i)
        for (qsizetype j = 1; j <= m; ++j) {
            const int cost = a.at(i - 1) == b.at(j - 1) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // Two neighbouring letters in swapped order cost one edit. "Sanskirt" and "Sanskrit"
            // are therefore 1 apart, where replacing both letters would cost 2.
            if (i > 1 && j > 1 && a.at(i - 1) == b.at(j - 2) && a.at(i - 2) == b.at(j - 1))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[n][m];
}
} // namespace

namespace EtymologyRules {
// If the table cannot be opened, the answer is an empty table with an error text, so the caller
// has to look at the error before using the entries.
ReviewedEtymologies::Table ShippedReviewed() {
    QFile f(QStringLiteral(":/data/etymologies.tsv"));
    if (!f.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("the reviewed etymologies are missing from the tool")};
    return ReviewedEtymologies::Parse(f.readAll());
}

// Builds a new list and swaps it in at the end. Rows without a reviewed entry keep their place and
// content; of the others only the first leaves a row behind.
ReviewedCounts ApplyReviewed(QList<CatalogName>& rows, const QList<ReviewedEtymology>& reviewed,
                             const std::function<bool(const QString& name, const QString& sex)>& given) {
    ReviewedCounts counts;
    // Points into reviewed, which must stay unchanged during the call. If two entries share a name
    // and sex, the later one is found here.
    QHash<QString, const ReviewedEtymology*> byName;
    for (const ReviewedEtymology& e : reviewed)
        byName.insert(nameKey(e.name, e.sex), &e);
    QSet<QString> placed;
    QList<CatalogName> out;
    out.reserve(rows.size());
    for (const CatalogName& r : std::as_const(rows)) {
        const QString key = nameKey(r.name, r.sex);
        const ReviewedEtymology* e = byName.value(key);
        if (!e) {
            out.append(r);
            continue;
        }
        if (!placed.contains(key)) {
            placed.insert(key);
            ++counts.applied;
            // The catalogue's spelling of the name stays; the rest is the reviewed entry's.
            out.append({r.name, e->sex, e->origin, e->meaning});
        }
        // Each row with a reviewed entry is counted in exactly one of three ways, the first one
        // included. With a reviewed Greek entry over a Greek row and a German row without meaning,
        // applied, replaced and repeatsDropped are each 1.
        if (sameOrigin(r.origin, e->origin))
            ++counts.replaced;
        else if (r.meaning.isEmpty() || (!e->meaning.isEmpty() && MeaningRules::RepeatsMeaning(r.meaning, e->meaning)))
            ++counts.repeatsDropped;
        else
            ++counts.othersDropped;
    }
    // Without a given function nothing is added, as the test of given comes before its call.
    for (const ReviewedEtymology& e : reviewed)
        if (!placed.contains(nameKey(e.name, e.sex)) && given && given(e.name, e.sex)) {
            out.append({e.name, e.sex, e.origin, e.meaning});
            ++counts.added;
        }
    rows = std::move(out);
    return counts;
}

// Works in two passes: the first sorts the rows into groups, the second writes one row for each
// group. The kept origin may stand later than the group's first row, so it cannot be chosen in a
// single pass.
int MergeRepeatedMeanings(QList<CatalogName>& rows) {
    // Every row's group of one meaning within its name and sex, and the row that the group keeps.
    QHash<QString, QList<qsizetype>> groups; // name, sex and meaning's words -> rows, in order
    QList<QString> groupOf(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const CatalogName& r = rows.at(i);
        QStringList words = MeaningRules::ContentWords(r.meaning);
        // A meaning without content words proves nothing in common, so such a row gets no group
        // and is kept as it is.
        if (words.isEmpty())
            continue;
        // Sorted so that the same words in another order still form one group.
        std::sort(words.begin(), words.end());
        groupOf[i] = nameKey(r.name, r.sex) + QLatin1Char('\t') + words.join(QLatin1Char(' '));
        groups[groupOf[i]].append(i);
    }
    int removed = 0;
    QList<CatalogName> out;
    out.reserve(rows.size());
    QSet<QString> done;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString& g = groupOf.at(i);
        if (g.isEmpty()) {
            out.append(rows.at(i));
            continue;
        }
        if (done.contains(g)) {
            ++removed;
            continue;
        }
        done.insert(g);
        const QList<qsizetype>& members = groups.value(g);
        // Stands when every origin in the group is English or American. If English comes first and
        // Greek second, the Greek row is kept, at the place of the English one.
        qsizetype keep = members.constFirst();
        for (const qsizetype m : members)
            if (!isEnglish(rows.at(m).origin)) {
                keep = m;
                break;
            }
        out.append(rows.at(keep));
    }
    rows = std::move(out);
    return removed;
}

// Maps only rare labels to common languages. Between the two limits, from 11 to 49 uses, an origin
// is neither corrected nor used as a correction.
QHash<QString, QString> MisspelledOrigins(const QHash<QString, int>& known, const QHash<QString, int>& unrecognised) {
    constexpr int kCommon = 50; // an origin used this often is spelled right
    constexpr int kRare = 10;   // one used at most this often may be a slip
    QList<QString> common;
    for (auto it = known.begin(); it != known.end(); ++it)
        if (it.value() >= kCommon && it.key() != QLatin1String("Unknown"))
            common << it.key();
    // The order of a hash is not fixed. Sorting makes equal candidates come in the same order on
    // each run, and the first of them wins below.
    std::sort(common.begin(), common.end());
    QHash<QString, QString> out;
    for (auto it = unrecognised.begin(); it != unrecognised.end(); ++it) {
        const QString& label = it.key();
        // In a short label one changed letter is a large part of the word and could easily turn it
        // into another language.
        if (it.value() > kRare || label.size() < 6)
            continue;
        const QString k = label.toCaseFolded();
        // "Sanskirt" has 8 letters and may be 1 edit away; from 9 letters on, 2 are allowed.
        const int limit = label.size() >= 9 ? 2 : 1;
        QString best;
        int bestUses = 0;
        for (const QString& c : std::as_const(common)) {
            const QString ck = c.toCaseFolded();
            // A label that differs from the language only in case is no misspelling and is passed
            // over. The first letter must agree, which also saves most distance calculations.
            if (ck == k || ck.front() != k.front() || distance(k, ck, limit) > limit)
                continue;
            // Among the languages near enough, the one used most wins, not the nearest one.
            if (known.value(c) > bestUses) {
                best = c;
                bestUses = known.value(c);
            }
        }
        if (!best.isEmpty())
            out.insert(label, best);
    }
    return out;
}
} // namespace EtymologyRules
