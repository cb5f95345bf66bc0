// SPDX-License-Identifier: MIT
#include "ideas/IdeasRanking.h"

#include "data/Database.h"
#include "data/Statement.h"
#include "ideas/SameStyle.h"
#include "names/NameFold.h"
#include "names/SpellingGroups.h"
#include "search/NameSelection.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <memory>

namespace {
// Every comparison of names folds them, as the searches do: "Zoë" and "zoe" are one name.
QString keyOf(const QString& name, const QString& sex) {
    // The sex is part of the key, so a name used for both sexes counts as two entries.
    return NameFold::Fold(name) + QLatin1Char('|') + sex.toUpper();
}

// The style table keeps at most twenty neighbours a name.
constexpr int kNeighbours = 20;

// The nicknames of a name and the names it is short for, folded.
QSet<QString> nicknamesOf(Database& db, const QString& name) {
    // The lookup uses the name as it is spelled; only the answers are folded, ready to be joined
    // with a sex into a key like those of keyOf.
    QSet<QString> out;
    Statement st(db, "SELECT nick_short FROM tblnickname WHERE nick_full = ? "
                     "UNION SELECT nick_full FROM tblnickname WHERE nick_short = ?");
    if (!st.isValid() || !st.bind({name, name}))
        return out;
    while (st.next())
        out.insert(NameFold::Fold(st.text(0)));
    return out;
}
} // namespace

QList<IdeasRanking::Liked> IdeasRanking::LikedNames(Database& db) {
    QList<Liked> out;
    if (!db.isOpen())
        return out;
    // UNION removes only rows that are exactly equal. Rows that differ in case, accents or outer
    // spaces are caught by the seen set below, and the first in sort order gives the spelling that
    // is kept.
    Statement st(db, "SELECT name_desc, name_sex FROM tblmaster WHERE name_select = 'Y' "
                     "UNION SELECT name_desc, name_sex FROM tblresult "
                     "ORDER BY 1, 2");
    if (!st.isValid())
        return out;
    QSet<QString> seen;
    while (st.next()) {
        const QString name = st.text(0).trimmed();
        const QString sex = st.text(1).trimmed().toUpper();
        if (name.isEmpty() || seen.contains(keyOf(name, sex)))
            continue;
        seen.insert(keyOf(name, sex));
        out.append({name, sex});
    }
    return out;
}

// Works in stages: collect what is excluded, add up the scores per candidate, sort, then pick from
// the top. The spelling tests and keep run only in the last stage, so refused names do not use up
// places among the most.
QList<IdeasRanking::Idea> IdeasRanking::Rank(Database& db, const QList<Liked>& liked, const Keep& keep, int most) {
    QList<Idea> out;
    if (!db.isOpen() || liked.isEmpty() || most <= 0)
        return out;
    // What is left out: the liked names, every ticked name, and the nicknames of the liked names.
    QSet<QString> excluded;
    QHash<QString, QList<QString>> likedBySex; // sex -> liked names, for the spelling test
    for (const Liked& l : liked) {
        excluded.insert(keyOf(l.name, l.sex));
        likedBySex[l.sex.toUpper()].append(l.name);
        for (const QString& nick : nicknamesOf(db, l.name))
            excluded.insert(nick + QLatin1Char('|') + l.sex.toUpper());
    }
    // Ticked names are read again here because liked is the caller's list and need not hold every
    // one of them.
    if (Statement ticked(db, "SELECT DISTINCT name_desc, name_sex FROM tblmaster WHERE name_select = 'Y'");
        ticked.isValid())
        while (ticked.next())
            excluded.insert(keyOf(ticked.text(0), ticked.text(1)));

    struct Found {
        Idea idea;
        QList<QPair<double, QString>> from; // score, liked name
    };
    // Maps a key to a position in found. A position stays right when append moves the elements,
    // where a pointer would not.
    QHash<QString, qsizetype> at;
    QList<Found> found;
    for (const Liked& l : liked) {
        for (const SameStyle::Neighbour& n : SameStyle::Nearest(db, l.name, l.sex, kNeighbours)) {
            const QString& other = n.name;
            const double score = n.score;
            const QString key = keyOf(other, l.sex);
            if (excluded.contains(key))
                continue;
            auto it = at.find(key);
            if (it == at.end()) {
                it = at.insert(key, found.size());
                // The first liked name to bring up a candidate fixes its spelling; later ones only
                // add to its score and reasons.
                found.append(Found{Idea{other, l.sex.toUpper(), 0, {}}, {}});
            }
            Found& f = found[*it];
            // Scores add up, so a name near several liked names can pass one very near a single
            // name: 0.6 + 0.5 = 1.1 ranks above 0.9.
            f.idea.score += score;
            f.from.append({score, l.name});
        }
    }

    for (Found& f : found) {
        // Strongest reason first; the stable sort leaves equal scores in the order of the liked
        // list.
        std::stable_sort(f.from.begin(), f.from.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [score, name] : f.from)
            if (!f.idea.because.contains(name, Qt::CaseInsensitive))
                f.idea.because << name;
    }
    // Equal scores are settled by the number of reasons, then by name. Sorting moves the elements,
    // so the positions in at are no longer valid from here on.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.idea.score != b.idea.score)
            return a.idea.score > b.idea.score;
        if (a.idea.because.size() != b.idea.because.size())
            return a.idea.because.size() > b.idea.because.size();
        return a.idea.name.compare(b.idea.name, Qt::CaseInsensitive) < 0;
    });

    for (const Found& f : found) {
        if (out.size() >= most)
            break;
        // Another spelling of a liked name is that name again, not a new idea.
        const QList<QString>& sameSex = likedBySex.value(f.idea.sex);
        if (std::any_of(sameSex.begin(), sameSex.end(),
                        [&](const QString& l) { return SpellingGroups::AreSpellings(l, f.idea.name); }))
            continue;
        // Of two spellings of one name (Sophia, Sofia) the better placed stands for both.
        if (std::any_of(out.begin(), out.end(), [&](const Idea& i) {
                return i.sex == f.idea.sex && SpellingGroups::AreSpellings(i.name, f.idea.name);
            }))
            continue;
        // Asked after the spelling tests, as it may cost a query. A refused name never enters out,
        // so it does not block another spelling of itself further down.
        if (keep && !keep(f.idea.name, f.idea.sex))
            continue;
        out.append(f.idea);
    }
    return out;
}

