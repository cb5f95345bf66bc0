// SPDX-License-Identifier: MIT
#include "search/PagingEngine.h"

#include "data/Database.h"
#include "search/BrowseCounts.h"
#include "search/NameFilter.h"
#include "search/PageQueries.h"

#include <algorithm>
#include <optional>

PagingEngine::PagingEngine(Database& db, FilterSource filterSource) : m_db(db), m_filter(std::move(filterSource)) {}

Page PagingEngine::LoadPage(const Sql& queryWithoutOrder, int pageNo, bool descending) {
    return ReadPage(queryWithoutOrder, pageNo, descending).value_or(Page());
}

std::optional<Page> PagingEngine::ReadPage(const Sql& queryWithoutOrder, int pageNo, bool descending) {
    const Sql order = popular() ? (descending ? PopularDescendingOrder() : PopularAscendingOrder())
                                : (descending ? DescendingOrder() : AscendingOrder());
    std::optional<Rowset> rows = m_db.OpenRecordset(queryWithoutOrder + order);
    if (!rows)
        return std::nullopt;
    const Page page = PageFromRowset(*rows, pageNo);
    return descending ? TransferPrevDescToAsc(page, pageNo) : page;
}

PageFilter PagingEngine::pageFilter() {
    return pageFilterOf(m_browseFilter);
}

PageFilter PagingEngine::pageFilterOf(const Sql& filter) {
    const bool list = m_mode == BrowseMode::List;
    // Only a meaning or origin letter needs the size of the catalogue, read once.
    return PageFilterFor(filter, list, list && DependsOnDensity(filter) ? dense() : true);
}

qint64 PagingEngine::catalogueRows() {
    if (m_catalogueRows < 0)
        m_catalogueRows = countOf(CatalogueRowsQuery()).toLongLong();
    return m_catalogueRows;
}

bool PagingEngine::dense() {
    return IsDenseResult(m_matchCount, catalogueRows());
}

Sql PagingEngine::popularFilter() {
    return PopularPageFilter(m_browseFilter, m_mode == BrowseMode::List, dense());
}

QString PagingEngine::MatchCount(const Sql& filter) {
    const Sql query = NameFilter::CountQuery(filter);
    if (filter.text().contains(QLatin1String("name_select")))
        return m_db.GetFieldValue(query);
    return countOf(query);
}

std::optional<QString> PagingEngine::storedCount(const QString& statement) {
    if (m_storesCounts < 0) {
        const QString has = m_db.GetFieldValue(BrowseCounts::HasTableQuery());
        if (has.isEmpty())
            return QString();
        m_storesCounts = has.toInt() > 0 ? 1 : 0;
    }
    if (m_storesCounts == 0)
        return std::nullopt;
    std::optional<Rowset> rows = m_db.OpenRecordset(BrowseCounts::LookupQuery(statement));
    if (!rows)
        return QString();
    if (rows->isEOF() || rows->field(0).isNull())
        return std::nullopt;
    return rows->text(0);
}

QString PagingEngine::countOf(const Sql& query) {
    const QString key = query.rendered();
    if (const auto kept = m_counts.constFind(key); kept != m_counts.cend())
        return *kept;
    // A statement the tool did not store, or stored as an earlier version rendered it, is counted.
    const std::optional<QString> stored = storedCount(key);
    const QString answer = stored ? *stored : m_db.GetFieldValue(query);
    // A failed count is asked again; the kept answers stay few (each is one filter the parent browsed).
    if (!answer.isEmpty()) {
        if (m_counts.size() >= 1000)
            m_counts.clear();
        m_counts.insert(key, answer);
    }
    return answer;
}

