// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class Database;

// Refills TEMPTOPN for the Top-N report from tblresult and tbltopn, in one transaction. Shows
// "Failed to print top " + N + " report!" and answers false when the table can't be emptied.
bool FillTempTopN(Database& db, const QString& topN);
