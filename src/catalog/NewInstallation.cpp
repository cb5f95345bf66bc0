// SPDX-License-Identifier: MIT
#include "catalog/NewInstallation.h"

#include "catalog/Schema.h"
#include "data/Database.h"
#include "data/PasswordFile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Fails when path already exists (O_EXCL), so no file is ever overwritten. error must not be null.
bool writeOwnerOnly(const QString& path, const QByteArray& content, QString* error) {
    // Made owner-only as it is made, whatever the umask, and never through a link.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    QFile f;
    // The umask can only take bits away from the mode given to open: 0200 would leave 0400, and
    // fchmod puts 0600 back. The flush belongs to the test because QFile buffers, so a full disk
    // may show only there.
    if (fd < 0 || ::fchmod(fd, 0600) != 0 || !f.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle) ||
        f.write(content) != content.size() || !f.flush()) {
        *error = QStringLiteral("Cannot write %1: %2")
                     .arg(path, fd < 0 ? QString::fromLocal8Bit(std::strerror(errno)) : f.errorString());
        // Once f is open it owns the descriptor and closes it itself; before that it has to be
        // closed by hand, and never twice.
        if (fd >= 0 && !f.isOpen())
            ::close(fd);
        return false;
    }
    return true;
}

} // namespace

// bounded(n) draws from 0 to n - 1, so 62 letters give the places 0 to 61. The alphabet must not
// be empty.
QByteArray RandomText(int length, const QByteArray& alphabet) {
    QByteArray out(length, '\0');
    for (int i = 0; i < length; ++i)
        out[i] = alphabet.at(QRandomGenerator::system()->bounded(int(alphabet.size())));
    return out;
}

// The lowest sum is '0' (48) with 'A' (65), 113, and the highest 'z' (122) with 'Z' (90), 212.
// Line ends are 10 and 13, and the side files end their text with them, so a change to either
// alphabet must keep the sums clear of both.
StoreSecrets NewStoreSecrets() {
    // Letters and digits plus upper-case key letters add up to codes 113..212: never a line end.
    return {RandomText(24, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
            RandomText(8, "ABCDEFGHIJKLMNOPQRSTUVWXYZ")};
}

bool CreateInstallation(Database& db, const QString& folder, const InstallationSettings& settings, QString* error) {
    return CreateInstallation(db, folder, settings, NewStoreSecrets(), error);
}

bool CreateInstallation(Database& db, const QString& folder, const InstallationSettings& settings,
                        const StoreSecrets& secrets, QString* error) {
    QDir dir(folder);
    // mkpath(".") makes the folder itself with its missing parents and also succeeds when it is
    // there already, so an existing folder is narrowed to its owner too.
    if (!dir.mkpath(QStringLiteral(".")) ||
        !QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        *error = QStringLiteral("Cannot create the folder %1").arg(folder);
        return false;
    }
    const QString dbPath = dir.filePath(QString::fromLatin1(kDatabaseFileName));
    // Gives a plain message early; the O_EXCL open below still refuses a file that appears in
    // between.
    if (QFile::exists(dbPath)) {
        *error = QStringLiteral("%1 already holds a database").arg(folder);
        return false;
    }
    const QByteArray& password = secrets.password;
    const QByteArray& key = secrets.key;

    // The empty file is made owner-only before SQLite writes anything into it.
    if (!writeOwnerOnly(dbPath, QByteArray(), error))
        return false;
    if (!db.openFile(dbPath, password, false, error))
        return false;
    // Schema and settings row go in as one transaction, so a store never has the one without the
    // other. The list's statements carry no semicolon of their own, and their order counts: tables
    // come before their indexes.
    QString statements = QStringLiteral("BEGIN;");
    for (const QString& s : SchemaStatements())
        statements += s + QLatin1Char(';');
    // A quote in versionno is doubled to stay inside its SQL text. The last arg call fills both
    // texts in one pass, so a "%4" within versionno is not taken for the date's place.
    statements +=
        QStringLiteral("INSERT INTO tblsetup (topn, maxselect, versionno, versiondate) VALUES (%1, %2, '%3', '%4');")
            .arg(settings.topn)
            .arg(settings.maxselect)
            .arg(QString(settings.versionno).replace(QLatin1Char('\''), QStringLiteral("''")),
                 settings.versiondate.toString(Qt::ISODate));
    statements += QStringLiteral("COMMIT;");
    if (!db.runScript(statements.toUtf8(), error))
        return false;
    // The side files are written only once the store is committed, the key first; if that fails,
    // no password file is made.
    return writeOwnerOnly(dir.filePath(QString::fromLatin1(kKeyFileName)), key + "\r\n", error) &&
           writeOwnerOnly(dir.filePath(QString::fromLatin1(kPasswordFileName)), ScrambleText(password, key) + "\r\n",
                          error);
}
