// SPDX-License-Identifier: MIT
#include "data/InstalledFiles.h"

#include "data/PasswordFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace InstalledFiles {
// An empty variable counts the same as an unset one. QUILLORY_HOME names the folder itself, while
// XDG_DATA_HOME gets a subfolder: "/srv/data" gives "/srv/data/quillory".
QString UserFolder() {
    const QString home = qEnvironmentVariable("QUILLORY_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(home);
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty())
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(data + QStringLiteral("/quillory"));
}

QString ApplicationFolder(const QString& programFolder) {
    const QDir own(programFolder);
    // Either file is enough: a folder that has only the side file left is still chosen, so the
    // program doesn't move on to the user's folder.
    for (const char* file : {kDatabaseFileName, kPasswordFileName})
        if (QFileInfo::exists(own.filePath(QString::fromLatin1(file))))
            return programFolder;
    return UserFolder();
}

QString SharedFolder(const QString& programFolder) {
    // cleanPath folds the ".." in the text alone, so "/usr/bin" gives "/usr/share/quillory".
    return QDir::cleanPath(programFolder + QStringLiteral("/../share/quillory"));
}

QString FindPage(const QString& applicationFolder, const QString& fileName, const QString& sharedFolder) {
    const QString own = QDir(applicationFolder).filePath(fileName);
    if (QFileInfo::exists(own))
        return own;
    const QString shared = QDir(sharedFolder + QStringLiteral("/pages")).filePath(fileName);
    // When neither place has the file, the path in the application folder is returned, so a caller
    // can't take the answer as proof that the file exists.
    return QFileInfo::exists(shared) ? shared : own;
}

QString FindPage(const QString& applicationFolder, const QString& fileName) {
    return FindPage(applicationFolder, fileName, SharedFolder(QCoreApplication::applicationDirPath()));
}
} // namespace InstalledFiles
