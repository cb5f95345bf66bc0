// SPDX-License-Identifier: MIT
#include "wholename/WholeNameChecker.h"

#include "data/Database.h"
#include "data/Statement.h"
#include "names/NameFold.h"
#include "wholename/WholeNameLexicon.h"
#include "worksheets/Initials.h"

#include <QSet>
#include <algorithm>

namespace {
// Cleans typed text into names and answers questions about them from the store. check sends the
// cleaned parts through m_sounds for their pronunciations and gives them, with the word lists from
// lexicon(), to WholeName::Check. The nickname lookups query their table through nicknameColumn,
// and the free functions at the end turn names and findings into text for display. Queries and
// checks go through this cleaning first, so they see the same spelling that is shown.
QString asName(const QString& text) {
    return CleanNameText(text).simplified();
}

// The names of one column of tblnickname whose other column is name; an older store without the table
// has none. The store compares without case; NameFold finds the spellings with accents too.
QStringList nicknameColumn(Database& db, const char* sql, const QString& name) {
    QStringList found;
    if (name.isEmpty() || !db.isOpen())
        return found;
    Statement st(db, sql);
    if (!st.isValid() || !st.bind({name}))
        return found;
    QSet<QString> seen;
    while (st.next()) {
        const QString n = st.text(0);
        // Spellings that differ only in what folding removes count as one name, and the first one
        // read is kept.
        if (!n.isEmpty() && !seen.contains(NameFold::Fold(n))) {
            seen.insert(NameFold::Fold(n));
            found << n;
        }
    }
    // Sorted again because the store's order need not be that of the user's language, for accented
    // letters above all.
    std::sort(found.begin(), found.end(),
              [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
    return found;
}
} // namespace

WholeNameChecker::WholeNameChecker(Database& db, const QString& espeak) : m_db(db), m_sounds(db, espeak) {}

const WholeName::Lexicon& WholeNameChecker::lexicon() {
    // Loaded at the first use and then kept, so later changes to the store's lists are not seen by
    // this checker.
    if (!m_lexicon)
        m_lexicon = WholeNameLexicon::Load(m_db);
    return *m_lexicon;
}

QList<WholeName::Finding> WholeNameChecker::check(const QString& first, const QString& middle, const QString& last,
                                                  const QString& sex) {
    const QString f = asName(first);
    const QString m = asName(middle);
    const QString l = asName(last);
    // A middle name alone is not checked; a first or a last name is enough.
    if (f.isEmpty() && l.isEmpty())
        return {};
    return WholeName::Check(m_sounds.input(f, m, l, sex), lexicon());
}

QStringList WholeNameChecker::nicknamesOf(const QString& name) {
    QStringList found = nicknameColumn(
        m_db, "SELECT nick_short FROM tblnickname WHERE nick_full = ? ORDER BY nick_short", asName(name));
    // The lexicon is keyed by the folded full name, so it can match where the query found nothing.
    if (found.isEmpty()) {
        // A spelling with accents the list writes without ("Zoë", "Zoe").
        for (const QString& n : lexicon().nicknamesOf(asName(name)))
            if (!found.contains(n, Qt::CaseInsensitive))
                found << n;
    }
    return found;
}

QStringList WholeNameChecker::shortFor(const QString& name) {
    return nicknameColumn(m_db, "SELECT nick_full FROM tblnickname WHERE nick_short = ? ORDER BY nick_full",
                          asName(name));
}

QString WholeNameText(const QString& first, const QString& middle, const QString& last) {
    QStringList parts;
    for (const QString& p : {first, middle, last}) {
        const QString n = asName(p);
        // Empty parts are skipped rather than joined, so "Ann", "" and "Lee" give "Ann Lee" with a
        // single blank.
        if (!n.isEmpty())
            parts << n;
    }
    return parts.join(QLatin1Char(' '));
}

QString FindingLine(const WholeName::Finding& finding) {
    return (finding.level == WholeName::Finding::Level::Warning ? QStringLiteral("Warning: ")
                                                                : QStringLiteral("Note: ")) +
           finding.sentence;
}
