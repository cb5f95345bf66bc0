// SPDX-License-Identifier: MIT
#include "worksheets/InitialStore.h"

#include "data/Database.h"
#include "worksheets/ReplaceRows.h"

namespace InitialStore {
// No order is asked for, so the grid shows the rows as the database returns them.
Sql SelectFullNames() {
    return "select * from tblinitial ";
}

Sql DeleteFullNames() {
    return "delete from tblinitial";
}

Sql FirstNameLookup(const QString& first) {
    // Selects the very column it filters on, so a hit yields the name itself. HasFullName relies
    // on that: it takes any non-empty answer as found, and an empty first name therefore reads as
    // not stored.
    return Sql("select init_first from tblinitial where init_first = ") + Sql::value(first) + " ";
}

Sql Insert(const InitialRow& row) {
    return Sql("insert into tblinitial(init_first, init_second, init_third, init_other, init_desc) values(") +
           Sql::value(row.first) + ", " + Sql::value(row.middle) + ", " + Sql::value(row.last) + ", " +
           Sql::value(row.other) + ", " + Sql::value(row.initials) + ") ";
}

QList<InitialRow> ReadFullNames(Database& db) {
    QList<InitialRow> rows;
    // A failed open skips the loop, so callers get the same empty list as for an empty table.
    if (std::optional<Rowset> rs = db.OpenRecordset(SelectFullNames())) {
        for (; !rs->isEOF(); rs->moveNext())
            rows.append({rs->text(QStringLiteral("init_first")), rs->text(QStringLiteral("init_second")),
                         rs->text(QStringLiteral("init_third")), rs->text(QStringLiteral("init_other")),
                         rs->text(QStringLiteral("init_desc"))});
    }
    return rows;
}

bool HasFullName(Database& db, const QString& first) {
    return !db.GetFieldValue(FirstNameLookup(first)).isEmpty();
}

bool SaveFullNames(Database& db, const QList<InitialRow>& rows) {
    // An empty rows list still runs the delete and leaves the table empty.
    return ReplaceRows(db, DeleteFullNames(), rows, Insert);
}
} // namespace InitialStore
