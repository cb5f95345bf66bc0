// SPDX-License-Identifier: MIT
#pragma once

#include "data/Sql.h"

#include <QList>
#include <QString>

class Database;

// One full name as the full-name grid holds it.
struct InitialRow {
    QString first;
    QString middle;
    QString last;
    QString other;
    QString initials;
};

// The statements of the full-name worksheet and its save.
namespace InitialStore {
Sql SelectFullNames();
Sql DeleteFullNames();
Sql FirstNameLookup(const QString& first);
Sql Insert(const InitialRow& row);

// The stored full names in the order SelectFullNames returns them; nothing when the store could not
// be read (it has told the user).
QList<InitialRow> ReadFullNames(Database& db);

// True when tblinitial holds a full name with this first name (a failed lookup reads as none).
bool HasFullName(Database& db, const QString& first);

// Replaces tblinitial with rows in one transaction. On a failure the store's message has been
// shown, nothing is changed and the answer is false.
bool SaveFullNames(Database& db, const QList<InitialRow>& rows);
} // namespace InitialStore
