// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class Database;

// Fills tblspelling with the other spellings of every name and sex of the catalogue (SpellingGroups,
// among the names of one sex) and tblbirthsyears with the years the births run between. Catalogue
// data: it is computed from the rows and births already written, in one transaction, and a rebuilt
// or upgraded catalogue computes it anew.
namespace SpellingTable {
struct Group {
    QString name;
    QString sex;
    QStringList others;
};
struct Figures {
    int names = 0;           // names and sexes of the catalogue
    int namesWithBirths = 0; // of them, with births in some year
    int pairs = 0;           // pairs of spellings, each counted once
    int namesInGroups = 0;   // names and sexes with at least one other spelling
    int firstYear = 0;
    int lastYear = 0;
    QList<Group> largest; // the names with the most other spellings, most first
};

bool Write(Database& db, Figures* figures, QString* error);
// The figures as the tool prints them.
QStringList Lines(const Figures& figures);

inline constexpr int kLargestShown = 5;
} // namespace SpellingTable
