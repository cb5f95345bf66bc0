// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

class Database;

// Every row of every table of a store, exactly as stored, for before-and-after comparisons: a
// test can then tell that nothing changed, or that only the table it wrote did.
namespace StoreSnapshot {
QStringList Dump(Database& db);
// The rows of one table only, in rowid order.
QStringList Table(Database& db, const QString& table);
// The snapshot without the rows of the tables named.
QStringList Without(const QStringList& dump, const QStringList& tables);
} // namespace StoreSnapshot
