// SPDX-License-Identifier: MIT
#include "catalog/OriginMerger.h"

#include "catalog/CatalogText.h"

namespace {
// Of two spellings used equally often, one with a capital first letter reads better.
bool better(const QString& a, int aUses, const QString& b, int bUses) {
    if (aUses != bUses)
        return aUses > bUses;
    // Reads the first letter of a without a check, so a must not be empty; note() returns early on
    // an empty spelling for this reason.
    return !b.isEmpty() && a.front().isUpper() && !b.front().isUpper();
}
} // namespace

void OriginMerger::note(const QString& label) {
    const QString spelling = CleanOriginLabel(label);
    if (spelling.isEmpty())
        return;
    Group& g = m_groups[OriginKey(spelling)];
    qsizetype i = g.spellings.indexOf(spelling);
    if (i < 0) {
        g.spellings.append(spelling);
        g.uses.append(0);
        i = g.spellings.size() - 1;
    }
    const int uses = ++g.uses[i];
    // The leader only needs its count renewed, as more uses cannot cost it the lead. After one
    // "hebrew" and one "Hebrew" the counts tie and the capital wins; other ties keep the earlier
    // leader.
    if (g.chosen == spelling)
        g.chosenUses = uses;
    else if (g.chosen.isEmpty() || better(spelling, uses, g.chosen, g.chosenUses)) {
        g.chosen = spelling;
        g.chosenUses = uses;
    }
}

// The answer can change with every later note(), so ask only once all labels are noted.
QString OriginMerger::canonical(const QString& label) const {
    const QString spelling = CleanOriginLabel(label);
    const auto it = m_groups.constFind(OriginKey(spelling));
    return CapitaliseLabel(it == m_groups.constEnd() ? spelling : it->chosen);
}
