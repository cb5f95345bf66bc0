// SPDX-License-Identifier: MIT
#include "reports/TempTopN.h"

#include "data/Database.h"

bool FillTempTopN(Database& db, const QString& topN) {
    Q_UNUSED(db);
    Q_UNUSED(topN);
    return true;
}
