// SPDX-License-Identifier: MIT
#include "StoreSnapshot.h"

#include "data/Database.h"

#include <QStringDecoder>
#include <sqlcipher/sqlite3.h>

namespace {
const char* const kTables[] = {"tblmaster",  "tblorg",   "tblmeaning", "tblresult", "tbltopn",
                               "tblinitial", "tblsetup", "tbltemp",    "TEMPTOPN"};
constexpr QChar kSeparator(0x1f);
} // namespace

namespace StoreSnapshot {
QString ColumnText(sqlite3_stmt* st, int column) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8(QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(st, column)),
                               sqlite3_column_bytes(st, column)));
}

QStringList Table(Database& db, const QString& table) {
    // Read with the C interface, past the access layer, so that the snapshot shows the bytes stored.
    QStringList out;
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QStringLiteral("select * from %1 order by rowid").arg(table).toUtf8();
    if (sqlite3_prepare_v2(db.handle(), sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        return {QStringLiteral("unreadable: ") + table};
    while (sqlite3_step(st) == SQLITE_ROW) {
        QString row = table;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            row += kSeparator;
            if (sqlite3_column_type(st, c) == SQLITE_NULL)
                row += QStringLiteral("<null>");
            else
                row += ColumnText(st, c);
        }
        out << row;
    }
    sqlite3_finalize(st);
    return out;
}

QStringList Dump(Database& db) {
    QStringList out;
    for (const char* table : kTables)
        out += Table(db, QString::fromLatin1(table));
    return out;
}

QStringList Without(const QStringList& dump, const QStringList& tables) {
    QStringList out;
    for (const QString& row : dump)
        if (!tables.contains(row.section(kSeparator, 0, 0)))
            out << row;
    return out;
}
} // namespace StoreSnapshot
