// SPDX-License-Identifier: MIT
#include "search/NameFilter.h"

#include "names/NameFold.h"
#include "search/PageQueries.h"

namespace {
const char* const kCountHead = "select count(*) from tblmaster, tblmeaning, tblorg ";
const char* const kMasterCountHead = "select count(*) from tblmaster ";
// The joins as withJoins states them, in their "and" form; the "where" form has the same rest.
const QLatin1String kJoinClause("and name_mid = meaning_id and name_orgid = org_id ");

// A clause in its "where" form while the filter is still empty, in its "and" form afterwards.
Sql opening(const Sql& filter, const char* rest) {
    return Sql(QString::fromLatin1(filter.isEmpty() ? "where " : "and ") + QString::fromLatin1(rest));
}

Sql withJoins(Sql filter) {
    filter += opening(filter, "name_mid = meaning_id ");
    filter += "and name_orgid = org_id ";
    return filter;
}

// A like pattern as a bound value, folded as the column it is compared with. A run of "%" matches
// what one does, but each one of them multiplies the work of the match, so the run becomes one.
Sql likeValue(const QString& pattern) {
    return Sql::value(CollapseWildcards(NameFold::Fold(pattern)));
}

// The folded name "like" a pattern that opens with text, and where the text has a literal start the
// same start as a range on the folded name, which the store seeks on its index (its like() is ours
// and so never used for a seek); the like stays, for what follows a wildcard.
Sql nameLike(const Sql& opening, const QString& pattern) {
    Sql clause = opening + likeValue(pattern) + " ";
    if (const auto range = PrefixRange(NameFold::Fold(pattern)))
        clause += Sql(kNameRangeLow) + Sql::value(range->first) + Sql(kNameRangeHigh) + Sql::value(range->second) + " ";
    return clause;
}

// "Sounds Like": the names that share a sound key with the name (Pronunciation::SoundKeys).
Sql soundsLike(const Sql& opening, const QStringList& keys) {
    Sql clause = opening + "(select sound_name from tblsound where sound_key in (";
    for (qsizetype i = 0; i < keys.size(); ++i)
        clause += (i ? Sql(", ") : Sql()) + Sql::value(keys.at(i));
    return clause + ")) ";
}

Sql genderClause(const Sql& filter, int gender) {
    if (gender == 0)
        return opening(filter, "name_sex = ") + Sql::value(QStringLiteral("B")) + " ";
    if (gender == 1)
        return opening(filter, "name_sex = ") + Sql::value(QStringLiteral("G")) + " ";
    return {};
}
} // namespace

std::optional<std::pair<QString, QString>> PrefixRange(const QString& foldedPattern) {
    QList<uint> prefix;
    for (const uint c : foldedPattern.toUcs4()) {
        if (c == '%' || c == '_')
            break;
        prefix.append(c);
    }
    if (prefix.isEmpty())
        return std::nullopt;
    const QString low = QString::fromUcs4(reinterpret_cast<const char32_t*>(prefix.constData()), prefix.size());
    uint& last = prefix.last();
    ++last;
    // The columns compare with ASCII case ignored: a bound that is an upper-case letter would stand
    // for its lower-case one; and past the last code point, or into the surrogates, there is none.
    if ((last >= 'A' && last <= 'Z') || (last >= 0xD800 && last <= 0xDFFF) || last > 0x10FFFF)
        return std::nullopt;
    return std::pair{low, QString::fromUcs4(reinterpret_cast<const char32_t*>(prefix.constData()), prefix.size())};
}

QString CollapseWildcards(const QString& pattern) {
    QString out;
    out.reserve(pattern.size());
    for (const QChar c : pattern)
        if (c != QLatin1Char('%') || !out.endsWith(QLatin1Char('%')))
            out += c;
    return out;
}

QStringList NameFilter::ListLetters() {
    QStringList out;
    for (char c = 'A'; c <= 'Z'; ++c)
        out << QString(QLatin1Char(c));
    return out;
}

Sql NameFilter::ListFilter(const ListCriteria& c) {
    Sql filter;
    static const char* const fields[] = {"where name_fold like ", "where meaning_fold like ", "where org_fold like "};
    if (c.field == 0)
        filter += nameLike(fields[0], c.letter + QLatin1Char('%'));
    else if (c.field > 0 && c.field < 3)
        filter += Sql(fields[c.field]) + likeValue(c.letter + QLatin1Char('%')) + " ";
    // With a field option set this is always the "and" form; without one the filter would start
    // with "and", so the "where" form stands in.
    filter += genderClause(filter, c.gender);
    return withJoins(filter);
}

