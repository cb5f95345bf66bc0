// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Small stand-ins for the two files of the names data package, written with the same tables.
struct DetailsRecord {
    QString name; // as the data spells it, "anna"
    QString sex;  // "m" or "f"
    QByteArray nameData;
};

struct BirthsRecord {
    QString name;
    QString sex; // "M" or "F"
    int births;
    int rank;
    int year;
};

bool WriteDetailsFile(const QString& path, const QList<DetailsRecord>& records);
bool WriteBirthsFile(const QString& path, const QList<BirthsRecord>& records);

// Names that show every shape and fault the import deals with; FixtureRows() is what the store holds
// of them, as "name|sex|origin|meaning" lines in the order of the records.
QList<DetailsRecord> FixtureDetails();
QStringList FixtureRows();
// Births of 2014, 2019 and 2024: climbers, fallers, a name that stayed, a new one.
QList<BirthsRecord> FixtureBirths();
