// SPDX-License-Identifier: MIT
#pragma once

#include "data/Installation.h"

#include <QByteArray>
#include <QDate>
#include <QString>

class Database;

// The settings row of a new store.
struct InstallationSettings {
    int topn = 10;
    int maxselect = 50;
    QString versionno = QStringLiteral("1.0");
    QDate versiondate = QDate::currentDate();
};

// A new random password and key; the password's characters never scramble into a line end.
StoreSecrets NewStoreSecrets();

// Makes the store of an installation folder: a new Tovin.db with the schema and the settings row,
// encrypted with a random password, the scrambled password in tovin.dll and the key in tovin.key,
// all readable by the owner only. Refuses a folder that already holds a database. On success db
// is left open on the new file, ready for the catalogue.
bool CreateInstallation(Database& db, const QString& folder, const InstallationSettings& settings, QString* error);
// The same with a given password and key, so that a rebuilt store opens with the side files it replaces.
bool CreateInstallation(Database& db, const QString& folder, const InstallationSettings& settings,
                        const StoreSecrets& secrets, QString* error);

// A random text of length letters drawn from alphabet, from the system's random source.
QByteArray RandomText(int length, const QByteArray& alphabet);
