// SPDX-License-Identifier: MIT
#pragma once

#include "data/Sql.h"

class Database;
class QComboBox;

// Fills the origin drop-down with "All" and the first column of the query, in the query's order.
void FillOriginCombo(Database& db, const Sql& sql, QComboBox* combo);
