// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class Database;

// The plain (not unique) indexes of a table set aside while many of its rows are written, and made again
// from their own statements after: building an index once from the finished rows is far quicker than
// keeping it in step with each insert or update. The unique indexes stay, so that every constraint holds
// as rows go in. Used inside the caller's transaction; a rollback brings the indexes back as they were.
class DeferredIndexes {
public:
    // Only the indexes over one of columns when columns is given, else every plain index of table.
    DeferredIndexes(Database& db, const char* table, const QStringList& columns = {});
    ~DeferredIndexes(); // makes them again if restore was not called
    DeferredIndexes(const DeferredIndexes&) = delete;
    DeferredIndexes& operator=(const DeferredIndexes&) = delete;

    bool drop(QString* error);
    bool restore(QString* error);
    // After a rollback, which brought them back itself.
    void forget();

private:
    Database& m_db;
    QByteArray m_table;
    QStringList m_columns;
    QList<QPair<QString, QByteArray>> m_dropped; // name, the statement that made it
};
