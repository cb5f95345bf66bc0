// SPDX-License-Identifier: MIT
#pragma once

#include "data/Sql.h"
#include "together/ChoicesMerge.h"

#include <QString>
#include <optional>

class Database;

// The other parent's file as it was opened.
struct PartnerFile {
    QString label;
    qlonglong catalogue = 0;
    QString opened; // when it was opened, ISO 8601 in UTC
};

struct StoredComparison {
    PartnerFile file;
    Comparison comparison;
};

// The last comparison, kept in tblpartner (its names) and tblpartnerfile (the file's label) until
// another file is opened. Both tables are made here when a store has none yet.
namespace PartnerStore {
inline const QString kBoth = QStringLiteral("both");
inline const QString kMine = QStringLiteral("mine");
inline const QString kTheirs = QStringLiteral("theirs");
inline const QString kNotInCatalogue = QStringLiteral("not in this catalogue");

QStringList CreateStatements();
Sql HasTablesQuery();

// Makes the two tables where they are missing; false when the store refused (already reported).
bool EnsureTables(Database& db);
// Replaces the stored comparison in one transaction; on a failure the old one stays whole.
bool SaveComparison(Database& db, const PartnerFile& file, const Comparison& comparison);
// The stored comparison; std::nullopt when none was stored (or the store failed, already reported).
std::optional<StoredComparison> LoadComparison(Database& db);

// Opens the other parent's file, compares it with the user's own choices and stores the comparison.
// The user's ticks, shortlist and ranking are not touched. A refused file stores nothing and
// *error says why; after a failure of the store, already reported, *error is empty.
bool ImportChoices(Database& db, const QString& path, QString* error);

// Ticks a name that only the other parent chose and adds it to the shortlist as a Save of that one
// name would, then compares again, all in one transaction. Nothing else of the user's choices
// changes. Refused (with *error) for a name that is not one of theirs only or not in this catalogue.
bool AddToShortlist(Database& db, const ComparedName& name, QString* error);
} // namespace PartnerStore
