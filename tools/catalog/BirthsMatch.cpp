// SPDX-License-Identifier: MIT
#include "catalog/BirthsMatch.h"

#include "names/NameFold.h"

namespace {
// Finds the spelling under which the births data holds a name. Find() asks has about each form in
// turn and skips a form equal to one already tried, so "anna" costs a single lookup even when
// nothing matches. Joined() folds first, then drops the characters IsJoiner() accepts.
bool IsJoiner(QChar c) {
    return c.isSpace() || c.category() == QChar::Punctuation_Dash || c == QLatin1Char('\'') || c == QChar(0x2019) ||
           c == QChar(0x2018) || c == QChar(0x02BC) || c == QLatin1Char('`');
}
} // namespace

QString BirthsMatch::Joined(QStringView name) {
    const QString folded = NameFold::Fold(name);
    QString out;
    out.reserve(folded.size());
    for (const QChar c : folded)
        if (!IsJoiner(c))
            out += c;
    return out;
}

BirthsMatch::Found BirthsMatch::Find(const QString& name, const std::function<bool(const QString& key)>& has) {
    const QString own = name.toLower();
    if (has(own))
        return {By::Own, own};
    const QString folded = NameFold::Fold(name);
    if (folded != own && has(folded))
        return {By::Folded, folded};
    const QString joined = Joined(name);
    if (joined != folded && joined != own && has(joined))
        return {By::Joined, joined};
    return {};
}
