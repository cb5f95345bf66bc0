// SPDX-License-Identifier: MIT
#pragma once

#include "names/NameFigures.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Database;

// Fills tblfigures with the figures of every name and sex of the catalogue (NameFigures): births and rank
// in the latest year, births in the last 10 years, first and peak year, trend, the share of the spelling's
// recent births that are of this sex, syllables, letters, and the same births over its spelling group.
// Computed from tblbirths, tblbirthsyears, tblspelling and tblphoneme (when there), so it runs after the
// steps that write them, in one transaction; a rebuilt or upgraded catalogue computes it anew.
namespace FiguresTable {

// Names of one sex that are spellings of one another, as written in the catalogue.
using Groups = QList<QStringList>;

struct GroupFigure {
    qint64 latestBirths = 0;
    qint64 births10 = 0;
    std::optional<int> rank; // among the groups of its sex, none without births in the latest year
};
// The births of each name's group, keyed by the name in lower case, from the own figures of the names of one
// sex (keyed alike). A group ranks among the groups and the names in none (each a group of its own) by its
// births in the latest year, equal births sharing a rank; the same set given twice counts once. A name in
// several groups takes the one it leads, else the first that holds it.
QHash<QString, GroupFigure> GroupFigures(const Groups& groups, const QHash<QString, NameFigures::Figures>& own);

// The groups of each sex ("B", "G") as tblspelling holds them: whole groups, or each name with the spellings
// paired with it.
bool ReadGroups(Database& db, QHash<QString, Groups>* bySex, QString* error);

struct Counts {
    int rows = 0;
    int latestYear = 0;
    int withSyllables = 0;
    QHash<QString, int> trends; // by fig_trend, "" for none
    int bands[4] = {};          // by NameFigures::Band
};

bool Write(Database& db, Counts* counts, QString* error);
// The counts as the tool prints them.
QStringList Lines(const Counts& counts);

} // namespace FiguresTable
