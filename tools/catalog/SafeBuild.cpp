// SPDX-License-Identifier: MIT
#include "catalog/SafeBuild.h"

#include "data/Database.h"
#include "data/PasswordFile.h"
#include "data/Statement.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
const QString kStagingPrefix = QStringLiteral(".quillory-build-");

QString dbName() {
    return QString::fromLatin1(kDatabaseFileName);
}

// Flushes a file or folder to the disk, so that a rename after it never exposes a file whose data is
// still only in memory.
bool syncPath(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool renameOver(const QString& from, const QString& to, QString* error) {
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        *error = QStringLiteral("cannot move %1 to %2: %3").arg(from, to, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}

// A name beside the store that no other file has: Tovin.db.backup-20250101-120000.
QString datedName(const QDir& folder, const QString& kind) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = dbName() + QLatin1Char('.') + kind + QLatin1Char('-') + stamp;
    for (int n = 2; QFileInfo::exists(folder.filePath(name)); ++n)
        name = dbName() + QLatin1Char('.') + kind + QLatin1Char('-') + stamp + QLatin1Char('-') + QString::number(n);
    return folder.filePath(name);
}

// The first column of the first row as text; std::nullopt when there is no row.
std::optional<QString> value(Database& db, const char* sql) {
    Statement st(db, sql);
    if (st.next())
        return st.text(0);
    return std::nullopt;
}
} // namespace

SafeBuild::SafeBuild(QString folder, Checkpoint checkpoint)
    : m_folder(QDir(folder).absolutePath()), m_checkpoint(std::move(checkpoint)) {}

SafeBuild::~SafeBuild() {
    if (!m_staging.isEmpty())
        QDir(m_staging).removeRecursively();
}

