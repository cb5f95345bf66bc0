// SPDX-License-Identifier: MIT
#pragma once

#include "data/Sql.h"
#include "together/ChoicesFile.h"

#include <QList>
#include <QString>
#include <limits>
#include <optional>

class Database;

// The user's own choices as the store holds them, and their export to a choices file.
namespace ChoicesStore {
inline const QString kEmptyShortlist =
    QStringLiteral("Your shortlist is empty: save some names first, then export them.");

Sql CatalogueVersionQuery();
Sql SelectionLimitQuery();
Sql InCatalogueQuery(const QString& name, const QString& sex, const QString& origin);

// The version of the catalogue the store holds; 0 for a store that was never given one.
qlonglong CatalogueVersion(Database& db);
// The selection limit (the maxselect setting) as a number; 0 when it spells none.
int SelectionLimit(Database& db);
// True when the catalogue can show and save the name: it has the name, sex and origin, joined to
// a meaning as every list joins it.
bool InCatalogue(Database& db, const QString& name, const QString& sex, const QString& origin);

// The user's choices in their order: every ranked name of tbltopn by rank, then the shortlist of
// tblresult not ranked, in name order, at most limit names in all (every saved name unless told).
// A name that the shortlist holds with several meanings counts once, with its first meaning.
// std::nullopt when the store failed (already reported).
std::optional<QList<ChosenName>> MyChoices(Database& db, int limit = std::numeric_limits<int>::max());

// Writes every saved name of the user's choices under the label to path: the selection limit
// governs the worksheet, not the file. On a refusal *error says why; after a failure of the store,
// already reported, *error is empty.
bool ExportChoices(Database& db, const QString& path, const QString& label, QString* error);
} // namespace ChoicesStore