// Up to three names are all written out, as in "Ruth, Helen and Mildred". From four on the first
// three are named and the rest counted: four names end in "and 1 more".
QString IdeasRanking::Why(const Idea& idea) {
    const QStringList& b = idea.because;
    constexpr qsizetype kNamed = 3;
    QString names;
    if (b.isEmpty())
        return {};
    if (b.size() == 1)
        names = b.first();
    else if (b.size() <= kNamed)
        names = QStringList(b.mid(0, b.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" and ") + b.last();
    else
        names = QStringList(b.mid(0, kNamed)).join(QStringLiteral(", ")) +
                QStringLiteral(" and %1 more").arg(b.size() - kNamed);
    return QStringLiteral("same era as ") + names;
}

// The empty function returned for an empty clause is what Rank tests for before it calls keep.
IdeasRanking::Keep IdeasRanking::KeepMatching(Database& db, const Sql& clause) {
    if (clause.isEmpty())
        return {};
    // One bound statement, prepared once and asked for each suggestion. A clause the store cannot read
    // keeps nothing: a filter that was set is never silently dropped.
    const Sql query = Sql("select 1 from tblmaster where name_desc = ? and name_sex = ? ") + clause + "limit 1";
    // Shared because std::function must be copyable; all copies of the returned function use this
    // one statement, so they must not run at the same time.
    auto st = std::make_shared<Statement>(db, query.text());
    const QStringList values = clause.values();
    return [st, values](const QString& name, const QString& sex) {
        // The order must match the placeholders in the query: name, sex, then the values of the
        // clause.
        QVariantList bound{name, sex};
        for (const QString& v : values)
            bound << v;
        return st->isValid() && st->bind(bound) && st->next();
    };
}

bool IdeasRanking::SetTicked(Database& db, const QString& name, const QString& sex, bool ticked,
                             QStringList* tickedOrigins) {
    QStringList origins;
    // The origins are read to the end and this statement is gone before the first write to the
    // same store below.
    if (Statement st(db, "SELECT DISTINCT org_desc FROM tblmaster, tblorg "
                         "WHERE name_desc = ? AND name_sex = ? AND name_orgid = org_id ORDER BY 1");
        st.isValid() && st.bind({name, sex.toUpper()}))
        while (st.next())
            origins << st.text(0);
    // A name without a row for this sex has nothing to tick and counts as a failure.
    bool ok = !origins.isEmpty();
    // SetSelected stands before the &&, so the remaining origins are still tried after one has
    // failed.
    for (const QString& origin : origins)
        ok = NameSelection::SetSelected(db, name, origin, sex.toUpper(), ticked) && ok;
    // Read back from the store, so after a partial failure the caller sees which origins are
    // really ticked.
    if (tickedOrigins)
        *tickedOrigins = NameSelection::TickedOrigins(db, name, sex.toUpper());
    return ok;
}
