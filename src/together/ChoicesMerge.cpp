// SPDX-License-Identifier: MIT
#include "together/ChoicesMerge.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {
// Names in a fixed order: by name and sex without case, then exactly, then by origin, so that no
// two entries tie.
bool alphabetical(const ChosenName& a, const ChosenName& b) {
    // Only A-Z fold and the comparison goes by UTF-16 code unit, not by locale, so "Zoe" comes
    // before "Éva" on every machine.
    const QString ka = NameKey(a.name, a.sex), kb = NameKey(b.name, b.sex);
    if (ka != kb)
        return ka < kb;
    // Reached only when the folded keys are equal: "ANNA" comes before "Anna" because capitals
    // have the lower code.
    if (std::tie(a.name, a.sex) != std::tie(b.name, b.sex))
        return std::tie(a.name, a.sex) < std::tie(b.name, b.sex);
    const QString oa = ChoiceKey(a), ob = ChoiceKey(b);
    if (oa != ob)
        return oa < ob;
    return a.origin < b.origin;
}

// Origin is left out on purpose: the same name and sex under two origins must count as one name
// here, unlike under ChoiceKey.
QString keyOf(const ChosenName& n) {
    return NameKey(n.name, n.sex);
}

// One parent's name: where it first stands in their order, and every origin they chose it under.
struct ParentName {
    ChosenName first;
    QList<NameOrigin> origins;
};

// The parent's order with each name and sex once, its origins gathered in that order.
QList<ParentName> gathered(const QList<ChosenName>& names, bool mine) {
    QList<ChosenName> sorted = names;
    // Ranked entries come first, lowest rank first. The first entry seen for a name therefore
    // carries its best rank, and score() can number the places by walking the list.
    std::stable_sort(sorted.begin(), sorted.end(), [](const ChosenName& a, const ChosenName& b) {
        const bool ra = a.rank > 0, rb = b.rank > 0;
        if (ra != rb)
            return ra;
        if (ra && a.rank != b.rank)
            return a.rank < b.rank;
        return alphabetical(a, b);
    });
    QList<ParentName> out;
    // Maps a key to its index in out. The index is taken before the append, so that it is the
    // place the new element gets.
    QHash<QString, qsizetype> at;
    for (const ChosenName& n : sorted) {
        const QString key = keyOf(n);
        if (!at.contains(key)) {
            at.insert(key, out.size());
            out.append({n, {}});
        }
        // This reference is good only until out grows again, so the append has to come before it.
        QList<NameOrigin>& origins = out[at.value(key)].origins;
        // Origins that differ only in ASCII case count as one, and the spelling and meaning met
        // first are kept.
        const bool known = std::any_of(origins.begin(), origins.end(),
                                       [&](const NameOrigin& o) { return FoldAscii(o.origin) == FoldAscii(n.origin); });
        if (!known)
            origins.append({n.origin, n.meaning, true, mine, !mine});
    }
    return out;
}

ComparedName compared(const ParentName& n) {
    ComparedName c;
    c.name = n.first.name;
    c.sex = n.first.sex;
    c.origins = n.origins;
    JoinOrigins(c);
    return c;
}

// Each common name's place in one parent's order (1, 2, ...; the unranked names all take the place
// after the last ranked one) and its doubled Borda points.
struct Scored {
    int place = 0;
    int points = 0;
};

