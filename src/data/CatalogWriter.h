// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QSet>
#include <QString>

class Database;

struct CatalogName {
    QString name;    // as shown, "Anna"
    QString sex;     // "B" or "G"
    QString origin;  // the origin text
    QString meaning; // the meaning text, may be empty
};

// Writes names into the catalogue tables of an open store: each origin and meaning text once,
// one tblmaster row per name, sex, origin and meaning, not selected. An entry that repeats another
// on all four (compared without case) is dropped, so that no two rows share a sort key.
class CatalogWriter {
public:
    explicit CatalogWriter(Database& db);
    ~CatalogWriter();

    bool begin(QString* error);
    // Answers false for a dropped repeat.
    bool add(const CatalogName& entry);
    bool commit(QString* error);

    int rows() const { return m_rows; }
    int dropped() const { return m_dropped; }
    int origins() const { return int(m_origins.size()); }
    int meanings() const { return int(m_meanings.size()); }
    int distinctNames() const { return int(m_names.size()); }

private:
    qlonglong idOf(QHash<QString, qlonglong>& ids, const QString& text, bool origin);

    Database& m_db;
    struct Statements;
    Statements* m_st = nullptr;
    QHash<QString, qlonglong> m_origins;
    QHash<QString, qlonglong> m_meanings;
    QSet<QString> m_seen;
    QSet<QString> m_names;
    int m_rows = 0;
    int m_dropped = 0;
};
