// SPDX-License-Identifier: MIT
#include "data/CatalogWriter.h"

#include "data/Database.h"
#include "data/SearchColumns.h"
#include "names/NameFold.h"

#include <algorithm>
#include <sqlcipher/sqlite3.h>

// Writes catalogue names, their details and births inside one transaction. begin opens it,
// prepares the statements and loads the known origins and meanings; add, addDetail and addBirths
// then fill the rows, and commit adds the search forms and ends it. The statements held here exist
// only between begin and commit or rollback, and a null m_st makes the adding methods refuse. The
// first SQL error is kept in m_error, after which nothing more is added and commit rolls back.
struct CatalogWriter::Statements {
    sqlite3_stmt* origin = nullptr;
    sqlite3_stmt* meaning = nullptr;
    sqlite3_stmt* master = nullptr;
    sqlite3_stmt* remeaning = nullptr;
    sqlite3_stmt* unused = nullptr;
    sqlite3_stmt* detail = nullptr;
    sqlite3_stmt* births = nullptr;
    // sqlite3_finalize ignores null, so a set that begin could prepare only in part can be deleted
    // as well.
    ~Statements() {
        sqlite3_finalize(remeaning);
        sqlite3_finalize(unused);
        sqlite3_finalize(detail);
        sqlite3_finalize(births);
        sqlite3_finalize(origin);
        sqlite3_finalize(meaning);
        sqlite3_finalize(master);
    }
};