Sql NameFilter::SearchFilter(const SearchCriteria& c, const QStringList& soundKeys) {
    Sql filter = genderClause(Sql(), c.gender);
    if (!c.name.isEmpty()) {
        switch (c.nameCondition) {
        case 0:
            filter += opening(filter, "name_fold = ") + Sql::value(NameFold::Fold(c.name)) + " ";
            break;
        case 1:
            filter += nameLike(opening(filter, "name_fold like "), c.name + QLatin1Char('%'));
            break;
        case 2:
            filter += opening(filter, "name_fold like ") + likeValue(QLatin1Char('%') + c.name) + " ";
            break;
        case 3:
            filter +=
                opening(filter, "name_fold like ") + likeValue(QLatin1Char('%') + c.name + QLatin1Char('%')) + " ";
            break;
        case 4:
            // A name no one can say here meets the names that fold like it.
            if (soundKeys.isEmpty())
                filter += opening(filter, "name_fold = ") + Sql::value(NameFold::Fold(c.name)) + " ";
            else
                filter += soundsLike(opening(filter, "name_desc in "), soundKeys);
            break;
        default:
            break;
        }
    }
    if (!c.origin.isEmpty() && c.origin != QLatin1String("All"))
        // The origin is picked from the list of stored origins, so it is compared as stored: two origins
        // that fold alike stay two choices.
        filter += opening(filter, "org_desc = ") + Sql::value(c.origin) + " ";
    if (!c.meaning.isEmpty())
        filter +=
            opening(filter, "meaning_fold like ") + likeValue(QLatin1Char('%') + c.meaning + QLatin1Char('%')) + " ";
    filter = withJoins(filter);
    if (c.selectedOnly)
        filter += opening(filter, "name_select = ") + Sql::value(QStringLiteral("Y")) + " ";
    return filter;
}

Sql NameFilter::FirstPageQuery(BrowseMode mode, const Sql& filter) {
    Sql q = PageQueryHead() + filter;
    if (mode == BrowseMode::Search)
        q += " ";
    return q + AscendingOrder();
}

namespace {
// A clause on the meaning or the origin of a name as the filters write it, and the same rows asked of
// tblmaster alone: the name's meaning or origin id among those that pass.
struct SemiJoin {
    const char* clause;
    const char* head;
    const char* rangeColumn; // a like on it also states its literal start as a range, for the seek
};
const SemiJoin kSemiJoins[] = {
    {"meaning_fold like ? ", "name_mid in (select meaning_id from tblmeaning where ", "meaning_fold"},
    {"org_fold like ? ", "name_orgid in (select org_id from tblorg where ", "org_fold"},
    {"org_desc = ? ", "name_orgid in (select org_id from tblorg where ", nullptr},
};

// The filter's text up to its next "?", with that value, as Sql; at is moved past the "?".
Sql upToValue(const QString& text, qsizetype& at, const QStringList& values, qsizetype& value) {
    const qsizetype mark = text.indexOf(QLatin1Char('?'), at);
    Sql out(text.mid(at, mark - at));
    at = mark + 1;
    return out + Sql::value(values.at(value++));
}

// The count of a filter as NameFilter writes it, read from tblmaster alone: the store holds a meaning
// and an origin row for every name (foreign keys, checked when the catalogue is built), so the joins
// neither drop nor repeat a name, and a condition on a meaning or origin becomes a semi-join. Any other
// filter keeps the joins.
std::optional<Sql> masterCount(const Sql& filter) {
    QString text = filter.text();
    const QStringList& values = filter.values();
    if (text.count(QLatin1Char('?')) != values.size())
        return std::nullopt;
    const QLatin1String whereJoins("where name_mid = meaning_id and name_orgid = org_id ");
    if (text.startsWith(whereJoins)) {
        text.remove(0, whereJoins.size());
        if (text.startsWith(QLatin1String("and ")))
            text.replace(0, 4, QStringLiteral("where "));
    } else if (text.count(kJoinClause) == 1 && text.startsWith(QLatin1String("where "))) {
        text.remove(text.indexOf(kJoinClause), kJoinClause.size());
    } else {
        return std::nullopt;
    }
    if (text.contains(QLatin1String("name_mid")) || text.contains(QLatin1String("name_orgid")))
        return std::nullopt;
    // A column of the joined tables outside the clauses above: only the joins can answer it.
    QString others = text;
    for (const SemiJoin& s : kSemiJoins)
        others.remove(QLatin1String(s.clause));
    if (others.contains(QLatin1String("meaning_")) || others.contains(QLatin1String("org_")))
        return std::nullopt;
    Sql out(kMasterCountHead);
    qsizetype at = 0;
    qsizetype value = 0;
    while (at < text.size()) {
        qsizetype next = text.size();
        const SemiJoin* found = nullptr;
        for (const SemiJoin& s : kSemiJoins)
            if (const qsizetype i = text.indexOf(QLatin1String(s.clause), at); i >= 0 && i < next) {
                next = i;
                found = &s;
            }
        // The text before the clause, with its values.
        while (at < next) {
            const qsizetype mark = text.indexOf(QLatin1Char('?'), at);
            if (mark < 0 || mark >= next) {
                out += Sql(text.mid(at, next - at));
                break;
            }
            out += upToValue(text, at, values, value);
        }
        at = next;
        if (!found)
            break;
        // The other columns of the meaning and the origin appear nowhere else in a filter.
        const QString& pattern = values.at(value);
        Sql clause = Sql(found->head) + upToValue(text, at, values, value);
        if (found->rangeColumn)
            if (const auto range = PrefixRange(pattern))
                clause += Sql(QStringLiteral(" and %1 >= ").arg(QLatin1String(found->rangeColumn))) +
                          Sql::value(range->first) +
                          Sql(QStringLiteral(" and %1 < ").arg(QLatin1String(found->rangeColumn))) +
                          Sql::value(range->second);
        out += clause + ") ";
        at += 1; // the blank after the value
    }
    return out;
}
} // namespace

Sql NameFilter::CountQuery(const Sql& filter) {
    if (std::optional<Sql> count = masterCount(filter))
        return *count;
    return Sql(kCountHead) + filter;
}
