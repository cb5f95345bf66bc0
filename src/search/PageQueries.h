// SPDX-License-Identifier: MIT
#pragma once

#include "data/Sql.h"
#include "search/PageTypes.h"

class Rowset;

// Rows of a page, fixed by the head of every page query.
constexpr int kPageSize = 100;

// "select top 100 name_first, name_desc, name_sex, org_desc, meaning_name, name_select "
// + "from tblmaster, tblmeaning, tblorg ".
Sql PageQueryHead();
// The sort key ascending, and descending for the pages read backwards.
Sql AscendingOrder();
Sql DescendingOrder();

// The name filter as the page queries state it, with the same rows as the filter itself.
// A filter whose name pattern has a literal start carries it as a range on name_fold (NameFilter):
// that range on the sort index would win over the anchor's and make a page cost more the deeper it
// lies, so the page queries state it right after the anchor's seek bound, where the store takes the
// anchor's bound for the seek. A list-mode filter by the first letter of the meaning or the origin
// that a dense result passes (see IsDenseResult) is written on "+meaning_fold" or "+org_fold", which
// leaves the sort index to the seek; one that few rows pass states the letter's start as a range on the
// column too, which its own index seeks; the rest stays as it is.
struct PageFilter {
    Sql filter;      // the name filter, without the name range when letterRange holds it
    Sql letterRange; // " and name_fold >= 'ann' and name_fold < 'ano' ", or empty
};
PageFilter PageFilterFor(const Sql& nameFilter, bool listMode, bool dense);
// Whether PageFilterFor of a list-mode filter depends on its density: a meaning or origin letter.
bool DependsOnDensity(const Sql& nameFilter);

// Whether reading pages along the sort order beats reading every match and sorting it: walking the
// sort index, a page costs about 100 x catalogue rows / matches rows, against all matches otherwise.
bool IsDenseResult(qint64 matchCount, qint64 catalogueRows);
// The catalogue's rows, which IsDenseResult weighs a count against.
Sql CatalogueRowsQuery();

// Head, name filter, seek bound and keyset predicate; the ORDER BY is added by whoever runs it.
Sql NextPageQuery(const PageFilter& filter, const PageAnchor& anchor);
Sql PreviousPageQuery(const PageFilter& filter, const PageAnchor& anchor);
Sql NextPageQuery(const Sql& nameFilter, const PageAnchor& anchor);
Sql PreviousPageQuery(const Sql& nameFilter, const PageAnchor& anchor);

// The last page: the insert of its rows in descending order into tbltemp, the read-back in
// ascending order joined to the meanings and origins, and the delete that empties tbltemp again.
Sql LastPageInsert(const Sql& nameFilter, int rows);
Sql LastPageReadBack();
Sql EmptyTempTable();

// Page arithmetic of a browse that showed rows: 1 page up to 100 matches, else the count divided
// by 100 rounded up (no page for no match); the remainder is the count modulo 100 (0 when the last
// page is full).
int PageCountFor(int matchCount);
int RemainderFor(int matchCount);
// The rows of the last page: the remainder, or a full page when the remainder is 0.
int LastPageRows(int remainder);

// The sort-key values of a row, exactly as stored (the folded name is NameFold of the name): a trimmed anchor would
// sort before a stored value with a trailing blank and bring its row back on the next page.
PageAnchor AnchorOf(const PageRow& row);
// "_" for a stored "Y", the empty text for anything else, Null included.
QString SelectText(const QString& nameSelect);
// The row number of the index-th row (from 1) of page pageNo.
QString RowNumber(int pageNo, int index);

// The rows of a page query (columns name_first, name_desc, name_sex, org_desc, meaning_name,
// name_select) in the rowset's order, numbered as page pageNo; Null fields give empty text.
Page PageFromRowset(Rowset& rows, int pageNo);
// The page read in descending order, turned into ascending order and numbered as page pageNo.
Page TransferPrevDescToAsc(const Page& descending, int pageNo);

// Most given first: name_popular numbers the catalogue's rows once, at build, in the order of the latest
// year's births (most first) and then the sort key, one number a row (PopularOrder). A page is then
// keyed by one column: it seeks idx_master_popular right after the anchor row, whose number is read by
// its name, sex and origin (one row: idx_master_name is unique), so the page costs the same at any depth.
Sql PopularAscendingOrder();
Sql PopularDescendingOrder();
// The filter as pages in that order state it: where the result is dense, reading along the order wins and
// the name's range is left out (the like beside it keeps the same rows); where few rows match, the range
// stays and the order's column is written "+name_popular", so that the store reads those rows by their
// own index and sorts them.
Sql PopularPageFilter(const Sql& nameFilter, bool listMode, bool dense);
// Head, filter and the bound after (forward) or before (backward) the anchor; the ORDER BY is added by
// whoever runs it.
Sql PopularNextPageQuery(const Sql& popularFilter, const PageAnchor& anchor, bool dense);
Sql PopularPreviousPageQuery(const Sql& popularFilter, const PageAnchor& anchor, bool dense);