Sql PagingEngine::FirstPageQuery(BrowseMode mode, const Sql& filter, int matchCount, BrowseOrder order) {
    if (order == BrowseOrder::MostGiven)
        return PageQueryHead() +
               PopularPageFilter(filter, mode == BrowseMode::List,
                                 IsDenseResult(std::max(matchCount, 0), catalogueRows())) +
               PopularAscendingOrder();
    // Only a list by the letter of a meaning or an origin is written otherwise; a name's range stays
    // in the filter, where it is the seek of the first page.
    if (mode != BrowseMode::List || !DependsOnDensity(filter))
        return NameFilter::FirstPageQuery(mode, filter);
    const PageFilter page = PageFilterFor(filter, true, IsDenseResult(std::max(matchCount, 0), catalogueRows()));
    return NameFilter::FirstPageQuery(mode, page.filter + page.letterRange);
}

Sql PagingEngine::LookAheadQuery(BrowseMode mode, const Sql& filter, int matchCount, const Page& firstPage,
                                 BrowseOrder order) {
    if (firstPage.isEmpty())
        return Sql();
    if (order == BrowseOrder::MostGiven) {
        const bool many = IsDenseResult(std::max(matchCount, 0), catalogueRows());
        return PopularNextPageQuery(PopularPageFilter(filter, mode == BrowseMode::List, many),
                                    AnchorOf(firstPage.last()), many) +
               PopularAscendingOrder();
    }
    // As StartBrowse and fillNext write it once the browse has begun.
    const bool list = mode == BrowseMode::List;
    const bool dense = list && DependsOnDensity(filter) ? IsDenseResult(matchCount, catalogueRows()) : true;
    const PageFilter page = PageFilterFor(filter, list, dense);
    const PageFilter base = mode == BrowseMode::Search ? PageFilter{page.filter + " ", page.letterRange} : page;
    return NextPageQuery(base, AnchorOf(firstPage.last())) + AscendingOrder();
}

void PagingEngine::fillNext(const PageFilter& filter, bool afterBrowse) {
    m_next.clear();
    m_nextUnread = false;
    if (m_pageNo >= m_pageCount || m_current.isEmpty())
        return;
    // The browse of search mode hands its filter on with one more blank; the text differs, the rows not.
    const PageFilter base =
        afterBrowse && m_mode == BrowseMode::Search ? PageFilter{filter.filter + " ", filter.letterRange} : filter;
    const Sql query = popular() ? PopularNextPageQuery(popularFilter(), AnchorOf(m_current.last()), dense())
                                : NextPageQuery(base, AnchorOf(m_current.last()));
    const std::optional<Page> page = ReadPage(query, m_pageNo + 1, false);
    m_next = page.value_or(Page());
    m_nextUnread = !page;
}

void PagingEngine::fillPrevious(const PageFilter& filter) {
    m_previous.clear();
    m_previousUnread = false;
    if (m_pageNo <= 1 || m_current.isEmpty())
        return;
    const Sql query = popular() ? PopularPreviousPageQuery(popularFilter(), AnchorOf(m_current.first()), dense())
                                : PreviousPageQuery(filter, AnchorOf(m_current.first()));
    const std::optional<Page> page = ReadPage(query, m_pageNo - 1, true);
    m_previous = page.value_or(Page());
    m_previousUnread = !page;
}

void PagingEngine::StartBrowse(BrowseMode mode, int matchCount, const Page& firstPage) {
    StartBrowse(mode, matchCount, firstPage, m_filter ? m_filter(mode) : Sql());
}

void PagingEngine::StartBrowse(BrowseMode mode, int matchCount, const Page& firstPage, const Sql& filter,
                               BrowseOrder order) {
    if (firstPage.isEmpty()) {
        StartEmptyBrowse(mode, filter, order);
        return;
    }
    m_browseFilter = filter;
    m_order = order;
    m_mode = mode;
    m_pageNo = 1;
    m_pageCount = PageCountFor(matchCount);
    m_remainder = RemainderFor(matchCount);
    m_matchCount = std::max(matchCount, 0);
    m_current = firstPage;
    m_previous.clear();
    m_previousUnread = false;
    if (browsing()) {
        fillNext(pageFilter(), true);
    } else {
        m_next.clear();
        m_nextUnread = false;
    }
}

