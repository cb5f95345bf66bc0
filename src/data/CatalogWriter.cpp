// SPDX-License-Identifier: MIT
#include "data/CatalogWriter.h"

#include "data/Database.h"

#include <sqlcipher/sqlite3.h>

struct CatalogWriter::Statements {
    sqlite3_stmt* origin = nullptr;
    sqlite3_stmt* meaning = nullptr;
    sqlite3_stmt* master = nullptr;
    ~Statements() {
        sqlite3_finalize(origin);
        sqlite3_finalize(meaning);
        sqlite3_finalize(master);
    }
};

namespace {
void bindText(sqlite3_stmt* st, int i, const QString& s) {
    const QByteArray v = s.toUtf8();
    sqlite3_bind_text(st, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
}

bool stepDone(sqlite3_stmt* st) {
    const bool ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_reset(st);
    return ok;
}
} // namespace

CatalogWriter::CatalogWriter(Database& db) : m_db(db) {}

CatalogWriter::~CatalogWriter() { delete m_st; }

bool CatalogWriter::begin(QString* error) {
    delete m_st;
    m_st = new Statements;
    sqlite3* h = m_db.handle();
    const bool ok =
        h && sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(h, "INSERT INTO tblorg (org_id, org_desc) VALUES (?, ?)", -1, &m_st->origin, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(h, "INSERT INTO tblmeaning (meaning_id, meaning_name) VALUES (?, ?)", -1, &m_st->meaning,
                           nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(h,
                           "INSERT INTO tblmaster (name_first, name_desc, name_sex, name_mid, name_orgid, name_select) "
                           "VALUES (?, ?, ?, ?, ?, 'N')",
                           -1, &m_st->master, nullptr) == SQLITE_OK;
    if (!ok && error)
        *error = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QStringLiteral("The database is not open.");
    // Continue the id sequences of what the tables already hold.
    if (ok) {
        m_origins.clear();
        m_meanings.clear();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT org_id, org_desc FROM tblorg", -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW)
            m_origins.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))).toLower(),
                             sqlite3_column_int64(st, 0));
        sqlite3_finalize(st);
        st = nullptr;
        sqlite3_prepare_v2(h, "SELECT meaning_id, meaning_name FROM tblmeaning", -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW)
            m_meanings.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))).toLower(),
                              sqlite3_column_int64(st, 0));
        sqlite3_finalize(st);
    }
    return ok;
}

qlonglong CatalogWriter::idOf(QHash<QString, qlonglong>& ids, const QString& text, bool origin) {
    const QString key = text.toLower();
    auto it = ids.constFind(key);
    if (it != ids.constEnd())
        return it.value();
    const qlonglong id = ids.size() + 1;
    sqlite3_stmt* st = origin ? m_st->origin : m_st->meaning;
    sqlite3_bind_int64(st, 1, id);
    bindText(st, 2, text);
    stepDone(st);
    ids.insert(key, id);
    return id;
}

bool CatalogWriter::add(const CatalogName& e) {
    const QString key = e.name.toLower() + QChar(0) + e.sex.toLower() + QChar(0) + e.origin.toLower() + QChar(0) +
                        e.meaning.toLower();
    if (m_seen.contains(key)) {
        ++m_dropped;
        return false;
    }
    m_seen.insert(key);
    m_names.insert(e.name.toLower() + QChar(0) + e.sex.toLower());
    const qlonglong org = idOf(m_origins, e.origin, true);
    const qlonglong mid = idOf(m_meanings, e.meaning, false);
    bindText(m_st->master, 1, e.name.left(1));
    bindText(m_st->master, 2, e.name);
    bindText(m_st->master, 3, e.sex);
    sqlite3_bind_int64(m_st->master, 4, mid);
    sqlite3_bind_int64(m_st->master, 5, org);
    stepDone(m_st->master);
    ++m_rows;
    return true;
}

bool CatalogWriter::commit(QString* error) {
    delete m_st;
    m_st = nullptr;
    sqlite3* h = m_db.handle();
    if (!h || sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        if (error)
            *error = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QStringLiteral("The database is not open.");
        return false;
    }
    return true;
}
