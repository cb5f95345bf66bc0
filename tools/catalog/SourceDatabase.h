// SPDX-License-Identifier: MIT
#pragma once

#include "data/Statement.h"

#include <QString>

struct sqlite3;

// A file of the names data package, opened read-only and without a key (a plain SQLite file).
class SourceDatabase {
public:
    SourceDatabase() = default;
    ~SourceDatabase();
    SourceDatabase(const SourceDatabase&) = delete;
    SourceDatabase& operator=(const SourceDatabase&) = delete;

    bool open(const QString& path, QString* error);
    // A prepared statement; one that is not valid leaves the store's error text (the file's name in
    // front) in *error.
    Statement prepare(const char* sql, QString* error) const;
    // The store's last error text, the file's name in front.
    QString lastError() const;

private:
    QString m_path;
    sqlite3* m_db = nullptr;
};
