// SPDX-License-Identifier: MIT
#include "catalog/DeferredIndexes.h"

#include "data/Database.h"
#include "data/Statement.h"

#include <algorithm>

// Construction only notes the table and columns; drop does the work. What drop removes is kept in
// m_dropped as the statements that made it, which restore runs and empties and forget throws away.
DeferredIndexes::DeferredIndexes(Database& db, const char* table, const QStringList& columns)
    : m_db(db), m_table(table), m_columns(columns) {}

// Covers a caller that returns early, as PopularOrder::Write does on a failed update. After
// restore or forget the list is empty and this does nothing.
DeferredIndexes::~DeferredIndexes() {
    restore(nullptr);
}

bool DeferredIndexes::drop(QString* error) {
    QList<QPair<QString, QByteArray>> plain;
    {
        // SQLite keeps no statement text for the indexes it makes itself for PRIMARY KEY and
        // UNIQUE constraints, and those cannot be dropped.
        Statement q(m_db, "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS "
                          "NOT NULL ORDER BY rowid");
        q.bind({QString::fromUtf8(m_table)});
        while (q.next()) {
            const QString sql = q.text(1);
            // "CREATE UNIQUE INDEX" does not start so and is passed over; simplified evens out
            // line ends and runs of blanks first.
            if (!sql.simplified().startsWith(QLatin1String("CREATE INDEX"), Qt::CaseInsensitive))
                continue;
            plain.append({q.text(0), sql.toUtf8()});
        }
        if (q.failed()) {
            if (error)
                *error = q.error();
            return false;
        }
    }
    // An index that leads with a foreign key stays: the store looks up the rows that point at a parent
    // through it whenever a parent row goes.
    QStringList keys;
    {
        Statement fk(m_db, QByteArray("PRAGMA foreign_key_list(\"") + m_table + "\")");
        while (fk.next())
            keys << fk.text(3);
    }
    for (const auto& [name, sql] : std::as_const(plain)) {
        QStringList columns;
        {
            Statement info(m_db, QByteArray("PRAGMA index_info(\"") + name.toUtf8() + "\")");
            while (info.next())
                columns << info.text(2);
        }
        if (columns.isEmpty() || keys.contains(columns.first(), Qt::CaseInsensitive))
            continue;
        // One shared column anywhere in the index is enough, not just the leading one. With
        // PopularOrder's list idx_master_popular goes, while idx_master_sort, over name_fold,
        // name_desc and name_sex, stays.
        if (!m_columns.isEmpty() && std::none_of(columns.begin(), columns.end(), [&](const QString& c) {
                return m_columns.contains(c, Qt::CaseInsensitive);
            }))
            continue;
        if (!m_db.runScript(QByteArray("DROP INDEX \"") + name.toUtf8() + '"', error))
            return false;
        // Recorded only once the drop has succeeded, so that after a failure further on restore
        // remakes just the ones that are gone.
        m_dropped.append({name, sql});
    }
    return true;
}

void DeferredIndexes::forget() {
    m_dropped.clear();
}

bool DeferredIndexes::restore(QString* error) {
    while (!m_dropped.isEmpty()) {
        const QByteArray sql = m_dropped.takeFirst().second;
        if (!m_db.runScript(sql, error)) {
            // The rest is given up too, so the destructor does not try again; the caller's
            // rollback is then what brings the indexes back.
            m_dropped.clear();
            return false;
        }
    }
    return true;
}
