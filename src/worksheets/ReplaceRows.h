// SPDX-License-Identifier: MIT
#pragma once

#include "data/Database.h"
#include "data/Sql.h"

#include <QList>

// Replaces the rows of a worksheet's table in one transaction: clear first, then insert of each row in
// order. On a failure the store's message has been shown, nothing is changed and the answer is false.
template <typename Row>
bool ReplaceRows(Database& db, const Sql& clear, const QList<Row>& rows, Sql (*insert)(const Row&)) {
    return db.RunInTransaction([&] {
        if (!db.ExecuteSQL(clear))
            return false;
        for (const Row& row : rows) {
            if (!db.ExecuteSQL(insert(row)))
                return false;
        }
        return true;
    });
}
