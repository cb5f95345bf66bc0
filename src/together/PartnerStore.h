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
    QString opened;      // when it was opened, ISO 8601 in UTC
    QString path = {};   // where it was opened from; empty for a comparison kept from before paths were
    QString digest = {}; // ChoicesFile::digest of its bytes then
};

struct StoredComparison {
    PartnerFile file;
    Comparison comparison;
};

// What became of the stored comparison when its file was looked at again.
struct RefreshedComparison {
    enum Result {
        None,    // no comparison is stored
        Kept,    // the stored one stays: it names no file, or the store could not be written
        Gone,    // the file is no longer there: the stored one stays
        Same,    // the file is as it was: compared again with the user's choices now
        Changed, // the file changed and was read again
        Refused, // the file changed and is refused now (error says why): the stored one stays
    } result = None;
    PartnerFile before; // the file as the stored comparison had it
    QString error;
};

// The last comparison, kept in tblpartner (its names, one row an origin) and tblpartnerfile (the
// file's label, path and fingerprint) until another file is opened. Both tables are made here when
// a store has none yet, and given the columns a store from before lacks.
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

// Looks at the stored comparison's file again: read again when it is there and has changed, the
// stored comparison kept only when the file is gone (or refused now). Nothing is written when
// nothing changed.
RefreshedComparison RefreshComparison(Database& db);

// Opens the other parent's file, compares it with the user's own choices and stores the comparison.
// The user's ticks, shortlist and ranking are not touched. A refused file stores nothing and
// *error says why; after a failure of the store, already reported, *error is empty.
bool ImportChoices(Database& db, const QString& path, QString* error);

// Ticks a name that only the other parent chose, under each of its origins this catalogue holds,
// and adds it to the shortlist as a Save of that name would, then compares again, all in one
// transaction. Nothing else of the user's choices changes. Refused (with *error) for a name that is
// not one of theirs only or not in this catalogue.
bool AddToShortlist(Database& db, const ComparedName& name, QString* error);
} // namespace PartnerStore
