// SPDX-License-Identifier: MIT
#pragma once

#include "data/Sql.h"
#include "search/NameFilter.h"
#include "search/PagingEngine.h"
#include "search/SoundsLike.h"

#include <optional>

class Database;

// Everything a browse reads from the criteria controls: list mode reads list, search mode reads
// search. A criterion that narrows the browses joins here, and BrowseController::FilterFor composes it.
struct BrowseCriteria {
    ListCriteria list;
    SearchCriteria search;
};

// What the selected count shows after a browse or a move.
enum class SelectedCountShown {
    Unchanged, // as it was
    Zero,      // 0: the browse found nothing to tick
    Read       // the count the store holds now
};

// What the Search tab shows after a browse or a page move.
struct BrowseView {
    // The rows the grid shows; none leaves the grid as it is.
    std::optional<Page> page;
    // "N record(s) found" after a browse; none after a move, which leaves the line as it is.
    std::optional<QString> status;
    // The page bar: page pageNumber of pageCount, 0 of 0 when there is nothing to page.
    int pageNumber = 0;
    int pageCount = 0;
    SelectedCountShown selectedCount = SelectedCountShown::Unchanged;
};

// The browsing state of the Search tab without its controls: the mode and filter of the browse shown,
// its page position and buffers, and what each browse and page move shows.
class BrowseController {
public:
    explicit BrowseController(Database& db);

    // The name filter of a mode, composed from the criteria; a search-mode composition is also kept
    // as nameFilter().
    Sql FilterFor(BrowseMode mode, const BrowseCriteria& criteria);
    // The search-mode filter of the last search-mode composition; empty until the first one.
    const Sql& nameFilter() const { return m_nameFilter; }
    void ClearNameFilter() { m_nameFilter = Sql(); }
    // How a "Sounds Like" name the catalogue does not hold is read (espeak-ng unless a test says).
    void SetSoundReader(SoundsLike::Reader read) { m_soundReader = std::move(read); }

    // A browse of the filter: the count, page 1 and the page buffers.
    BrowseView Browse(BrowseMode mode, const Sql& filter);
    // The moves of the page bar; none when the move did nothing. First reads page 1 again with the
    // filter of the browse shown, whatever the criteria hold now; Last moves in every mode, but
    // shows a page only while browsing.
    std::optional<BrowseView> MoveFirst();
    std::optional<BrowseView> MovePrevious();
    std::optional<BrowseView> MoveNext();
    BrowseView MoveLast();

    // Reads a page query whose rows are numbered as page pageNo; none when the store could not
    // read it (it has told the user).
    std::optional<Page> ReadPage(const Sql& query, int pageNo);
    // Reads what the list-mode browse of the filter reads, showing nothing: its count, its first page
    // (answered, for a grid to be drawn with it) and the look-ahead, so that the store has them cached.
    std::optional<Page> Warm(const Sql& filter);

    // A click changed the tick of a shown row (index 0 is grid row 1).
    void SetMark(int rowIndex, bool ticked) { m_engine.SetMark(rowIndex, ticked); }

    BrowseMode mode() const { return m_engine.mode(); }
    // The name filter of the browse shown; empty before the first browse.
    const Sql& browseFilter() const { return m_engine.browseFilter(); }
    int pageNumber() const { return m_engine.pageNumber(); }
    int pageCount() const { return m_engine.pageCount(); }
    // The page shown, row for row as the grid shows it.
    const Page& current() const { return m_engine.current(); }

private:
    bool browsing() const { return mode() == BrowseMode::Search || mode() == BrowseMode::List; }
    // The current page after a move, where the engine now stands.
    BrowseView shownPage() const;

    Database& m_db;
    Sql m_nameFilter;
    PagingEngine m_engine;
    SoundsLike::Reader m_soundReader = SoundsLike::EspeakIpa;
};
