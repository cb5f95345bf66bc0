// SPDX-License-Identifier: MIT
#pragma once

#include <QDate>
#include <QString>

class Database;

struct InstallationSettings {
    int topn = 10;
    int maxselect = 50;
    QString versionno = QStringLiteral("1.0");
    QDate versiondate = QDate::currentDate();
};

// Makes the store of an installation folder: a new Tovin.db with the schema and the settings row,
// encrypted with a random password, the scrambled password in tovin.dll and the key in tovin.key,
// all readable by the owner only. Refuses a folder that already holds a database. On success db
// is left open on the new file, ready for the catalogue.
bool CreateInstallation(Database& db, const QString& folder, const InstallationSettings& settings, QString* error);

// A random text of length letters drawn from alphabet, from the system's random source.
QByteArray RandomText(int length, const QByteArray& alphabet);
