// SPDX-License-Identifier: MIT
#pragma once

#include "data/Sql.h"

#include <QList>
#include <QString>

class Database;

// One ranked name as the ranking grids hold it.
struct TopNRow {
    QString rank;
    QString name;
    QString origin;
    QString sex;
    QString meaning;
};

// The statements of the Top-N worksheet and the save of the ranking.
namespace TopNStore {
// The stored ranking in rank order, and the saved shortlist in name order.
Sql SelectRanking();
Sql SelectShortlist();
Sql CountRanking();
Sql CountShortlist();
Sql DeleteRanking();
Sql Exists(const QString& name, const QString& sex, const QString& origin);
Sql Insert(const TopNRow& row);

// The stored ranking as SelectRanking reads it, and the saved shortlist as SelectShortlist reads it
// (each without a rank); nothing when the store could not be read (it has told the user).
QList<TopNRow> ReadRanking(Database& db);
QList<TopNRow> ReadShortlist(Database& db);

// True when tbltopn holds the name (a failed lookup reads as not ranked).
bool CheckPreviousTopNExist(Database& db, const QString& name, const QString& sex, const QString& origin);

// Replaces tbltopn with rows in one transaction. On a failure the store's message has been shown,
// nothing is changed and the answer is false.
bool SaveRanking(Database& db, const QList<TopNRow>& rows);
} // namespace TopNStore
