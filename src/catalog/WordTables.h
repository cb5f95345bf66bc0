// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class Database;

// The word data of the whole-name checks, read from the files the set-up fetches and written into the
// catalogue: tblwordsound from the CMU Pronouncing Dictionary (npm cmu-pronouncing-dictionary, its
// index.js), and tbllexicon from the English list of naughty-words ('offensive') and Debian's wamerican
// list ('word'). Catalogue data: a rebuilt or upgraded catalogue writes it anew.
namespace WordTables {

struct Words {
    QList<QPair<QString, QString>> sounds; // lower-case word, ARPAbet; the first pronunciation of each
    QStringList offensive;                 // lower-case
    QStringList ordinary;                  // lower-case, three to six letters
    bool empty() const { return sounds.isEmpty() && offensive.isEmpty() && ordinary.isEmpty(); }
};

// The lines '  "word": "W ER1 D",' of index.js; alternatives ("word(2)") and entries that are not a
// word of letters (with apostrophes, hyphens and dots inside) are left out. Empty with a reason when
// the text holds no dictionary.
QList<QPair<QString, QString>> ParseDictionary(const QByteArray& indexJs, QString* error);
// The JSON list of strings of en.json, lower-cased.
QStringList ParseOffensive(const QByteArray& json, QString* error);
// The lines of a word list that are ordinary words: lower-case letters only (no proper nouns, no
// possessives), three to six letters: what initials and monograms can spell.
QStringList ParseWordList(const QByteArray& text);

// Fills both tables in one transaction (they are emptied first).
bool Write(Database& db, const Words& words, QString* error);

} // namespace WordTables
