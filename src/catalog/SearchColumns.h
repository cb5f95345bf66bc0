// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class Database;

// The search forms of the catalogue beside its shown texts: name_fold, meaning_fold and org_fold
// (NameFold of name_desc, meaning_name and org_desc) and the Double Metaphone keys of every name in
// tblsound. Fill completes the rows that have none yet, so that it can follow any writer; it runs
// inside the caller's transaction when one is open.
namespace SearchColumns {
bool Fill(Database& db, QString* error);
} // namespace SearchColumns
