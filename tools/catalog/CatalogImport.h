// SPDX-License-Identifier: MIT
#pragma once

#include "catalog/CatalogWriter.h"
#include "catalog/NameDetails.h"
#include "catalog/OriginMerger.h"
#include "names/ReviewedEtymology.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <functional>

// Turns the records of us-name-details.sqlite into catalogue rows and writes them: every record is
// read first, so that the spelling variants of an origin, and the names that a spelled-out sound or a
// list of names refers to, meet across all names before a row is written.
class CatalogImport {
public:
    // Called now and then with the records or rows done so far and their total.
    using Progress = std::function<void(int done, int total)>;

    // Reads every record of the table usNameDetails of a us-name-details.sqlite file.
    bool readDetails(const QString& path, QString* error, const Progress& progress = {});
    // One record as the data holds it: the name, "m" or "f", the nameData JSON.
    void addRecord(const QString& name, const QString& sex, const QByteArray& nameData);
    // Reads the births of every name, sex and year of a us-name-data.sqlite file (optional).
    bool readBirths(const QString& path, QString* error, const Progress& progress = {});
    // Both, the births on another thread while the records are read; the births' progress is told once the
    // records are in, so that the lines come in the same order as read one after the other.
    bool readDetailsAndBirths(const QString& detailsPath, const QString& birthsPath, QString* error,
                              const Progress& detailsProgress = {}, const Progress& birthsProgress = {});

    // The hand-checked etymologies, applied over the rules' rows: each one's row comes first for its name and sex.
    void setReviewed(const QList<ReviewedEtymology>& reviewed);
    const QList<ReviewedEtymology>& reviewed() const { return m_reviewed; }

    // The rows for the catalogue, in the order of the records, every cleaning rule applied.
    QList<CatalogName> rows() const;
    // The details of each name and sex of the rows.
    QList<CatalogDetail> details() const;
    // Writes rows, details and births through writer in one transaction (begin, add, commit).
    bool write(CatalogWriter& writer, QString* error, const Progress& progress = {}) const;

    int records() const { return m_records; }
    // Records whose nameData was not readable JSON (their names still come in, with an empty meaning).
    int unreadable() const { return m_unreadable; }
    // Records left out because they tell no name or no gender.
    int skipped() const { return m_skipped; }

    // How many entries each rule changed, in the order the rules run ("meanings: native spelling").
    QList<QPair<QString, int>> ruleCounts() const;
    // Origin labels that no rule recognises, with the rows that use them, most used first.
    QList<QPair<QString, int>> unrecognisedOrigins() const;
    // The births of the latest year: rank order, per sex ("B", "G"), names as the data spells them.
    QStringList topNames(const QString& sex, int count) const;
    int latestYear() const { return m_latestYear; }
    // How the names and sexes of the rows find their births (BirthsMatch): under their own spelling, their
    // folded or their joined one; the names without any, in name order.
    struct BirthsCoverage {
        int names = 0;
        int own = 0;
        int folded = 0;
        int joined = 0;
        QStringList without; // "Name (B)"
    };
    BirthsCoverage birthsCoverage() const;
    qsizetype birthsRows() const { return m_births.size(); }

    static constexpr int kProgressStep = 10000;
    // How many of a sex's most given names of the latest year keep that sex whatever the other's births.
    static constexpr int kLatestTopNames = 1000;

private:
    struct Built;
    const Built& built() const;

    // readBirths without forgetting the built rows: it touches the births alone.
    bool loadBirths(const QString& path, QString* error, const Progress& progress);
    QList<NameDetails> m_details;
    QList<ReviewedEtymology> m_reviewed;
    QHash<QString, QByteArray> m_births;                // "name\0sex" -> BirthsBlob
    QList<QPair<QString, QString>> m_birthsKeys;        // in the order first read: name, sex
    QMap<int, QStringList> m_latestBoys, m_latestGirls; // rank -> names of the latest year
    int m_latestYear = 0;
    int m_records = 0;
    int m_unreadable = 0;
    int m_skipped = 0;
    mutable std::shared_ptr<Built> m_built;
};
