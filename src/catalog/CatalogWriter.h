// SPDX-License-Identifier: MIT
#pragma once

#include "catalog/SearchColumns.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <memory>
#include <vector>

class Database;
class DeferredIndexes;
class Statement;

struct CatalogName {
    QString name;    // as shown, "Anna"
    QString sex;     // "B" or "G"
    QString origin;  // the origin text
    QString meaning; // the meaning text, may be empty
};

// What the name card shows of a name and sex beside its catalogue rows.
struct CatalogDetail {
    QString name;
    QString sex;
    QString pronunciation;  // as the data gives it, "/əˈneɪə/"
    QString notes;          // the data's notes, on one line
    QString nativeSpelling; // the name in its own script, "ناجح"; may be empty
};

// Writes names into the catalogue tables of an open store, inside one transaction: each origin and
// meaning text once, one tblmaster row per name, sex and origin (compared without case), not
// selected. A second entry of the same name, sex and origin adds its meaning to the row's meaning
// ("leader; prince"), unless the meaning is already there. Texts are stored on one line (the grids
// take tab-separated lines) and an origin is never empty. A failed insert makes commit roll
// everything back.
class CatalogWriter {
public:
    explicit CatalogWriter(Database& db);
    ~CatalogWriter(); // rolls back what was not committed
    CatalogWriter(const CatalogWriter&) = delete;
    CatalogWriter& operator=(const CatalogWriter&) = delete;

    bool begin(QString* error);
    // Answers false for an entry without a name, an entry merged into an earlier row, or a failed insert.
    bool add(const CatalogName& entry);
    // The details of a name and sex, stored with the folded spelling (NameFold) for search; the first
    // details of a name and sex are kept.
    bool addDetail(const CatalogDetail& detail);
    // The details of many names: their notes are deflated (StoredNotes) against a dictionary drawn from
    // these notes, which is stored once, on the first call; answers how many were added.
    int addDetails(const QList<CatalogDetail>& details);
    // Starts deflating the notes of details on other threads, so that a later addDetails of the same list
    // finds them packed; the names can be added meanwhile.
    void packDetails(const QList<CatalogDetail>& details);
    // The births and ranks of a name and sex by year, in the form of BirthsBlob. source, when given, is the
    // data's spelling they are recorded under, for a catalogue spelling the data holds under another.
    bool addBirths(const QString& name, const QString& sex, const QByteArray& years, const QString& source = {});
    // Fills the search columns of the new rows (SearchColumns) and commits; after a failed add it rolls
    // back instead and answers false with the store's error.
    bool commit(QString* error);
    // espeak-ng's readings of the names whose data pronunciation is a respelling (SearchColumns).
    void setSpokenForms(SearchColumns::SpokenForms forms) { m_spoken = std::move(forms); }
    // The hand-checked forms of common names, before the data's (SearchColumns).
    void setReviewedForms(SearchColumns::ReviewedForms forms) { m_reviewedForms = std::move(forms); }
    // Commit leaves the popular order (PopularOrder) to the caller, which numbers it once the figures it
    // follows are in: numbered at commit as well, every row would be written twice.
    void leavePopularOrder(bool leave) { m_leavePopularOrder = leave; }
    void rollback();

    int rows() const { return m_rows; }
    int dropped() const { return m_dropped; } // entries whose meaning the row already held
    int merged() const { return m_merged; }   // entries whose meaning was added to an earlier row
    int details() const { return m_details; }
    int births() const { return m_births; }
    int copiedBirths() const { return m_copiedBirths; } // births rows of a catalogue spelling (source given)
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
    // Runs one of the writer's statements with values; its error is kept for commit.
    bool step(Statement& st, const QVariantList& values);
    struct Row {
        qlonglong rowid = 0;
        qlonglong meaning = 0;
        QString text;
    };
    bool mergeInto(Row& row, const QString& meaning);

    Database& m_db;
    struct Statements;
    Statements* m_st = nullptr;
    bool m_open = false;
    Ids m_origins;
    Ids m_meanings;
    QHash<QString, Row> m_seen; // by name, sex and origin, folded to lower case
    QSet<qlonglong> m_createdMeanings;
    QHash<qlonglong, int> m_meaningUses; // meanings written by this writer, by the rows that use them
    QSet<QString> m_names;
    QString m_error;
    QString m_loadError; // why begin could not read the identifiers already there
    int m_rows = 0;
    int m_dropped = 0;
    int m_merged = 0;
    int m_details = 0;
    int m_births = 0;
    SearchColumns::SpokenForms m_spoken;
    SearchColumns::ReviewedForms m_reviewedForms;
    int m_copiedBirths = 0;
    QByteArray m_notesDictionary;
    bool m_dictionaryStored = false;
    bool storeDetail(const CatalogDetail& detail, const QVariant& notes);
    struct Packing;
    std::unique_ptr<Packing> m_packing;
    std::vector<std::unique_ptr<DeferredIndexes>> m_deferred;
    bool m_leavePopularOrder = false;
};
