// SPDX-License-Identifier: MIT
#include "catalog/SourceDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <sqlcipher/sqlite3.h>

// Owns one read-only SQLite handle: open replaces any earlier one, prepare makes statements on it,
// and lastError puts the path before SQLite's message. Closing uses sqlite3_close_v2, which
// accepts a null handle and, while statements remain unfinalised, puts off the real close until
// they are gone.
SourceDatabase::~SourceDatabase() {
    sqlite3_close_v2(m_db);
}

// error is written without a test, so it must not be null. After a failure m_db is null, but
// m_path already names the new file.
bool SourceDatabase::open(const QString& path, QString* error) {
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_path = path;
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("%1: no such file").arg(path);
        return false;
    }
    // SQLite usually hands back a handle even when opening fails; the message is read from it
    // before it is closed.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        *error = lastError();
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        return false;
    }
    return true;
}

Statement SourceDatabase::prepare(const char* sql, QString* error) const {
    Statement st(m_db, QByteArray(sql));
    if (!st.isValid())
        *error = lastError();
    return st;
}

QString SourceDatabase::lastError() const {
    return QStringLiteral("%1: %2").arg(m_path, m_db ? QString::fromUtf8(sqlite3_errmsg(m_db))
                                                     : QStringLiteral("cannot be opened"));
}
