// SPDX-License-Identifier: MIT
#include "data/CatalogWriter.h"

#include "data/Database.h"

#include <algorithm>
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
const QString kNotOpen = QStringLiteral("The database is not open.");

void bindText(sqlite3_stmt* st, int i, const QString& s) {
    const QByteArray v = s.toUtf8();
    sqlite3_bind_text(st, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
}

QString columnText(sqlite3_stmt* st, int i) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
}

// The first character, a surrogate pair kept whole.
QString firstCharacter(const QString& s) {
    if (s.size() >= 2 && s.at(0).isHighSurrogate() && s.at(1).isLowSurrogate())
        return s.left(2);
    return s.left(1);
}
} // namespace

CatalogWriter::CatalogWriter(Database& db) : m_db(db) {}

CatalogWriter::~CatalogWriter() {
    rollback();
}

QString CatalogWriter::singleLine(const QString& text) {
    QString out;
    out.reserve(text.size());
    bool blank = false;
    for (const QChar c : text) {
        const bool space = c.isSpace() || c.category() == QChar::Other_Control;
        if (space) {
            blank = !out.isEmpty();
            continue;
        }
        if (blank)
            out += QLatin1Char(' ');
        blank = false;
        out += c;
    }
    return out;
}

bool CatalogWriter::load(Ids& ids, const char* sql) {
    ids = Ids();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db.handle(), sql, -1, &st, nullptr) != SQLITE_OK)
        return false;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const qlonglong id = sqlite3_column_int64(st, 0);
        ids.byText.insert(columnText(st, 1).toLower(), id);
        ids.next = std::max(ids.next, id + 1);
    }
    return sqlite3_finalize(st) == SQLITE_OK;
}

bool CatalogWriter::begin(QString* error) {
    rollback();
    m_error.clear();
    sqlite3* h = m_db.handle();
    if (!h) {
        if (error)
            *error = kNotOpen;
        return false;
    }
    m_st = new Statements;
    m_open = sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    // Identifiers continue after what the tables already hold.
    const bool ok =
        m_open &&
        sqlite3_prepare_v2(h, "INSERT INTO tblorg (org_id, org_desc) VALUES (?, ?)", -1, &m_st->origin, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(h, "INSERT INTO tblmeaning (meaning_id, meaning_name) VALUES (?, ?)", -1, &m_st->meaning,
                           nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(h,
                           "INSERT INTO tblmaster (name_first, name_desc, name_sex, name_mid, name_orgid, name_select) "
                           "VALUES (?, ?, ?, ?, ?, 'N')",
                           -1, &m_st->master, nullptr) == SQLITE_OK &&
        load(m_origins, "SELECT org_id, org_desc FROM tblorg") &&
        load(m_meanings, "SELECT meaning_id, meaning_name FROM tblmeaning");
    if (!ok) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(h));
        rollback();
    }
    return ok;
}

bool CatalogWriter::step(sqlite3_stmt* st) {
    const bool ok = sqlite3_step(st) == SQLITE_DONE;
    if (!ok && m_error.isEmpty())
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db.handle()));
    sqlite3_reset(st);
    return ok;
}

qlonglong CatalogWriter::idOf(Ids& ids, const QString& text, bool origin) {
    const QString key = text.toLower();
    auto it = ids.byText.constFind(key);
    if (it != ids.byText.constEnd())
        return it.value();
    const qlonglong id = ids.next;
    sqlite3_stmt* st = origin ? m_st->origin : m_st->meaning;
    sqlite3_bind_int64(st, 1, id);
    bindText(st, 2, text);
    if (!step(st))
        return -1;
    ++ids.next;
    ids.byText.insert(key, id);
    return id;
}

bool CatalogWriter::add(const CatalogName& entry) {
    if (!m_st || failed())
        return false;
    CatalogName e{singleLine(entry.name), singleLine(entry.sex), singleLine(entry.origin), singleLine(entry.meaning)};
    if (e.name.isEmpty())
        return false;
    if (e.origin.isEmpty())
        e.origin = QStringLiteral("Unknown");
    const QString key =
        e.name.toLower() + QChar(0) + e.sex.toLower() + QChar(0) + e.origin.toLower() + QChar(0) + e.meaning.toLower();
    if (m_seen.contains(key)) {
        ++m_dropped;
        return false;
    }
    const qlonglong org = idOf(m_origins, e.origin, true);
    const qlonglong mid = org < 0 ? -1 : idOf(m_meanings, e.meaning, false);
    if (mid < 0)
        return false;
    bindText(m_st->master, 1, firstCharacter(e.name));
    bindText(m_st->master, 2, e.name);
    bindText(m_st->master, 3, e.sex);
    sqlite3_bind_int64(m_st->master, 4, mid);
    sqlite3_bind_int64(m_st->master, 5, org);
    if (!step(m_st->master))
        return false;
    m_seen.insert(key);
    m_names.insert(e.name.toLower() + QChar(0) + e.sex.toLower());
    ++m_rows;
    return true;
}

bool CatalogWriter::commit(QString* error) {
    sqlite3* h = m_db.handle();
    if (!m_open || !h || failed()) {
        if (error)
            *error = failed() ? m_error : !h ? kNotOpen : QStringLiteral("No catalogue transaction is open.");
        rollback();
        return false;
    }
    delete m_st;
    m_st = nullptr;
    if (sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(h));
        rollback();
        return false;
    }
    m_open = false;
    return true;
}

void CatalogWriter::rollback() {
    delete m_st;
    m_st = nullptr;
    if (m_open && m_db.handle())
        sqlite3_exec(m_db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    m_open = false;
}
