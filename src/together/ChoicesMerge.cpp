// SPDX-License-Identifier: MIT
#include "together/ChoicesMerge.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {
// Names in a fixed order without case first, then exactly, so that no two names tie.
bool alphabetical(const ChosenName& a, const ChosenName& b) {
    const QString ka = ChoiceKey(a), kb = ChoiceKey(b);
    if (ka != kb)
        return ka < kb;
    return std::tie(a.name, a.sex, a.origin) < std::tie(b.name, b.sex, b.origin);
}

ComparedName compared(const ChosenName& n) {
    return {n.name, n.sex, n.origin, n.meaning, 0, 0, 0, true};
}

// Each common name's place in one parent's order (1, 2, ...; the unranked names all take the place
// after the last ranked one) and its doubled Borda points.
struct Scored {
    int place = 0;
    int points = 0;
};

QHash<QString, Scored> score(const QList<ChosenName>& ordered, const QSet<QString>& common) {
    const int c = int(common.size());
    int ranked = 0;
    for (const ChosenName& n : ordered)
        if (n.rank > 0 && common.contains(ChoiceKey(n)))
            ++ranked;
    QHash<QString, Scored> out;
    int place = 0;
    for (const ChosenName& n : ordered) {
        const QString key = ChoiceKey(n);
        if (!common.contains(key))
            continue;
        if (n.rank > 0) {
            ++place;
            out.insert(key, {place, 2 * (c - place)});
        } else {
            // The places ranked + 1 .. c are shared: c - p points averaged over them, doubled.
            out.insert(key, {ranked + 1, c - ranked - 1});
        }
    }
    return out;
}
} // namespace

QList<ChosenName> ParentOrder(const QList<ChosenName>& names) {
    QList<ChosenName> sorted = names;
    std::stable_sort(sorted.begin(), sorted.end(), [](const ChosenName& a, const ChosenName& b) {
        const bool ra = a.rank > 0, rb = b.rank > 0;
        if (ra != rb)
            return ra;
        if (ra && a.rank != b.rank)
            return a.rank < b.rank;
        return alphabetical(a, b);
    });
    QList<ChosenName> out;
    QSet<QString> seen;
    for (const ChosenName& n : sorted)
        if (!seen.contains(ChoiceKey(n))) {
            seen.insert(ChoiceKey(n));
            out.append(n);
        }
    return out;
}

Comparison MergeChoices(const QList<ChosenName>& mine, const QList<ChosenName>& theirs) {
    const QList<ChosenName> a = ParentOrder(mine);
    const QList<ChosenName> b = ParentOrder(theirs);
    QHash<QString, ChosenName> theirsByKey;
    for (const ChosenName& n : b)
        theirsByKey.insert(ChoiceKey(n), n);
    QSet<QString> mineKeys;
    for (const ChosenName& n : a)
        mineKeys.insert(ChoiceKey(n));
    QSet<QString> common;
    for (const ChosenName& n : a)
        if (theirsByKey.contains(ChoiceKey(n)))
            common.insert(ChoiceKey(n));

    const QHash<QString, Scored> sa = score(a, common);
    const QHash<QString, Scored> sb = score(b, common);
    Comparison out;
    struct Both {
        ComparedName name;
        ChosenName key;
        int bestPlace;
    };
    QList<Both> both;
    for (const ChosenName& n : a) {
        const QString key = ChoiceKey(n);
        ComparedName c = compared(n);
        c.myRank = n.rank;
        if (!common.contains(key)) {
            out.onlyMine.append(c);
            continue;
        }
        const Scored x = sa.value(key), y = sb.value(key);
        c.theirRank = theirsByKey.value(key).rank;
        c.points = x.points + y.points;
        both.append({c, n, qMin(x.place, y.place)});
    }
    std::sort(both.begin(), both.end(), [](const Both& l, const Both& r) {
        if (l.name.points != r.name.points)
            return l.name.points > r.name.points;
        if (l.bestPlace != r.bestPlace)
            return l.bestPlace < r.bestPlace;
        return alphabetical(l.key, r.key);
    });
    for (const Both& x : both)
        out.both.append(x.name);
    for (const ChosenName& n : b) {
        if (mineKeys.contains(ChoiceKey(n)))
            continue;
        ComparedName c = compared(n);
        c.theirRank = n.rank;
        out.onlyTheirs.append(c);
    }
    return out;
}
