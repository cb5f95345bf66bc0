// SPDX-License-Identifier: MIT
#pragma once

#include "data/Sql.h"

#include <QString>
#include <QStringList>

class Database;

// The ticks of the catalogue and the shortlist saved from them. A name is addressed by its name,
// origin and gender: every master row of that triple shares one tick, whatever its meaning.
namespace NameSelection {
Sql OriginIdQuery(const QString& origin);
// Texts as shown in the grid; the identifier as the origin lookup answered it.
Sql UpdateStatement(const QString& value, const QString& name, const QString& originId, const QString& sex);
// The number of names ticked in the whole catalogue, whatever the filter.
Sql SelectedCountQuery();
Sql DeleteShortlist();
Sql InsertShortlist();

// Writes "Y" or "N" for the triple; false when the store refused the update (already reported).
bool SetSelected(Database& db, const QString& name, const QString& origin, const QString& sex, bool ticked);
// The number of ticked master rows, as the store counts them.
QString SelectedCount(Database& db);
// The origins of name and sex that are ticked.
QStringList TickedOrigins(Database& db, const QString& name, const QString& sex);
// Rebuilds tblresult from every ticked name in one transaction; on failure the old rows stay.
bool SaveShortlist(Database& db);
} // namespace NameSelection
