// SPDX-License-Identifier: MIT
#pragma once

#include "catalog/OriginMerger.h"
#include "data/CatalogWriter.h"

#include <QList>
#include <QString>
#include <functional>

// Turns the records of us-name-details.sqlite into catalogue rows and writes them: every record is
// read first, so that the spelling variants of an origin meet across all names before a row is written.
class CatalogImport {
public:
    // Called now and then with the records or rows done so far and their total.
    using Progress = std::function<void(int done, int total)>;

    // Reads every record of the table usNameDetails of a us-name-details.sqlite file.
    bool readDetails(const QString& path, QString* error, const Progress& progress = {});
    // One record as the data holds it: the name, "m" or "f", the nameData JSON.
    void addRecord(const QString& name, const QString& sex, const QByteArray& nameData);

    // The rows for the catalogue, in the order of the records, origins merged.
    QList<CatalogName> rows() const;
    // Writes the rows through writer in one transaction (begin, add, commit).
    bool write(CatalogWriter& writer, QString* error, const Progress& progress = {}) const;

    int records() const { return m_records; }
    // Records whose nameData was not readable JSON (their names still come in, with an empty meaning).
    int unreadable() const { return m_unreadable; }
    // Records left out because they tell no name or no gender.
    int skipped() const { return m_skipped; }

    static constexpr int kProgressStep = 10000;

private:
    QList<CatalogName> m_rows; // origins as the records spell them
    OriginMerger m_origins;
    int m_records = 0;
    int m_unreadable = 0;
    int m_skipped = 0;
};