namespace {
const QString kNotOpen = QStringLiteral("The database is not open.");

void bindText(sqlite3_stmt* st, int i, const QString& s) {
    const QByteArray v = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because v is gone when this
    // function returns.
    sqlite3_bind_text(st, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
}

QString columnText(sqlite3_stmt* st, int i) {
    // SQLite's buffer lasts only until the next step or finalize; fromUtf8 copies it. A NULL
    // column gives an empty text.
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
    // Undoes what was not committed; after a successful commit there is nothing left to undo.
    rollback();
}

QString CatalogWriter::singleLine(const QString& text) {
    QString out;
    out.reserve(text.size());
    bool blank = false;
    for (const QChar c : text) {
        const bool space = c.isSpace() || c.category() == QChar::Other_Control;
        if (space) {
            // A blank is only noted here and written before the next visible character, so none
            // appears at either end: "  Anna \n Maria " becomes "Anna Maria". Control characters
            // count as blanks, so the result contains no null character, which the keys in add
            // rely on.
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
        // Keyed in lower case, as idOf looks it up, so "Light" and "light" share one id.
        ids.byText.insert(columnText(st, 1).toLower(), id);
        ids.next = std::max(ids.next, id + 1);
    }
    // sqlite3_finalize returns the error of a step that failed, so a read that broke off is not
    // taken for a complete one.
    return sqlite3_finalize(st) == SQLITE_OK;
}

bool CatalogWriter::begin(QString* error) {
    // Ends a transaction this writer still has open, since SQLite would refuse a second BEGIN.
    rollback();
    m_error.clear();
    sqlite3* h = m_db.handle();
    if (!h) {
        if (error)
            *error = kNotOpen;
        return false;
    }
    m_st = new Statements;
    // A name whose meaning or origin id has no row would be counted but never shown; the keys refuse it.
    // The pragma has no effect inside a transaction, so it comes first.
    sqlite3_exec(h, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    // Set before the statements are prepared, so that the rollback below also ends the transaction
    // when one of them fails.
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
        sqlite3_prepare_v2(h, "UPDATE tblmaster SET name_mid = ? WHERE rowid = ?", -1, &m_st->remeaning, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(h, "DELETE FROM tblmeaning WHERE meaning_id = ?", -1, &m_st->unused, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(h,
                           "INSERT OR IGNORE INTO tbldetail (detail_name, detail_sex, detail_pronunciation, "
                           "detail_notes, detail_native, detail_fold) VALUES (?, ?, ?, ?, ?, ?)",
                           -1, &m_st->detail, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(h,
                           "INSERT OR IGNORE INTO tblbirths (births_name, births_sex, births_years) VALUES (?, ?, ?)",
                           -1, &m_st->births, nullptr) == SQLITE_OK &&
        load(m_origins, "SELECT org_id, org_desc FROM tblorg") &&
        load(m_meanings, "SELECT meaning_id, meaning_name FROM tblmeaning");
    // The chain stops at its first failure, so the message belongs to that one. It has to be read
    // before rollback runs SQL of its own.
    if (!ok) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(h));
        rollback();
    }
    return ok;
}

bool CatalogWriter::step(sqlite3_stmt* st) {
    const bool ok = sqlite3_step(st) == SQLITE_DONE;
    // Only the first error is kept, as later ones tend to follow from it. It is read before the
    // reset, which makes the statement ready for its next values.
    if (!ok && m_error.isEmpty())
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db.handle()));
    sqlite3_reset(st);
    return ok;
}

// Returns the id of a text, adding its row if it is new, or -1 if that fails. Spellings that
// differ only in case get the id of the first.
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
    // The counter and the map change only after the row is in, so they do not name an id the table
    // lacks.
    ++ids.next;
    ids.byText.insert(key, id);
    // Remembered so that mergeInto deletes only meanings made here, not ones that were in the
    // table before.
    if (!origin)
        m_createdMeanings.insert(id);
    return id;
}

// True only when a new row went in. False also covers an empty name, a merged or repeated entry
// and an error, so a caller must ask failed() to tell an error apart.
bool CatalogWriter::add(const CatalogName& entry) {
    if (!m_st || failed())
        return false;
    CatalogName e{singleLine(entry.name), singleLine(entry.sex), singleLine(entry.origin), singleLine(entry.meaning)};
    if (e.name.isEmpty())
        return false;
    if (e.origin.isEmpty())
        e.origin = QStringLiteral("Unknown");
    // singleLine leaves no null character in the parts, so the separator keeps them apart: name
    // "ab" with sex "c" cannot collide with "a" and "bc".
    const QString key = e.name.toLower() + QChar(0) + e.sex.toLower() + QChar(0) + e.origin.toLower();
    if (const auto it = m_seen.find(key); it != m_seen.end())
        return mergeInto(*it, e.meaning);
    // The origin and meaning rows must exist before the name that refers to them. If the origin
    // fails, the meaning is not tried, and mid is -1 for either failure.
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
    // The rowid must be taken before any other insert on this connection, which would replace it.
    m_seen.insert(key, {sqlite3_last_insert_rowid(m_db.handle()), mid, e.meaning});
    ++m_meaningUses[mid];
    m_names.insert(e.name.toLower() + QChar(0) + e.sex.toLower());
    ++m_rows;
    return true;
}

// One row per name, sex and origin: a sibling's meaning joins the row's own, in order, without repeats.
bool CatalogWriter::mergeInto(Row& row, const QString& meaning) {
    // Splitting an empty text would give one empty part, and the joined meaning would then start
    // with "; ".
    QStringList parts = row.text.isEmpty() ? QStringList() : row.text.split(QStringLiteral("; "));
    bool added = false;
    for (const QString& p : meaning.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
        bool seen = false;
        for (const QString& q : parts)
            seen = seen || q.compare(p, Qt::CaseInsensitive) == 0;
        if (!seen) {
            parts << p;
            added = true;
        }
    }
    // Also the way out for an entry with an empty meaning, which has no parts to add.
    if (!added) {
        ++m_dropped;
        return false;
    }
    // "light; torch" merged with "Torch; bright" gives "light; torch; bright": the repeat is found
    // without regard to case, and the new part goes to the end.
    const QString text = parts.join(QStringLiteral("; "));
    const qlonglong mid = idOf(m_meanings, text, false);
    if (mid < 0)
        return false;
    // The name is moved to its new meaning before the old one is deleted, because the foreign keys
    // refuse to drop a meaning still in use.
    sqlite3_bind_int64(m_st->remeaning, 1, mid);
    sqlite3_bind_int64(m_st->remeaning, 2, row.rowid);
    if (!step(m_st->remeaning))
        return false;
    // A meaning this writer made for the row alone goes with it, so that every meaning row is used.
    if (const auto it = m_meaningUses.find(row.meaning);
        it != m_meaningUses.end() && --*it == 0 && m_createdMeanings.contains(row.meaning)) {
        m_meaningUses.erase(it);
        sqlite3_bind_int64(m_st->unused, 1, row.meaning);
        if (!step(m_st->unused))
            return false;
        // Without this, a later entry with the same text would be given the id of the deleted row.
        m_meanings.byText.remove(row.text.toLower());
    }
    ++m_meaningUses[mid];
    row.meaning = mid;
    row.text = text;
    ++m_merged;
    // False although the merge succeeded, since add reports new rows only; m_merged counts these.
    return false;
}

bool CatalogWriter::addDetail(const CatalogDetail& detail) {
    if (!m_st || failed())
        return false;
    const QString name = singleLine(detail.name);
    if (name.isEmpty())
        return false;
    bindText(m_st->detail, 1, name);
    bindText(m_st->detail, 2, singleLine(detail.sex));
    bindText(m_st->detail, 3, singleLine(detail.pronunciation));
    bindText(m_st->detail, 4, singleLine(detail.notes));
    bindText(m_st->detail, 5, singleLine(detail.nativeSpelling));
    bindText(m_st->detail, 6, NameFold::Fold(name));
    if (!step(m_st->detail))
        return false;
    // An ignored insert also ends in SQLITE_DONE, so only the change count shows whether the row
    // is new. The first detail stored for a key stays.
    const bool added = sqlite3_changes(m_db.handle()) > 0;
    m_details += added;
    return added;
}

bool CatalogWriter::addBirths(const QString& name, const QString& sex, const QByteArray& years) {
    if (!m_st || failed())
        return false;
    // Cleaned as add cleans its names, so that both tables hold the same spelling.
    bindText(m_st->births, 1, singleLine(name));
    bindText(m_st->births, 2, singleLine(sex));
    sqlite3_bind_blob(m_st->births, 3, years.constData(), int(years.size()), SQLITE_TRANSIENT);
    if (!step(m_st->births))
        return false;
    const bool added = sqlite3_changes(m_db.handle()) > 0;
    m_births += added;
    return added;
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
    // The search forms of every new row go in with the rows.
    QString fillError;
    // Runs before COMMIT in the same transaction, so a failure here takes the new names back too.
    // This overload passes no spoken or reviewed forms, so names are said from the data's
    // pronunciation alone.
    if (!SearchColumns::Fill(m_db, &fillError)) {
        if (error)
            *error = fillError;
        rollback();
        return false;
    }
    if (sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(h));
        // m_open is still true here, so this does issue the ROLLBACK.
        rollback();
        return false;
    }
    m_open = false;
    return true;
}

// Can be called in any state and more than once. m_open limits the ROLLBACK to a transaction this
// writer began, so one opened elsewhere on the connection is left alone, even when begin failed
// because of it.
void CatalogWriter::rollback() {
    delete m_st;
    m_st = nullptr;
    if (m_open && m_db.handle())
        sqlite3_exec(m_db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    m_open = false;
}
