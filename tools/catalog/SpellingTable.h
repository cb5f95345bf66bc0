// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Database;

// Fills tblspelling with the spelling groups of the catalogue and tblbirthsyears with the years the
// births run between. Two names of one sex are spellings of one another when they are said alike
// (their Pronunciation::SpellingKey agree, from tblphoneme) or fold alike (Zoe and Zoë). Catalogue
// data: computed from the rows, forms and births already written, in one transaction; a rebuilt or
// upgraded catalogue computes it anew.
namespace SpellingTable {
struct Group {
    QString sex;
    QStringList names; // most given since 2000 first
    qlonglong births = 0;
};
struct Figures {
    int names = 0;           // names and sexes of the catalogue
    int namesWithBirths = 0; // of them, with births in some year
    int groups = 0;          // groups of two names or more
    int namesInGroups = 0;   // names and sexes with at least one other spelling
    int firstYear = 0;
    int lastYear = 0;
    QList<Group> largest; // the groups with the most names, most first
};

inline constexpr int kLargestShown = 10;

bool Write(Database& db, Figures* figures, QString* error);
// The figures as the tool prints them.
QStringList Lines(const Figures& figures);
} // namespace SpellingTable
