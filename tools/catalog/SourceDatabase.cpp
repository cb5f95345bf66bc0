// SPDX-License-Identifier: MIT
#include "catalog/SourceDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <sqlcipher/sqlite3.h>

SourceDatabase::~SourceDatabase() {
    sqlite3_close_v2(m_db);
}

bool SourceDatabase::open(const QString& path, QString* error) {
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_path = path;
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("%1: no such file").arg(path);
        return false;
    }
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        *error = lastError();
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        return false;
    }
    return true;
}

sqlite3_stmt* SourceDatabase::prepare(const char* sql, QString* error) const {
    sqlite3_stmt* st = nullptr;
    if (!m_db || sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) != SQLITE_OK) {
        *error = lastError();
        sqlite3_finalize(st);
        return nullptr;
    }
    return st;
}

QString SourceDatabase::lastError() const {
    return QStringLiteral("%1: %2").arg(m_path, m_db ? QString::fromUtf8(sqlite3_errmsg(m_db))
                                                     : QStringLiteral("cannot be opened"));
}
