// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Turns the Access forms the program writes into SQLite's: "select top N ..." becomes
// "select ... LIMIT N", also inside "INSERT INTO t select top N ...".
QString AccessToSqlite(const QString& accessSql);
