// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

class Database;
class Sql;

// The plan the store chooses for a statement as the access layer runs it, one step a line (its
// "detail" column); the store's error text as the one line when the statement does not prepare.
QStringList QueryPlan(Database& db, const Sql& sql);
// The steps the store's virtual machine takes to run the statement to its end: a measure of the rows
// it reads; -1 when the statement does not prepare.
int MachineSteps(Database& db, const Sql& sql);
