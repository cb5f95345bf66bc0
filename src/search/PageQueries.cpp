// SPDX-License-Identifier: MIT
#include "search/PageQueries.h"

#include "data/Rowset.h"
#include "search/KeysetPredicate.h"
#include "search/NameFilter.h"

#include <algorithm>

namespace {
// The statement text with its "?" standing for the given values in order.
Sql withValues(const QString& text, const QStringList& values) {
    Sql out;
    qsizetype start = 0;
    for (const QString& v : values) {
        const qsizetype mark = text.indexOf(QLatin1Char('?'), start);
        out += Sql(text.mid(start, mark - start)) + Sql::value(v);
        start = mark + 1;
    }
    return out + Sql(text.mid(start));
}
} // namespace

Sql PageQueryHead() {
    return Sql("select top 100 name_first, name_desc, name_sex, org_desc, meaning_name, name_select ") +
           "from tblmaster, tblmeaning, tblorg ";
}

Sql AscendingOrder() {
    return "order by name_fold, name_desc, name_sex, org_desc, meaning_name ";
}

Sql DescendingOrder() {
    return "order by name_fold desc, name_desc desc, name_sex desc, org_desc desc, meaning_name desc ";
}

bool IsDenseResult(qint64 matchCount, qint64 catalogueRows) {
    return matchCount * matchCount >= kPageSize * catalogueRows;
}

Sql CatalogueRowsQuery() {
    return "select count(*) from tblmaster ";
}

namespace {
const char* const kLetterColumns[] = {"name_fold", "meaning_fold", "org_fold"};

// The column whose first letter a list-mode filter asks for, when the letter is one of A to Z and
// the clause opens the filter as the list mode writes it; -1 for any other filter.
int letterColumn(const Sql& nameFilter) {
    const QStringList& values = nameFilter.values();
    if (values.isEmpty())
        return -1;
    const QString& pattern = values.first();
    if (pattern.size() != 2 || pattern.at(1) != QLatin1Char('%'))
        return -1;
    const QChar letter = pattern.at(0).toUpper();
    if (letter < QLatin1Char('A') || letter > QLatin1Char('Z'))
        return -1;
    for (int i = 0; i < 3; ++i)
        if (nameFilter.text().startsWith(QStringLiteral("where %1 like ? and ").arg(QLatin1String(kLetterColumns[i]))))
            return i;
    return -1;
}
} // namespace

bool DependsOnDensity(const Sql& nameFilter) {
    return letterColumn(nameFilter) > 0;
}

PageFilter PageFilterFor(const Sql& nameFilter, bool listMode, bool dense) {
    const QString& text = nameFilter.text();
    const QStringList& values = nameFilter.values();
    // The range of a name's literal start, moved behind the anchor's seek bound.
    const QString range = QString::fromLatin1(kNameRangeLow) + QLatin1Char('?') + QString::fromLatin1(kNameRangeHigh) +
                          QStringLiteral("? ");
    if (const qsizetype at = text.indexOf(range); at >= 0) {
        const qsizetype before = text.left(at).count(QLatin1Char('?'));
        QStringList rest = values;
        const QString low = rest.takeAt(before);
        const QString high = rest.takeAt(before);
        return {withValues(text.left(at) + text.mid(at + range.size()), rest),
                Sql(" ") + Sql(kNameRangeLow) + Sql::value(low) + Sql(kNameRangeHigh) + Sql::value(high) + " "};
    }
    const int column = listMode ? letterColumn(nameFilter) : -1;
    if (column <= 0)
        return {nameFilter, {}};
    const QString clause = QStringLiteral("where %1 like ? ").arg(QLatin1String(kLetterColumns[column]));
    const QString rest = text.mid(clause.size());
    if (rest.count(QLatin1Char('?')) != values.size() - 1)
        return {nameFilter, {}};
    if (!dense) {
        // Few rows: the letter's start as a range on the column's own index, which the like (the
        // connection's own, never used for a seek) cannot offer; without it every name is read.
        const auto letterRange = PrefixRange(values.first());
        if (!letterRange)
            return {nameFilter, {}};
        QStringList withRange = values;
        withRange.insert(1, letterRange->second);
        withRange.insert(1, letterRange->first);
        return {withValues(clause +
                               QStringLiteral("and %1 >= ? and %1 < ? ").arg(QLatin1String(kLetterColumns[column])) +
                               rest,
                           withRange),
                {}};
    }
    // A meaning or origin letter that many rows pass would take the store to the rows of that letter
    // and make it sort all of them for each page; on "+column" the same condition leaves it the sort
    // index. Few rows are quicker read through their own index and sorted, so then it stays.
    return {withValues(QStringLiteral("where +%1 like ? ").arg(QLatin1String(kLetterColumns[column])) + rest, values),
            {}};
}

