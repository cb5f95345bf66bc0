// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class Database;

// The nicknames of given names (data/nicknames, carltonnorthern/nicknames under the Apache License 2.0)
// with the hand-made resolution of data/nicknames-resolved.tsv applied: the data lists some pairs both ways
// round (tony and anthony each as the other's nickname) and a few the wrong way round, so every such pair
// is settled there as full name and nickname, as two forms of one name ("related"), or as no pair at all.
// The texts are kept in lower case, as the data writes them.
namespace NicknameTable {
struct Resolution {
    QList<QPair<QString, QString>> nicknames; // full name, nickname: never both ways round
    QList<QPair<QString, QString>> related;   // forms of one name, neither short for the other
    int dropped = 0;                          // pairs of the data that are no pair of names
    QString error;                            // why the data or its resolution is refused
    bool ok() const { return error.isEmpty(); }
};

// The data (name1,relationship,name2 lines) with its resolution (full, short, kind, reason; kind "short",
// "related" or "unrelated"). Refused: a pair listed both ways round that the resolution does not settle,
// and a line of the resolution that settles no pair of the data (a typing slip).
Resolution Resolve(const QByteArray& csv, const QByteArray& resolvedTsv);
// The data and its resolution built into the tool.
Resolution Shipped();

// Fills tblnickname, each name written as the catalogue writes it (its first spelling that folds alike),
// else with capitals after every non-letter ("k.c." gives "K.C.").
bool Write(Database& db, const Resolution& nicknames, QString* error);
QString Capitalised(const QString& name);
} // namespace NicknameTable
