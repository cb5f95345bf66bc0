// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// A file of the names data package, opened read-only and without a key (a plain SQLite file).
class SourceDatabase {
public:
    SourceDatabase() = default;
    ~SourceDatabase();
    SourceDatabase(const SourceDatabase&) = delete;
    SourceDatabase& operator=(const SourceDatabase&) = delete;

    bool open(const QString& path, QString* error);
    // A prepared statement, or nullptr with the store's error text (the file's name in front).
    sqlite3_stmt* prepare(const char* sql, QString* error) const;
    // The store's last error text, the file's name in front.
    QString lastError() const;
    sqlite3* handle() const { return m_db; }

private:
    QString m_path;
    sqlite3* m_db = nullptr;
};
