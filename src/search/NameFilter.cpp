// SPDX-License-Identifier: MIT
#include "search/NameFilter.h"

#include "search/PageQueries.h"

namespace {
const char* const kCountHead = "select count(*) from tblmaster, tblmeaning, tblorg ";

// A clause in its "where" form while the filter is still empty, in its "and" form afterwards.
Sql opening(const Sql& filter, const char* rest) {
    return Sql(QString::fromLatin1(filter.isEmpty() ? "where " : "and ") + QString::fromLatin1(rest));
}

Sql withJoins(Sql filter) {
    filter += opening(filter, "name_mid = meaning_id ");
    filter += "and name_orgid = org_id ";
    return filter;
}

// A like pattern as a bound value. A run of "%" matches what one does, but each one of them
// multiplies the work of the match, so the run becomes one.
Sql likeValue(const QString& pattern) {
    return Sql::value(CollapseWildcards(pattern));
}

Sql genderClause(const Sql& filter, int gender) {
    if (gender == 0)
        return opening(filter, "name_sex = ") + Sql::value(QStringLiteral("B")) + " ";
    if (gender == 1)
        return opening(filter, "name_sex = ") + Sql::value(QStringLiteral("G")) + " ";
    return {};
}
} // namespace

QString CollapseWildcards(const QString& pattern) {
    QString out;
    out.reserve(pattern.size());
    for (const QChar c : pattern)
        if (c != QLatin1Char('%') || !out.endsWith(QLatin1Char('%')))
            out += c;
    return out;
}

Sql NameFilter::ListFilter(const ListCriteria& c) {
    Sql filter;
    static const char* const fields[] = {"where name_desc like ", "where meaning_name like ", "where org_desc like "};
    if (c.field >= 0 && c.field < 3)
        filter += Sql(fields[c.field]) + likeValue(c.letter + QLatin1Char('%')) + " ";
    // With a field option set this is always the "and" form; without one the filter would start
    // with "and", so the "where" form stands in.
    filter += genderClause(filter, c.gender);
    return withJoins(filter);
}

Sql NameFilter::SearchFilter(const SearchCriteria& c) {
    Sql filter = genderClause(Sql(), c.gender);
    if (!c.name.isEmpty()) {
        switch (c.nameCondition) {
        case 0:
            filter += opening(filter, "name_desc = ") + Sql::value(c.name) + " ";
            break;
        case 1:
            filter += opening(filter, "name_desc like ") + likeValue(c.name + QLatin1Char('%')) + " ";
            break;
        case 2:
            filter += opening(filter, "name_desc like ") + likeValue(QLatin1Char('%') + c.name) + " ";
            break;
        case 3:
            filter +=
                opening(filter, "name_desc like ") + likeValue(QLatin1Char('%') + c.name + QLatin1Char('%')) + " ";
            break;
        default:
            break;
        }
    }
    if (!c.origin.isEmpty() && c.origin != QLatin1String("All"))
        filter += opening(filter, "org_desc = ") + Sql::value(c.origin) + " ";
    if (!c.meaning.isEmpty())
        filter +=
            opening(filter, "meaning_name like ") + likeValue(QLatin1Char('%') + c.meaning + QLatin1Char('%')) + " ";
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

Sql NameFilter::CountQuery(const Sql& filter) {
    return Sql(kCountHead) + filter;
}
