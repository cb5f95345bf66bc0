// SPDX-License-Identifier: MIT
#pragma once

#include "data/Sql.h"
#include "search/PageTypes.h"

#include <QString>

// The list-mode criteria as the controls hold them. An index is that of the option set in its
// group, -1 when none is set.
struct ListCriteria {
    int field = 0;  // optList: 0 by name, 1 by meaning, 2 by origin
    int gender = 0; // optList1: 0 boy, 1 girl, 2 both
    QString letter; // cboAlphabet
};

// The search-mode criteria as the controls hold them; texts exactly as typed, nothing trimmed.
struct SearchCriteria {
    int gender = 0;            // optSearch: 0 boy, 1 girl, 2 both, -1 none
    int nameCondition = 0;     // cboNameCondition: 0 exact, 1 starts with, 2 ends with, 3 contains, -1 none
    QString name;              // txtSearchName
    QString origin;            // cboOrigin; "All" and "" add no clause
    QString meaning;           // txtMeaning
    bool selectedOnly = false; // chkSelected
};

// The like pattern with every run of "%" made one "%": the same matches, less work.
QString CollapseWildcards(const QString& pattern);

// Turns the criteria into the name filter (the WHERE part of every browsing query) and builds the
// queries of a browse from it. Every text from a control is bound; "%" and "_" typed by the user
// keep their wildcard meaning, only apostrophes are safe by binding, and runs of "%" become one.
namespace NameFilter {
Sql ListFilter(const ListCriteria& criteria);
Sql SearchFilter(const SearchCriteria& criteria);

// The first page in sort-key order, at most one page of rows.
Sql FirstPageQuery(BrowseMode mode, const Sql& filter);
// The number of matches of a filter.
Sql CountQuery(const Sql& filter);
} // namespace NameFilter
