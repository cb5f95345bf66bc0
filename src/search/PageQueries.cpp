// SPDX-License-Identifier: MIT
#include "search/PageQueries.h"

#include "data/Rowset.h"
#include "search/KeysetPredicate.h"

#include <algorithm>

namespace {
QString trimBlanks(const QString& text) {
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && text.at(to - 1) == QLatin1Char(' '))
        --to;
    return text.mid(from, to - from);
}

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
    return "order by name_desc, name_sex, org_desc, meaning_name ";
}

Sql DescendingOrder() {
    return "order by name_desc desc, name_sex desc, org_desc desc, meaning_name desc ";
}

PageFilter PageFilterFor(const Sql& nameFilter, bool listMode) {
    static const QString likeClause = QStringLiteral("where name_desc like ? and ");
    const QString& text = nameFilter.text();
    const QStringList& values = nameFilter.values();
    if (!listMode || !text.startsWith(likeClause) || values.isEmpty())
        return {nameFilter, {}};
    const QString& pattern = values.first();
    if (pattern.size() != 2 || pattern.at(1) != QLatin1Char('%'))
        return {nameFilter, {}};
    const QChar letter = pattern.at(0).toUpper();
    if (letter < QLatin1Char('A') || letter > QLatin1Char('Z'))
        return {nameFilter, {}};
    const QString rest = text.mid(likeClause.size());
    if (rest.count(QLatin1Char('?')) != values.size() - 1)
        return {nameFilter, {}};
    // The names that begin with the letter, in either case, run from the letter up to the code
    // after it: the columns compare without case.
    const Sql range = Sql(" and name_desc >= ") + Sql::value(QString(letter)) + " and name_desc < " +
                      Sql::value(QString(QChar(letter.unicode() + 1))) + " ";
    return {Sql("where ") + withValues(rest, values.mid(1)), range};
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
           " name_desc, name_orgid, name_sex, name_mid, name_first, name_select " +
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

Sql SelectedCountQuery() {
    return Sql("select count(*) from tblmaster ") + "where name_select = " + Sql::value(QStringLiteral("Y")) + " ";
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
    return {trimBlanks(row.name), trimBlanks(row.sex), trimBlanks(row.origin), trimBlanks(row.meaning)};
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
