// SPDX-License-Identifier: MIT
#include "names/SpellingGroups.h"

#include "names/DoubleMetaphone.h"
#include "names/EditDistance.h"
#include "names/NameFold.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <vector>

namespace {
// What the comparison needs of a name, worked out once. Pairs makes one for each name up front and
// then compares only names that share a sound key, while AreSpellings makes two and applies the
// same tests to them.
struct Keyed {
    QString fold;
    DoubleMetaphone::Keys keys;
};

// The sound keys are made from the name as given, not from its folded form.
Keyed keyed(const QString& name) {
    return {NameFold::Fold(name), DoubleMetaphone::keys(name)};
}

// Expects a folded letter: capitals are not in the set.
bool isVowel(QChar c) {
    return QStringView(u"aeiouy").contains(c);
}

// The first vowel letter, y read as i: the stressed vowel, which the sound keys leave out.
QChar firstVowel(const QString& fold) {
    // Yolanda skips its y and gives o; Lynn gives i.
    for (qsizetype i = 0; i < fold.size(); ++i) {
        const QChar c = fold.at(i);
        // A y before a vowel at the start is a consonant: Yolanda.
        if (c == QLatin1Char('y') && !(i == 0 && fold.size() > 1 && isVowel(fold.at(1))))
            return QLatin1Char('i');
        if (c != QLatin1Char('y') && isVowel(c))
            return c;
    }
    // Two names without a vowel both give the null character, and so agree.
    return {};
}

// First letters that are said alike at the start of a name: Caitlin and Kaitlyn, Gina and Jina.
bool initialsAlike(QChar a, QChar b) {
    if (a == b)
        return true;
    // The sets are not chained: c goes with k and with s, but k does not go with s.
    static const QStringView kAlike[] = {u"ckq", u"cs", u"gj", u"fp", u"iy", u"sz"};
    for (QStringView set : kAlike)
        if (set.contains(a) && set.contains(b))
            return true;
    return false;
}

// One shared key is enough, in any of the four combinations. Empty keys are left out, or two names
// without a secondary key would agree.
bool keysAgree(const DoubleMetaphone::Keys& a, const DoubleMetaphone::Keys& b) {
    auto agree = [](const QString& x, const QString& y) { return !x.isEmpty() && x == y; };
    return agree(a.primary, b.primary) || agree(a.primary, b.secondary) || agree(a.secondary, b.primary) ||
           agree(a.secondary, b.secondary);
}

// The cheap tests come before the edit distance. The length test loses nothing, as a distance is
// at least the difference in length. The shorter name sets the limit: Anna against Hannah allows
// one edit.
bool spelledAlike(const Keyed& a, const Keyed& b) {
    if (a.fold.isEmpty() || b.fold.isEmpty())
        return false;
    const int edits =
        std::min(a.fold.size(), b.fold.size()) < SpellingGroups::kShortName ? 1 : SpellingGroups::kMaxEdits;
    if (std::abs(a.fold.size() - b.fold.size()) > edits || !initialsAlike(a.fold.front(), b.fold.front()) ||
        firstVowel(a.fold) != firstVowel(b.fold))
        return false;
    return SpellingGroups::EditDistance(a.fold, b.fold) <= edits;
}
} // namespace

int SpellingGroups::EditDistance(QStringView a, QStringView b) {
    // The leading :: calls the global function; without it this one would call itself.
    return ::EditDistance(a, b);
}

bool SpellingGroups::AreSpellings(const QString& a, const QString& b) {
    if (a.compare(b, Qt::CaseInsensitive) == 0)
        return false;
    const Keyed ka = keyed(a), kb = keyed(b);
    return keysAgree(ka.keys, kb.keys) && spelledAlike(ka, kb);
}

QList<QPair<int, int>> SpellingGroups::Pairs(const QStringList& names) {
    std::vector<Keyed> all;
    all.reserve(size_t(names.size()));
    QHash<QString, QList<int>> byKey;
    for (int i = 0; i < names.size(); ++i) {
        all.push_back(keyed(names.at(i)));
        const DoubleMetaphone::Keys& k = all.back().keys;
        if (!k.primary.isEmpty())
            byKey[k.primary].append(i);
        // Equal keys would put the name into one bucket twice.
        if (!k.secondary.isEmpty() && k.secondary != k.primary)
            byKey[k.secondary].append(i);
    }
    QSet<quint64> seen;
    QList<QPair<int, int>> out;
    for (const QList<int>& bucket : std::as_const(byKey)) {
        for (qsizetype x = 0; x < bucket.size(); ++x)
            for (qsizetype y = x + 1; y < bucket.size(); ++y) {
                const int i = std::min(bucket[x], bucket[y]), j = std::max(bucket[x], bucket[y]);
                if (names.at(i).compare(names.at(j), Qt::CaseInsensitive) == 0 ||
                    !spelledAlike(all[size_t(i)], all[size_t(j)]))
                    continue;
                // Two names may share both keys and meet in two buckets. The smaller index fills
                // the upper 32 bits, so each pair has one number and is added once.
                const quint64 key = (quint64(quint32(i)) << 32) | quint32(j);
                if (!seen.contains(key)) {
                    seen.insert(key);
                    out.append({i, j});
                }
            }
    }
    // The order of a QHash is not fixed; sorting makes the result the same on every run.
    std::sort(out.begin(), out.end());
    return out;
}
