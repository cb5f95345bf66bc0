// SPDX-License-Identifier: MIT
#pragma once

#include "data/Sql.h"

#include <QList>
#include <QString>

class Database;

// The counts of the browses that the letter buttons and a search without criteria ask for, counted by
// the catalogue tool when it builds the catalogue and read back by the paging engine, so that the first
// such browse of a session costs one lookup instead of a count. Each count is keyed by its count
// statement as rendered: a statement that a later version renders otherwise finds nothing and is counted.
namespace BrowseCounts {
// The name filters of those browses: every field, gender and letter of the list options, and the search
// with no criteria for each gender.
QList<Sql> Filters();
// Their count statements (NameFilter::CountQuery) and the catalogue's size, each once.
QList<Sql> CountStatements();
// Whether the store has the table; stores made before it was added have not.
Sql HasTableQuery();
// The stored count of a rendered count statement; no row when none is stored.
Sql LookupQuery(const QString& renderedStatement);
// Runs every count statement on the store and keeps its answer in place of what was kept, in one
// transaction; false when a statement failed (the store has reported it).
bool Store(Database& db, int* stored = nullptr);
} // namespace BrowseCounts
