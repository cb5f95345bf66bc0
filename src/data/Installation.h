// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>

class Database;

struct InstallationSettings {
    int topn = 10;
    int maxselect = 50;
    QString versionno = QStringLiteral("1.0");
    QDate versiondate = QDate::currentDate();
};

// The version of the catalogue a store holds, kept in PRAGMA user_version and written last, when the
// catalogue is complete. The first catalogues (rows as the names data gave them, SQLCipher 3's default
// settings) carry 0; 3 adds the folded texts and the sound keys that searches compare; 4 has every
// name's meaning and origin row enforced by foreign keys and checked, so that counts need no joins; 5
// keeps the counts of the browses most asked for (tblbrowsecount); 6 has its Popular page drawn for the
// program's text browser and is handed over writing ahead into a log; 7 holds the hand-checked etymologies
// of the most given names (tblreviewed), meanings that are glosses, origins that are languages.
inline constexpr int kCatalogVersion = 7;

// The database password of an installation and the key that scrambles it into the side file.
struct StoreSecrets {
    QByteArray password;
    QByteArray key;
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
// The password and key of an installation folder; std::nullopt when a side file is missing or holds none.
std::optional<StoreSecrets> ReadStoreSecrets(const QString& folder);

// A random text of length letters drawn from alphabet, from the system's random source.
QByteArray RandomText(int length, const QByteArray& alphabet);