void PagingEngine::StartEmptyBrowse(BrowseMode mode) {
    StartEmptyBrowse(mode, m_filter ? m_filter(mode) : Sql());
}

void PagingEngine::StartEmptyBrowse(BrowseMode mode, const Sql& filter, BrowseOrder order) {
    m_browseFilter = filter;
    m_order = order;
    m_mode = mode;
    m_pageNo = 0;
    m_pageCount = 0;
    m_remainder = 0;
    m_matchCount = 0;
    m_current.clear();
    m_next.clear();
    m_previous.clear();
    m_nextUnread = false;
    m_previousUnread = false;
}

bool PagingEngine::MoveNext() {
    // The page range is the buttons' to guard; the check here keeps the numbers in 1..page count.
    if (!browsing() || m_current.isEmpty() || m_current.last().name.isEmpty() || m_pageNo >= m_pageCount)
        return false;
    const PageFilter filter = pageFilter();
    // A look-ahead that could not be read is read again; a page that still cannot be read is not moved
    // to, so that the page shown keeps its number.
    if (m_nextUnread) {
        fillNext(filter);
        if (m_nextUnread)
            return false;
    }
    ++m_pageNo;
    m_previous = m_current;
    m_current = m_next;
    fillNext(filter);
    return true;
}

bool PagingEngine::MovePrevious() {
    if (!browsing() || m_current.isEmpty() || m_current.first().name.isEmpty() || m_pageNo <= 1)
        return false;
    const PageFilter filter = pageFilter();
    if (m_previousUnread) {
        fillPrevious(filter);
        if (m_previousUnread)
            return false;
    }
    --m_pageNo;
    m_next = m_current;
    m_current = m_previous;
    fillPrevious(filter);
    return true;
}

void PagingEngine::MoveLast() {
    const int shownPage = m_pageNo;
    m_pageNo = m_pageCount;
    if (!browsing() || m_pageCount < 1)
        return;
    const Sql& filter = m_browseFilter;
    if (popular()) {
        // One column orders the rows: the last page is the first rows read backwards, no table between.
        std::optional<Page> tail = ReadPage(PageQueryHead() + popularFilter(), m_pageNo, true);
        if (!tail) {
            m_pageNo = shownPage;
            return;
        }
        const int rows = LastPageRows(m_remainder);
        if (tail->size() > rows) {
            *tail = tail->mid(tail->size() - rows);
            for (qsizetype i = 0; i < tail->size(); ++i)
                (*tail)[i].number = RowNumber(m_pageNo, int(i) + 1);
        }
        m_current = *tail;
        fillPrevious(pageFilterOf(filter));
        m_next.clear();
        m_nextUnread = false;
        return;
    }
    const PageFilter pageFilter = pageFilterOf(filter);
    // The insert keeps the letter of the name as the filter states it: its range serves the descending read.
    const Sql insertFilter = pageFilter.letterRange.isEmpty() ? pageFilter.filter : filter;
    std::optional<Page> last;
    // tbltemp is empty at rest: a failure anywhere rolls the insert back with everything else.
    m_db.RunInTransaction([&] {
        if (!m_db.ExecuteSQL(LastPageInsert(insertFilter, LastPageRows(m_remainder))))
            return false;
        std::optional<Rowset> rows = m_db.OpenRecordset(LastPageReadBack());
        if (rows)
            last = PageFromRowset(*rows, m_pageNo);
        return m_db.ExecuteSQL(EmptyTempTable()) && last.has_value();
    });
    if (!last) {
        // Nothing could be read: the page that was shown stays, with its number and buffers.
        m_pageNo = shownPage;
        return;
    }
    m_current = *last;
    fillPrevious(pageFilter);
    m_next.clear();
    m_nextUnread = false;
}

void PagingEngine::SetMark(int rowIndex, bool ticked) {
    if (rowIndex < 0 || rowIndex >= m_current.size())
        return;
    m_current[rowIndex].select = ticked ? QStringLiteral("_") : QString();
}
