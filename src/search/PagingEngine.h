// SPDX-License-Identifier: MIT
#pragma once

#include "data/Sql.h"
#include "search/FigureFilters.h"
#include "search/PageTypes.h"

#include <QHash>
#include <functional>
#include <optional>

class Database;
struct PageFilter;

// Keyset paging over the sort key (name_fold, name_desc, name_sex, org_desc, meaning_name) with the next and
// the previous page waiting in buffers: a move shows a buffered page at once and runs one query to
// refill the buffer in the direction of travel.
class PagingEngine {
public:
    // The name filter of a mode, composed from the criteria as they stand at the moment of the call;
    // asked once a browse, when no filter is handed to StartBrowse.
    using FilterSource = std::function<Sql(BrowseMode)>;

    PagingEngine(Database& db, FilterSource filterSource);

    // Runs a page query (without ORDER BY, which is added in the given direction, in the order of the
    // browse) and numbers its rows as page pageNo; descending queries come back reversed into ascending order.
    Page LoadPage(const Sql& queryWithoutOrder, int pageNo, bool descending);
    // The same, none when the store could not read it (it has told the user).
    std::optional<Page> ReadPage(const Sql& queryWithoutOrder, int pageNo, bool descending);

    // The number of matches of a filter (NameFilter::CountQuery) as the store answers it, empty when it
    // failed. The catalogue does not change after it is built, so an answer is kept for the next browse
    // of the same filter, and the counts the catalogue tool stored (BrowseCounts) are read, not counted;
    // a filter on the ticks, which change with every click, is always counted.
    QString MatchCount(const Sql& filter);

    // The first page of a browse of the filter with matchCount matches, read as the look-ahead pages
    // are (PageFilterFor), so that it costs what they cost.
    Sql FirstPageQuery(BrowseMode mode, const Sql& filter, int matchCount, BrowseOrder order = BrowseOrder::Name);
    // The look-ahead read that such a browse makes after showing firstPage; read once while the program
    // is idle, the browse then finds its statement prepared and its pages read.
    Sql LookAheadQuery(BrowseMode mode, const Sql& filter, int matchCount, const Page& firstPage,
                       BrowseOrder order = BrowseOrder::Name);

    // After a browse showed page 1 (matchCount matches): sets the state and fills both buffers. Every
    // move of the browse pages the list of this filter, whatever the criteria controls hold later.
    void StartBrowse(BrowseMode mode, int matchCount, const Page& firstPage, const Sql& filter,
                     BrowseOrder order = BrowseOrder::Name);
    // The same with the filter the source gives for the mode.
    void StartBrowse(BrowseMode mode, int matchCount, const Page& firstPage);
    // After a browse that found nothing.
    void StartEmptyBrowse(BrowseMode mode, const Sql& filter, BrowseOrder order = BrowseOrder::Name);
    void StartEmptyBrowse(BrowseMode mode);

    // The moves; each answers false when it did nothing (mode 0, no rows, empty boundary name, a page that
    // could not be read).
    bool MoveNext();
    bool MovePrevious();
    // Sets the current page to the page count in every mode; loads the last page in modes 1 and 2.
    void MoveLast();

    // A click changed the tick of a shown row (index 0 is grid row 1).
    void SetMark(int rowIndex, bool ticked);

    BrowseMode mode() const { return m_mode; }
    // The order of the browse shown.
    BrowseOrder order() const { return m_order; }
    // The name filter of the browse shown; empty before the first browse.
    const Sql& browseFilter() const { return m_browseFilter; }
    int pageNumber() const { return m_pageNo; }
    int pageCount() const { return m_pageCount; }
    int remainder() const { return m_remainder; }
    const Page& current() const { return m_current; }
    const Page& nextBuffer() const { return m_next; }
    const Page& previousBuffer() const { return m_previous; }

private:
    bool browsing() const { return m_mode == BrowseMode::Search || m_mode == BrowseMode::List; }
    // The mode's filter as the page queries state it.
    PageFilter pageFilter();
    PageFilter pageFilterOf(const Sql& filter);
    // Whether the browse matched enough of the catalogue to be read along the sort order.
    bool dense();
    bool popular() const { return m_order == BrowseOrder::MostGiven; }
    // The filter of the browse shown as its pages in the popular order state it.
    Sql popularFilter();
    qint64 catalogueRows();
    // A count statement's answer: kept, stored or counted.
    QString countOf(const Sql& query);
    // The count the catalogue tool stored for a rendered statement, none when it stored none; empty
    // when the store failed to answer (it has told the user).
    std::optional<QString> storedCount(const QString& statement);
    void fillNext(const PageFilter& filter, bool afterBrowse = false);
    void fillPrevious(const PageFilter& filter);

    Database& m_db;
    FilterSource m_filter;
    Sql m_browseFilter;
    BrowseMode m_mode = BrowseMode::None;
    BrowseOrder m_order = BrowseOrder::Name;
    int m_pageNo = 0;
    int m_pageCount = 0;
    int m_remainder = 0;
    int m_matchCount = 0;
    qint64 m_catalogueRows = -1;      // read once: the catalogue's rows never change
    QHash<QString, QString> m_counts; // by the rendered count statement
    int m_storesCounts = -1;          // whether the store has the stored counts; -1 until asked
    Page m_current;
    Page m_next;
    Page m_previous;
    // The look-ahead in that direction could not be read: a move there reads it again first.
    bool m_nextUnread = false;
    bool m_previousUnread = false;
};