// Ranks are closed up over the common names: if ranks 2 and 5 are common and 3 is not, they take
// places 1 and 2. With four common names, two of them ranked, the points are 6, 4, 1 and 1.
// Doubling keeps the shared average of the unranked names a whole number.
QHash<QString, Scored> score(const QList<ParentName>& ordered, const QSet<QString>& common) {
    const int c = int(common.size());
    int ranked = 0;
    for (const ParentName& n : ordered)
        if (n.first.rank > 0 && common.contains(keyOf(n.first)))
            ++ranked;
    QHash<QString, Scored> out;
    int place = 0;
    for (const ParentName& n : ordered) {
        const QString key = keyOf(n.first);
        if (!common.contains(key))
            continue;
        if (n.first.rank > 0) {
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

QList<NameOrigin> OriginsOf(const ComparedName& name) {
    if (!name.origins.isEmpty())
        return name.origins;
    // An entry without a list gets one made from its own fields, marked as neither parent's.
    return {{name.origin, name.meaning, name.inCatalogue, false, false}};
}

// Rebuilds the joined texts from the list, so it must run again after the list changes. Equal
// meanings are written once, while origins are joined as they stand. One origin in the catalogue
// is enough to set the flag for the whole name.
void JoinOrigins(ComparedName& name) {
    if (name.origins.isEmpty())
        return;
    QStringList origins, meanings;
    bool inCatalogue = false;
    for (const NameOrigin& o : name.origins) {
        origins << o.origin;
        if (!o.meaning.isEmpty() && !meanings.contains(o.meaning))
            meanings << o.meaning;
        inCatalogue = inCatalogue || o.inCatalogue;
    }
    name.origin = origins.join(QStringLiteral(", "));
    name.meaning = meanings.join(QStringLiteral("; "));
    name.inCatalogue = inCatalogue;
}

// Returns one entry for each name and sex, the best placed one; its other origins are dropped. The
// flag passed to gathered() marks only origins, so it has no effect here.
QList<ChosenName> ParentOrder(const QList<ChosenName>& names) {
    QList<ChosenName> out;
    for (const ParentName& n : gathered(names, true))
        out.append(n.first);
    return out;
}

Comparison MergeChoices(const QList<ChosenName>& mine, const QList<ChosenName>& theirs) {
    const QList<ParentName> a = gathered(mine, true);
    const QList<ParentName> b = gathered(theirs, false);
    QHash<QString, ParentName> theirsByKey;
    for (const ParentName& n : b)
        theirsByKey.insert(keyOf(n.first), n);
    QSet<QString> mineKeys;
    for (const ParentName& n : a)
        mineKeys.insert(keyOf(n.first));
    QSet<QString> common;
    for (const ParentName& n : a)
        if (theirsByKey.contains(keyOf(n.first)))
            common.insert(keyOf(n.first));

    // Both scores use the same common set, so a name that only one parent chose shifts no points.
    const QHash<QString, Scored> sa = score(a, common);
    const QHash<QString, Scored> sb = score(b, common);
    Comparison out;
    struct Both {
        ComparedName name;
        ChosenName key;
        int bestPlace;
    };
    QList<Both> both;
    for (const ParentName& n : a) {
        const QString key = keyOf(n.first);
        ComparedName c = compared(n);
        c.myRank = n.first.rank;
        if (!common.contains(key)) {
            out.onlyMine.append(c);
            continue;
        }
        // The key is in common, so the lookup finds an entry and never inserts an empty one.
        const ParentName& other = theirsByKey[key];
        // One entry with the origins of both: mine first, then those only the other parent gave.
        for (const NameOrigin& o : other.origins) {
            // When both gave the origin, my spelling and meaning stay and their meaning is not
            // taken over.
            auto same = std::find_if(c.origins.begin(), c.origins.end(),
                                     [&](const NameOrigin& x) { return FoldAscii(x.origin) == FoldAscii(o.origin); });
            if (same != c.origins.end())
                same->theirs = true;
            else
                c.origins.append(o);
        }
        // compared() joined only my origins, so the texts are built again with theirs included.
        JoinOrigins(c);
        const Scored x = sa.value(key), y = sb.value(key);
        c.theirRank = other.first.rank;
        c.points = x.points + y.points;
        both.append({c, n.first, qMin(x.place, y.place)});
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
    // Walking b keeps these names in the other parent's order, as onlyMine keeps mine.
    for (const ParentName& n : b) {
        if (mineKeys.contains(keyOf(n.first)))
            continue;
        ComparedName c = compared(n);
        c.theirRank = n.first.rank;
        out.onlyTheirs.append(c);
    }
    return out;
}
