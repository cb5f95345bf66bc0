// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class Database;

// Refills TEMPTOPN for the Top-N report from tblresult and tbltopn, in one transaction: a ranked
// saved name becomes a "T" row holding its rank, every other saved name a "Y" row holding a running
// number. On any failure the old rows stay, "Failed to print top " + N + " report!" is shown and
// the answer is false.
bool FillTempTopN(Database& db, const QString& topN);
