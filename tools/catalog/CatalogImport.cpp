// SPDX-License-Identifier: MIT
#include "catalog/CatalogImport.h"

#include "catalog/NameDetails.h"
#include "catalog/SourceDatabase.h"

#include <sqlcipher/sqlite3.h>

namespace {
QString columnText(sqlite3_stmt* st, int i) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
}
} // namespace

bool CatalogImport::readDetails(const QString& path, QString* error, const Progress& progress) {
    SourceDatabase src;
    if (!src.open(path, error))
        return false;
    int total = 0;
    if (sqlite3_stmt* count = src.prepare("SELECT count(*) FROM usNameDetails", error)) {
        if (sqlite3_step(count) == SQLITE_ROW)
            total = sqlite3_column_int(count, 0);
        sqlite3_finalize(count);
    } else {
        return false;
    }
    sqlite3_stmt* st = src.prepare("SELECT name, sex, nameData FROM usNameDetails ORDER BY id", error);
    if (!st)
        return false;
    int done = 0;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const char* json = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        addRecord(columnText(st, 0), columnText(st, 1), QByteArray(json ? json : "", sqlite3_column_bytes(st, 2)));
        if (progress && ++done % kProgressStep == 0)
            progress(done, total);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        *error = src.lastError();
        return false;
    }
    if (progress && done % kProgressStep != 0)
        progress(done, total);
    return true;
}

void CatalogImport::addRecord(const QString& name, const QString& sex, const QByteArray& nameData) {
    ++m_records;
    const NameDetails d = NameDetails::parse(name, sex, nameData);
    if (!d.readable)
        ++m_unreadable;
    if (d.sex.isEmpty() || d.name.isEmpty()) {
        ++m_skipped;
        return;
    }
    for (const CatalogName& row : d.rows()) {
        m_origins.note(row.origin);
        m_rows.append(row);
    }
}

QList<CatalogName> CatalogImport::rows() const {
    QList<CatalogName> out = m_rows;
    for (CatalogName& row : out)
        row.origin = m_origins.canonical(row.origin);
    return out;
}

bool CatalogImport::write(CatalogWriter& writer, QString* error, const Progress& progress) const {
    if (!writer.begin(error))
        return false;
    const QList<CatalogName> all = rows();
    int done = 0;
    for (const CatalogName& row : all) {
        writer.add(row);
        if (writer.failed())
            break;
        if (progress && ++done % kProgressStep == 0)
            progress(done, int(all.size()));
    }
    if (!writer.commit(error))
        return false;
    if (progress && done % kProgressStep != 0)
        progress(done, int(all.size()));
    return true;
}
