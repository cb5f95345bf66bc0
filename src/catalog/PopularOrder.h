// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class Database;

// name_popular of every catalogue row: its place (from 1) in the order of the latest year's births of its
// name and sex (tblfigures), most first, and then the sort key (name_fold, name_desc, name_sex, org_desc,
// meaning_name). One number a row, so that pages ordered most given first are keyed by it alone. With it go
// the figures of its name and sex that the filters ask (name_rank ... name_letters), copied from tblfigures,
// so that a filter is a condition on the row itself. Without
// figures (a store written before them) every name counts 0 births and the order is the sort key's.
// Runs inside the caller's transaction when one is open; CatalogWriter numbers its rows so on commit, and
// the catalogue tool numbers them again once the figures are written.
namespace PopularOrder {
bool Write(Database& db, QString* error);
} // namespace PopularOrder
