// SPDX-License-Identifier: MIT
#pragma once

#include "together/PartnerStore.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class Database;

// Carries the user's choices from a store of an older catalogue into a new one: the ticks, the
// shortlist (tblresult), the ranking (tbltopn), the full names (tblinitial), the Top-N and selection
// settings, the parent's own settings (tblsettings), and the last comparison with the other parent's choices (as it was
// stored). An entry is matched on name + sex + origin, the old texts first passed through the renames of the new
// catalogue; where that finds nothing and the new catalogue still has the name and sex, its first row (the name's lead
// etymology) is taken. Entries whose name and sex the new catalogue lacks are listed, never guessed: ticks, shortlist,
// ranking and the comparison's names.
class CatalogUpgrade {
public:
    // Maps an old spelling to the new catalogue's; the identity when none is given.
    using Rename = std::function<QString(const QString&)>;

    explicit CatalogUpgrade(Rename originRename = {}, Rename nameRename = {});

    // Reads every choice of the old store.
    bool readChoices(Database& old, QString* error);
    // Writes them into the new store in one transaction.
    bool carryInto(Database& fresh, QString* error);

    struct Entry {
        QString name;
        QString sex;
        QString origin;
        QString meaning;
    };
    struct Unmatched {
        QString list; // "tick", "shortlist", "ranking", "comparison"
        Entry entry;
    };

    int ticksRead() const { return int(m_ticks.size()); }
    int ticksCarried() const { return m_ticksCarried; }
    int shortlistCarried() const { return m_shortlistCarried; }
    int ranksCarried() const { return m_ranksCarried; }
    int fullNamesCarried() const { return m_fullNamesCarried; }
    int settingsCarried() const { return m_settingsCarried; }
    // Entries that met another one on the same new row (siblings merged into one row).
    int merged() const { return m_merged; }
    const QList<Unmatched>& unmatched() const { return m_unmatched; }
    // What was carried, in lines for the user, and every entry that found no row.
    QStringList summary() const;

private:
    bool readComparison(Database& old);
    bool readSettings(Database& old, QString* error);
    struct Rank {
        QString id;
        Entry entry;
    };
    Rename m_origin;
    Rename m_name;
    QList<Entry> m_ticks;
    QList<Entry> m_shortlist;
    QList<Rank> m_ranking;
    QList<QStringList> m_fullNames;
    std::optional<StoredComparison> m_comparison;
    QString m_topn;
    QString m_maxselect;
    QList<QPair<QString, QVariant>> m_settings; // tblsettings, key and value as stored
    int m_ticksCarried = 0;
    int m_shortlistCarried = 0;
    int m_ranksCarried = 0;
    int m_fullNamesCarried = 0;
    int m_merged = 0;
    int m_settingsCarried = 0;
    QList<Unmatched> m_unmatched;
};
