// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QSet>
#include <QString>

class Database;
struct sqlite3_stmt;

struct CatalogName {
    QString name;    // as shown, "Anna"
    QString sex;     // "B" or "G"
    QString origin;  // the origin text
    QString meaning; // the meaning text, may be empty
};

// Writes names into the catalogue tables of an open store, inside one transaction: each origin and
// meaning text once, one tblmaster row per name, sex, origin and meaning, not selected. An entry
// that repeats another on all four (compared without case) is dropped, so that no two rows share a
// sort key. Texts are stored on one line (the grids take tab-separated lines) and an origin is never
// empty. A failed insert makes commit roll everything back.
class CatalogWriter {
public:
    explicit CatalogWriter(Database& db);
    ~CatalogWriter(); // rolls back what was not committed
    CatalogWriter(const CatalogWriter&) = delete;
    CatalogWriter& operator=(const CatalogWriter&) = delete;

    bool begin(QString* error);
    // Answers false for a dropped repeat, an entry without a name, or a failed insert.
    bool add(const CatalogName& entry);
    // Commits; after a failed add it rolls back instead and answers false with the store's error.
    bool commit(QString* error);
    void rollback();

    int rows() const { return m_rows; }
    int dropped() const { return m_dropped; }
    int origins() const { return int(m_origins.byText.size()); }
    int meanings() const { return int(m_meanings.byText.size()); }
    int distinctNames() const { return int(m_names.size()); }
    bool failed() const { return !m_error.isEmpty(); }

    // The text with control characters (tabs, line ends) and runs of blanks turned into one blank, trimmed.
    static QString singleLine(const QString& text);

private:
    struct Ids {
        QHash<QString, qlonglong> byText;
        qlonglong next = 1;
    };
    bool load(Ids& ids, const char* sql);
    qlonglong idOf(Ids& ids, const QString& text, bool origin);
    bool step(sqlite3_stmt* st);

    Database& m_db;
    struct Statements;
    Statements* m_st = nullptr;
    bool m_open = false;
    Ids m_origins;
    Ids m_meanings;
    QSet<QString> m_seen;
    QSet<QString> m_names;
    QString m_error;
    int m_rows = 0;
    int m_dropped = 0;
};
