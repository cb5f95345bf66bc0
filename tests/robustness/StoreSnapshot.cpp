// SPDX-License-Identifier: MIT
#include "StoreSnapshot.h"

#include "data/Database.h"
#include "data/Statement.h"

namespace {
// Dump() reads the tables in this order, and a table not listed here goes unnoticed in every
// comparison of dumps.
const char* const kTables[] = {"tblmaster",  "tblorg",   "tblmeaning", "tblresult", "tbltopn",
                               "tblinitial", "tblsetup", "tbltemp",    "TEMPTOPN"};
// Keeps the columns apart, so that "ab", "c" and "a", "bc" give different rows.
constexpr QChar kSeparator(0x1f);
} // namespace

namespace StoreSnapshot {
QStringList Table(Database& db, const QString& table) {
    // Read with a statement of its own, past the access layer, so that the snapshot shows the bytes stored.
    QStringList out;
    Statement st(db, QStringLiteral("select * from %1 order by rowid").arg(table));
    // A table that cannot be read gives one line of its own, so it differs from an empty table,
    // which gives none.
    if (!st.isValid())
        return {QStringLiteral("unreadable: ") + table};
    while (st.next()) {
        QString row = table;
        for (int c = 0; c < st.columnCount(); ++c) {
            row += kSeparator;
            row += st.isNull(c) ? QStringLiteral("<null>") : st.text(c);
        }
        out << row;
    }
    return out;
}

QStringList Dump(Database& db) {
    QStringList out;
    for (const char* table : kTables)
        out += Table(db, QString::fromLatin1(table));
    return out;
}

// The first field of a row is its table name, compared as a whole. An "unreadable: " line has no
// separator, so naming its table does not remove it.
QStringList Without(const QStringList& dump, const QStringList& tables) {
    QStringList out;
    for (const QString& row : dump)
        if (!tables.contains(row.section(kSeparator, 0, 0)))
            out << row;
    return out;
}
} // namespace StoreSnapshot
