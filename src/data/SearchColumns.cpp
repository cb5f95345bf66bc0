// SPDX-License-Identifier: MIT
#include "data/SearchColumns.h"

#include "data/Database.h"
#include "names/DoubleMetaphone.h"
#include "names/NameFold.h"

#include <QList>
#include <QPair>
#include <QStringDecoder>
#include <sqlcipher/sqlite3.h>

namespace {
// Fills the folded columns of three tables and the sound keys of names, working only on rows whose
// fold is still Null. Each table goes through foldTable, which collects the rows with unfolded and
// then writes each folded text back by rowid. The texts of tblmaster are gathered on the way, and
// their keys go into tblsound last, so keys are made just for names folded in the same run. The
// first failure stops the work with its text in error; no transaction is opened here.
struct Statement {
    sqlite3_stmt* st = nullptr;
    ~Statement() { sqlite3_finalize(st); }
};

// SQLITE_TRANSIENT makes SQLite take its own copy, which it needs because v is gone when this
// returns.
void bindText(sqlite3_stmt* st, int i, const QString& s) {
    const QByteArray v = s.toUtf8();
    sqlite3_bind_text(st, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
}

// The stored text whole: QString::fromUtf8 would drop a leading byte order mark.
QString columnText(sqlite3_stmt* st, int i) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8(QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i)));
}

// Copies the connection's latest error, so it must run before another call on h replaces it. The
// constant false lets callers return it directly.
bool fail(sqlite3* h, QString* error) {
    if (error)
        *error = QString::fromUtf8(sqlite3_errmsg(h));
    return false;
}

// The rows of a table whose text has no folded form yet, by rowid; read whole before any update.
bool unfolded(sqlite3* h, const char* sql, QList<QPair<qlonglong, QString>>& rows, QString* error) {
    Statement q;
    if (sqlite3_prepare_v2(h, sql, -1, &q.st, nullptr) != SQLITE_OK)
        return fail(h, error);
    int rc;
    while ((rc = sqlite3_step(q.st)) == SQLITE_ROW)
        rows.append({sqlite3_column_int64(q.st, 0), columnText(q.st, 1)});
    // The loop ends on the first code that is not a row: SQLITE_DONE means all were read, and
    // another code is an error.
    return rc == SQLITE_DONE || fail(h, error);
}

bool foldTable(sqlite3* h, const char* select, const char* update, QStringList* names, QString* error) {
    QList<QPair<qlonglong, QString>> rows;
    if (!unfolded(h, select, rows, error))
        return false;
    Statement u;
    if (sqlite3_prepare_v2(h, update, -1, &u.st, nullptr) != SQLITE_OK)
        return fail(h, error);
    for (const auto& [rowid, text] : rows) {
        bindText(u.st, 1, NameFold::Fold(text));
        sqlite3_bind_int64(u.st, 2, rowid);
        if (sqlite3_step(u.st) != SQLITE_DONE)
            return fail(h, error);
        // Without the reset SQLite would refuse the bindings for the next row.
        sqlite3_reset(u.st);
        // The text goes on unfolded, since the sound keys are made from the stored spelling.
        if (names)
            names->append(text);
    }
    return true;
}
} // namespace

bool SearchColumns::Fill(Database& db, QString* error) {
    sqlite3* h = db.handle();
    if (!h) {
        if (error)
            *error = QStringLiteral("The database is not open.");
        return false;
    }
    QStringList names;
    if (!foldTable(h, "SELECT rowid, org_desc FROM tblorg WHERE org_fold IS NULL AND org_desc IS NOT NULL",
                   "UPDATE tblorg SET org_fold = ? WHERE rowid = ?", nullptr, error) ||
        !foldTable(h,
                   "SELECT rowid, meaning_name FROM tblmeaning WHERE meaning_fold IS NULL AND meaning_name IS NOT NULL",
                   "UPDATE tblmeaning SET meaning_fold = ? WHERE rowid = ?", nullptr, error) ||
        !foldTable(h, "SELECT rowid, name_desc FROM tblmaster WHERE name_fold IS NULL AND name_desc IS NOT NULL",
                   "UPDATE tblmaster SET name_fold = ? WHERE rowid = ?", &names, error))
        return false;
    // Keys of the name as stored, so that a typed catalogue name meets its own row whatever its letters.
    Statement key;
    // A pair the table already holds is skipped and still steps to SQLITE_DONE, so a name whose
    // two keys are equal causes no failure.
    if (sqlite3_prepare_v2(h, "INSERT OR IGNORE INTO tblsound (sound_key, sound_name) VALUES (?, ?)", -1, &key.st,
                           nullptr) != SQLITE_OK)
        return fail(h, error);
    for (const QString& name : std::as_const(names)) {
        const DoubleMetaphone::Keys keys = DoubleMetaphone::keys(name);
        for (const QString& k : {keys.primary, keys.secondary}) {
            // A name without a sound (no Latin letter) sounds like no other.
            if (k.isEmpty())
                continue;
            bindText(key.st, 1, k);
            bindText(key.st, 2, name);
            if (sqlite3_step(key.st) != SQLITE_DONE)
                return fail(h, error);
            sqlite3_reset(key.st);
        }
    }
    return true;
}
