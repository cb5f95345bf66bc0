// SPDX-License-Identifier: MIT
#pragma once

#include "data/Sql.h"
#include "search/PageTypes.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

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
    int nameCondition = 0;     // cboNameCondition: 0 exact, 1 starts with, 2 ends with, 3 contains,
                               // 4 sounds like, -1 none
    QString name;              // txtSearchName
    QString origin;            // cboOrigin; "All" and "" add no clause
    QString meaning;           // txtMeaning
    bool selectedOnly = false; // chkSelected
};

// The like pattern with every run of "%" made one "%": the same matches, less work.
QString CollapseWildcards(const QString& pattern);

// The folded texts that begin with the literal start of a folded like pattern (up to its first "%"
// or "_"): from that start up to, not including, the start with its last character one higher.
// None when the pattern opens with a wildcard or the start has no such successor.
std::optional<std::pair<QString, QString>> PrefixRange(const QString& foldedPattern);
// The range on the folded name as a filter states it: kNameRangeLow + low + kNameRangeHigh + high + " ".
inline constexpr const char* kNameRangeLow = "and name_fold >= ";
inline constexpr const char* kNameRangeHigh = " and name_fold < ";

// Turns the criteria into the name filter (the WHERE part of every browsing query) and builds the
// queries of a browse from it. Every text from a control is bound, folded (NameFold) as the columns
// it meets, so that case and accents never matter; "%" and "_" typed by the user keep their wildcard
// meaning except in "Exact" and "Sounds Like", only apostrophes are safe by binding, and runs of "%"
// become one. A pattern with a literal start also states that start as a range on the folded name.
namespace NameFilter {
// The letters of the list's letter box, "A" to "Z".
QStringList ListLetters();
Sql ListFilter(const ListCriteria& criteria);
// For "sounds like", soundKeys are the sound keys of the name (SoundsLike::Keys); without them the name
// meets only the names spelled like it.
Sql SearchFilter(const SearchCriteria& criteria, const QStringList& soundKeys = {});

// The first page in sort-key order, at most one page of rows.
Sql FirstPageQuery(BrowseMode mode, const Sql& filter);
// The number of matches of a filter.
Sql CountQuery(const Sql& filter);
} // namespace NameFilter
