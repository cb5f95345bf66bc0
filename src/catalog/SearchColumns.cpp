// SPDX-License-Identifier: MIT
#include "catalog/SearchColumns.h"

#include "data/Database.h"
#include "data/Statement.h"
#include "names/DoubleMetaphone.h"
#include "names/NameFold.h"

#include <QList>
#include <QPair>

namespace {
bool fail(const Statement& st, QString* error) {
    if (error)
        *error = st.error();
    return false;
}

// The rows of a table whose text has no folded form yet, by rowid; read whole before any update.
bool unfolded(Database& db, const char* sql, QList<QPair<qlonglong, QString>>& rows, QString* error) {
    Statement q(db, sql);
    while (q.next())
        rows.append({q.integer(0), q.text(1)});
    return !q.failed() || fail(q, error);
}

bool foldTable(Database& db, const char* select, const char* update, QStringList* names, QString* error) {
    QList<QPair<qlonglong, QString>> rows;
    if (!unfolded(db, select, rows, error))
        return false;
    Statement u(db, update);
    for (const auto& [rowid, text] : rows) {
        if (!u.exec({NameFold::Fold(text), rowid}))
            return fail(u, error);
        if (names)
            names->append(text);
    }
    return !u.failed() || fail(u, error);
}
} // namespace

bool SearchColumns::Fill(Database& db, QString* error) {
    if (!db.isOpen()) {
        if (error)
            *error = QStringLiteral("The database is not open.");
        return false;
    }
    QStringList names;
    if (!foldTable(db, "SELECT rowid, org_desc FROM tblorg WHERE org_fold IS NULL AND org_desc IS NOT NULL",
                   "UPDATE tblorg SET org_fold = ? WHERE rowid = ?", nullptr, error) ||
        !foldTable(db,
                   "SELECT rowid, meaning_name FROM tblmeaning WHERE meaning_fold IS NULL AND meaning_name IS NOT NULL",
                   "UPDATE tblmeaning SET meaning_fold = ? WHERE rowid = ?", nullptr, error) ||
        !foldTable(db, "SELECT rowid, name_desc FROM tblmaster WHERE name_fold IS NULL AND name_desc IS NOT NULL",
                   "UPDATE tblmaster SET name_fold = ? WHERE rowid = ?", &names, error))
        return false;
    // Keys of the name as stored, so that a typed catalogue name meets its own row whatever its letters.
    Statement key(db, "INSERT OR IGNORE INTO tblsound (sound_key, sound_name) VALUES (?, ?)");
    if (!key.isValid())
        return fail(key, error);
    for (const QString& name : std::as_const(names)) {
        const DoubleMetaphone::Keys keys = DoubleMetaphone::keys(name);
        for (const QString& k : {keys.primary, keys.secondary}) {
            // A name without a sound (no Latin letter) sounds like no other.
            if (k.isEmpty())
                continue;
            if (!key.exec({k, name}))
                return fail(key, error);
        }
    }
    return true;
}
