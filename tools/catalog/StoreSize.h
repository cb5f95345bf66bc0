// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Database;

// Where the space of a store goes. The store's SQLCipher has no page statistics, so each table and index is
// measured by the bytes of what it holds (its columns, or an index's key columns, with a few bytes of
// framing a row), and the pages in use are shared out in those proportions.
struct StoreSize {
    struct Part {
        QString name; // a table or an index
        bool index = false;
        qint64 rows = 0;
        qint64 bytes = 0; // its share of the pages in use
    };
    qint64 fileBytes = 0; // the pages of the store
    qint64 freeBytes = 0; // pages on the free list
    QList<Part> parts;    // largest first

    static StoreSize Measure(Database& db);
    // "store size: 123.4 MB", then the largest parts.
    QStringList lines(int shown = 8) const;
    qint64 bytesOf(const QString& name) const;
};
