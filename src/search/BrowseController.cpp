// SPDX-License-Identifier: MIT
#include "search/BrowseController.h"

#include "data/Database.h"
#include "search/PageQueries.h"

#include <algorithm>
#include <limits>

namespace {
QString foundText(int matches) {
    return QString::number(matches) + QStringLiteral(" record(s) found");
}
} // namespace

BrowseController::BrowseController(Database& db) : m_db(db), m_engine(db, {}) {}

Sql BrowseController::FilterFor(BrowseMode mode, const BrowseCriteria& criteria) {
    if (mode == BrowseMode::List)
        return NameFilter::ListFilter(criteria.list);
    // The search-mode filter is form state: every composition replaces it.
    const SearchCriteria& search = criteria.search;
    const QStringList keys = search.nameCondition == 4 && !search.name.isEmpty()
                                 ? SoundsLike::Keys(m_db, search.name, m_soundReader)
                                 : QStringList();
    m_nameFilter = NameFilter::SearchFilter(search, keys);
    return m_nameFilter;
}

BrowseView BrowseController::Browse(BrowseMode mode, const Sql& filter) {
    BrowseView view;
    view.selectedCount = SelectedCountShown::Zero;
    const QString answer = m_engine.MatchCount(filter);
    if (answer.isEmpty()) {
        // The count failed and has been reported: no page is read, so the window shows no rows
        // and no page count that the store did not give.
        view.status = foundText(0);
        view.page = Page();
        m_engine.StartEmptyBrowse(mode, filter);
        return view;
    }
    const qlonglong counted = LeadingNumber(answer);
    const int matches = int(std::clamp<qlonglong>(counted, 0, std::numeric_limits<int>::max()));
    view.status = foundText(matches);
    const std::optional<Page> read = ReadPage(m_engine.FirstPageQuery(mode, filter, matches), 1);
    // A page that could not be read shows the header row only.
    view.page = read.value_or(Page());
    if (!view.page->isEmpty()) {
        m_engine.StartBrowse(mode, matches, *view.page, filter);
        view.pageNumber = m_engine.pageNumber();
        view.pageCount = m_engine.pageCount();
        view.selectedCount = SelectedCountShown::Read;
        return view;
    }
    // A first page that could not be read (the store has said why) shows no count of rows the window
    // cannot show.
    if (!read)
        view.status = foundText(0);
    m_engine.StartEmptyBrowse(mode, filter);
    return view;
}

BrowseView BrowseController::shownPage() const {
    BrowseView view;
    view.page = m_engine.current();
    view.pageNumber = m_engine.pageNumber();
    view.pageCount = m_engine.pageCount();
    view.selectedCount = SelectedCountShown::Read;
    return view;
}

std::optional<BrowseView> BrowseController::MoveFirst() {
    if (!browsing())
        return std::nullopt;
    const Sql filter = m_engine.browseFilter();
    return Browse(mode(), filter);
}

std::optional<BrowseView> BrowseController::MovePrevious() {
    if (!m_engine.MovePrevious())
        return std::nullopt;
    return shownPage();
}

std::optional<BrowseView> BrowseController::MoveNext() {
    if (!m_engine.MoveNext())
        return std::nullopt;
    return shownPage();
}

BrowseView BrowseController::MoveLast() {
    const bool wasBrowsing = browsing();
    m_engine.MoveLast();
    if (wasBrowsing)
        return shownPage();
    BrowseView view;
    view.pageNumber = m_engine.pageNumber();
    view.pageCount = m_engine.pageCount();
    return view;
}

std::optional<Page> BrowseController::ReadPage(const Sql& query, int pageNo) {
    std::optional<Rowset> rs = m_db.OpenRecordset(query);
    if (!rs)
        return std::nullopt;
    return PageFromRowset(*rs, pageNo);
}

std::optional<Page> BrowseController::Warm(const Sql& filter) {
    // The paging engine's own statements: the first List then finds its count kept, and its first page's
    // and look-ahead's statements prepared with the store's pages for them already read.
    const int matches = m_engine.MatchCount(filter).toInt();
    if (matches <= 0)
        return std::nullopt;
    const std::optional<Page> first = ReadPage(m_engine.FirstPageQuery(BrowseMode::List, filter, matches), 1);
    if (!first)
        return std::nullopt;
    m_db.Prefetch(m_engine.LookAheadQuery(BrowseMode::List, filter, matches, *first));
    return first;
}