void SafeBuild::RemoveLeftovers(const QString& folder) {
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList({kStagingPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        QDir(dir.filePath(name)).removeRecursively();
}

void SafeBuild::step(const char* point) const {
    if (m_checkpoint)
        m_checkpoint(point);
}

bool SafeBuild::begin(Database& db, const InstallationSettings& settings, const StoreSecrets& secrets, QString* error) {
    const QDir dir(m_folder);
    m_staging = dir.filePath(kStagingPrefix + QString::number(QCoreApplication::applicationPid()));
    QDir(m_staging).removeRecursively();
    if (!QDir().mkpath(m_staging) ||
        !QFile::setPermissions(m_staging, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        *error = QStringLiteral("cannot create the folder %1").arg(m_staging);
        return false;
    }
    if (!CreateInstallation(db, m_staging, settings, secrets, error))
        return false;
    step("created");
    return true;
}

bool SafeBuild::finish(Database& db, qlonglong expectedNames, QString* error) {
    const QByteArray version = "PRAGMA user_version = " + QByteArray::number(kCatalogVersion);
    // The store goes to the program already writing ahead into a log, so that its first start does not
    // switch the journal (an exclusive lock and a sync of the store) before the first window.
    if (!db.isOpen()) {
        *error = QStringLiteral("the store is closed");
        return false;
    }
    if (!db.runScript(version, error) || !db.runScript("PRAGMA journal_mode = WAL", error))
        return false;
    db.CloseDatabase();

    // Read back as the program will: through the side files, from the closed file.
    const std::optional<StoreSecrets> secrets = ReadStoreSecrets(m_staging);
    const QString path = QDir(m_staging).filePath(dbName());
    if (!secrets || !db.openFile(path, secrets->password, false, error)) {
        if (!secrets)
            *error = QStringLiteral("the new side files do not hold the password");
        return false;
    }
    const QString integrity = value(db, "PRAGMA integrity_check").value_or(QStringLiteral("no answer"));
    const qlonglong names = value(db, "SELECT count(*) FROM tblmaster").value_or(QString()).toLongLong();
    const qlonglong settings = value(db, "SELECT count(*) FROM tblsetup").value_or(QString()).toLongLong();
    const int stored = value(db, "PRAGMA user_version").value_or(QString()).toInt();
    // The program counts names without joining their meanings and origins: each must have its row.
    const qlonglong orphans = value(db, "SELECT count(*) FROM tblmaster WHERE NOT EXISTS (SELECT 1 FROM tblmeaning "
                                        "WHERE meaning_id = name_mid) OR NOT EXISTS (SELECT 1 FROM tblorg WHERE "
                                        "org_id = name_orgid)")
                                  .value_or(QStringLiteral("-1"))
                                  .toLongLong();
    db.CloseDatabase();
    if (integrity != QLatin1String("ok"))
        *error = QStringLiteral("the new store fails its integrity check: %1").arg(integrity);
    else if (names != expectedNames || names == 0)
        *error = QStringLiteral("the new store holds %1 names instead of %2").arg(names).arg(expectedNames);
    else if (orphans != 0)
        *error = orphans < 0
                     ? QStringLiteral("the new store's names cannot be checked against their meanings and "
                                      "origins")
                     : QStringLiteral("the new store holds %1 names without their meaning or origin").arg(orphans);
    else if (settings != 1)
        *error = QStringLiteral("the new store holds %1 settings rows").arg(settings);
    else if (stored != kCatalogVersion)
        *error = QStringLiteral("the new store carries catalogue version %1").arg(stored);
    else if (QFileInfo::exists(path + QStringLiteral("-journal")) || QFileInfo::exists(path + QStringLiteral("-wal")))
        *error = QStringLiteral("the new store left a journal behind");
    else if (!syncPath(path) || !syncPath(QDir(m_staging).filePath(QString::fromLatin1(kPasswordFileName))) ||
             !syncPath(QDir(m_staging).filePath(QString::fromLatin1(kKeyFileName))))
        *error = QStringLiteral("cannot write the new store to the disk");
    else {
        step("checked");
        return true;
    }
    return false;
}

bool SafeBuild::placeFirst(QString* error) {
    const QDir from(m_staging);
    const QDir to(m_folder);
    if (QFileInfo::exists(to.filePath(dbName()))) {
        *error = QStringLiteral("%1 already holds a database").arg(m_folder);
        return false;
    }
    // Side files without a store are the left-overs of a build that stopped: the next build replaces them.
    for (const char* side : {kKeyFileName, kPasswordFileName})
        if (!renameOver(from.filePath(QString::fromLatin1(side)), to.filePath(QString::fromLatin1(side)), error))
            return false;
    syncPath(m_folder);
    step("side-files");
    if (!renameOver(from.filePath(dbName()), to.filePath(dbName()), error))
        return false;
    syncPath(m_folder);
    step("swapped");
    QDir(m_staging).removeRecursively();
    m_staging.clear();
    return true;
}

bool SafeBuild::swapIn(QString* backupPath, QString* error) {
    const QDir to(m_folder);
    const QString live = to.filePath(dbName());
    // A journal or a write-ahead log beside the old store would be played back into the new one. Opening
    // the old store plays its log back and closing it removes the log, so one left here is unfinished.
    for (const QString& scratch : {QStringLiteral("-journal"), QStringLiteral("-wal")}) {
        if (QFileInfo::exists(live + scratch)) {
            *error = QStringLiteral("%1 has an unfinished journal (%2%3); start Quillory once, close it, and run "
                                    "again")
                         .arg(live, dbName(), scratch);
            return false;
        }
    }
    *backupPath = datedName(to, QStringLiteral("backup"));
    // A second name for the old file: the rename below then leaves it there, whole.
    if (::link(QFile::encodeName(live).constData(), QFile::encodeName(*backupPath).constData()) != 0 &&
        !QFile::copy(live, *backupPath)) {
        *error = QStringLiteral("cannot keep the old store as %1").arg(*backupPath);
        return false;
    }
    QFile::setPermissions(*backupPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    syncPath(m_folder);
    step("backup");
    if (!renameOver(QDir(m_staging).filePath(dbName()), live, error))
        return false;
    syncPath(m_folder);
    step("swapped");
    QDir(m_staging).removeRecursively();
    m_staging.clear();
    return true;
}

bool SafeBuild::setAside(const QString& kind, QString* kept, QString* error) {
    const QDir dir(m_folder);
    *kept = datedName(dir, kind);
    for (const char* side : {kPasswordFileName, kKeyFileName}) {
        const QString path = dir.filePath(QString::fromLatin1(side));
        const QString copy = *kept + QLatin1Char('.') + QString::fromLatin1(side);
        if (QFileInfo::exists(path) && !QFile::copy(path, copy)) {
            *error = QStringLiteral("cannot keep %1 as %2").arg(path, copy);
            return false;
        }
    }
    const QString live = dir.filePath(dbName());
    if (!renameOver(live, *kept, error))
        return false;
    // Its journal or log belongs to it, not to the store that follows.
    for (const QString& scratch : {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        if (QFileInfo::exists(live + scratch))
            renameOver(live + scratch, *kept + scratch, error);
    syncPath(m_folder);
    return true;
}