Sql NextPageQuery(const PageFilter& filter, const PageAnchor& anchor) {
    return PageQueryHead() + filter.filter + ForwardSeekBound(anchor) + filter.letterRange +
           ForwardKeysetPredicate(anchor);
}

Sql PreviousPageQuery(const PageFilter& filter, const PageAnchor& anchor) {
    return PageQueryHead() + filter.filter + BackwardSeekBound(anchor) + filter.letterRange +
           BackwardKeysetPredicate(anchor);
}

Sql NextPageQuery(const Sql& nameFilter, const PageAnchor& anchor) {
    return NextPageQuery(PageFilter{nameFilter, {}}, anchor);
}

Sql PreviousPageQuery(const Sql& nameFilter, const PageAnchor& anchor) {
    return PreviousPageQuery(PageFilter{nameFilter, {}}, anchor);
}

Sql LastPageInsert(const Sql& nameFilter, int rows) {
    return Sql("INSERT INTO tbltemp ") + "select top " + Sql(QString::number(rows)) +
           " name_desc, name_orgid, name_sex, name_mid, name_first, name_select, name_fold " +
           "from tblmaster, tblmeaning, tblorg " + nameFilter + DescendingOrder();
}

Sql LastPageReadBack() {
    return Sql("select name_first, name_desc, name_sex, org_desc, meaning_name, name_select ") +
           "from tbltemp, tblmeaning, tblorg " + "where name_mid = meaning_id " + "and name_orgid = org_id " +
           AscendingOrder();
}

Sql EmptyTempTable() {
    return "delete from tbltemp ";
}

int PageCountFor(int matchCount) {
    if (matchCount <= 0)
        return 0;
    if (matchCount <= kPageSize)
        return 1;
    return (matchCount + kPageSize - 1) / kPageSize;
}

int RemainderFor(int matchCount) {
    return matchCount > 0 ? matchCount % kPageSize : 0;
}

int LastPageRows(int remainder) {
    return remainder == 0 ? kPageSize : remainder;
}

PageAnchor AnchorOf(const PageRow& row) {
    return {row.name, row.sex, row.origin, row.meaning};
}

QString SelectText(const QString& nameSelect) {
    return nameSelect == QLatin1String("Y") ? QStringLiteral("_") : QString();
}

QString RowNumber(int pageNo, int index) {
    return QString::number(qint64(pageNo - 1) * kPageSize + index);
}

Page PageFromRowset(Rowset& rows, int pageNo) {
    Page page;
    for (; !rows.isEOF(); rows.moveNext()) {
        page.append({RowNumber(pageNo, int(page.size()) + 1), rows.text(0), rows.text(1), rows.text(2), rows.text(3),
                     rows.text(4), SelectText(rows.text(5))});
    }
    rows.close();
    return page;
}

Page TransferPrevDescToAsc(const Page& descending, int pageNo) {
    Page page(descending.rbegin(), descending.rend());
    for (qsizetype i = 0; i < page.size(); ++i)
        page[i].number = RowNumber(pageNo, int(i) + 1);
    return page;
}

Sql PopularAscendingOrder() {
    return "order by name_popular ";
}

Sql PopularDescendingOrder() {
    return "order by name_popular desc ";
}

Sql PopularPageFilter(const Sql& nameFilter, bool listMode, bool dense) {
    const PageFilter page = PageFilterFor(nameFilter, listMode, dense);
    return dense ? page.filter : page.filter + page.letterRange;
}

namespace {
Sql popularBound(const PageAnchor& anchor, const char* op, bool dense) {
    return Sql(QStringLiteral(" and %1name_popular %2 ").arg(QLatin1String(dense ? "" : "+"), QLatin1String(op))) +
           "(select p.name_popular from tblmaster p, tblorg q where p.name_desc = " + Sql::value(anchor.name) +
           " and p.name_sex = " + Sql::value(anchor.sex) +
           " and p.name_orgid = q.org_id and q.org_desc = " + Sql::value(anchor.origin) + ") ";
}
} // namespace

Sql PopularNextPageQuery(const Sql& popularFilter, const PageAnchor& anchor, bool dense) {
    return PageQueryHead() + popularFilter + popularBound(anchor, ">", dense);
}

Sql PopularPreviousPageQuery(const Sql& popularFilter, const PageAnchor& anchor, bool dense) {
    return PageQueryHead() + popularFilter + popularBound(anchor, "<", dense);
}
