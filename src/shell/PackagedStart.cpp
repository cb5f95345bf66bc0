// SPDX-License-Identifier: MIT
#include "shell/PackagedStart.h"

#include "data/Database.h"
#include "data/Installation.h"
#include "data/InstalledFiles.h"
#include "data/PasswordFile.h"
#include "data/Prompter.h"
#include "shell/frmFirstStart.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace {
// Reads a store's catalogue version without a word to the user: a store that does not open is the
// splash's to report.
int StoredCatalogVersion(const QString& folder) {
    const std::optional<StoreSecrets> secrets = ReadStoreSecrets(folder);
    if (!secrets)
        return -1;
    SilentPrompter silent;
    Database db(silent, folder);
    QString error;
    if (!db.openFile(QDir(folder).filePath(QString::fromLatin1(kDatabaseFileName)), secrets->password, false, &error))
        return -1;
    bool ok = false;
    const int version = db.GetFieldValue("PRAGMA user_version ").toInt(&ok);
    db.CloseDatabase();
    return ok ? version : -1;
}

// Runs the tool, turning its progress lines ("Writing rows: 1,200 of 149,000") into the window's steps.
// Cancel kills it: the tool puts a store in place only when it is complete, so a killed build leaves the
// folder as it was.
bool RunTool(const PackagedFiles& files, const QString& folder, const frmFirstStart::Progress& progress,
             const std::atomic_bool& cancel, QString* error) {
    static const QRegularExpression counted(QStringLiteral("^(.+?): ([\\d,]+) of ([\\d,]+)"));
    static const QRegularExpression uncounted(QStringLiteral("^(Reading births|Waiting for another)"));
    QProcess tool;
    tool.setProgram(files.tool);
    tool.setArguments({QStringLiteral("--upgrade"), QStringLiteral("--data"), files.data, folder});
    tool.start();
    if (!tool.waitForStarted()) {
        *error = QStringLiteral("%1 did not start: %2").arg(files.tool, tool.errorString());
        return false;
    }
    QByteArray pending;
    while (tool.state() != QProcess::NotRunning) {
        if (cancel) {
            tool.kill();
            tool.waitForFinished();
            return false;
        }
        tool.waitForReadyRead(100);
        pending += tool.readAllStandardOutput();
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            const QRegularExpressionMatch m = counted.match(line);
            if (m.hasMatch())
                progress(m.captured(1), m.captured(2).remove(QLatin1Char(',')).toLongLong(),
                         m.captured(3).remove(QLatin1Char(',')).toLongLong());
            else if (uncounted.match(line).hasMatch())
                progress(line, 0, 0); // a step of no known length: the bar shows that it is busy
        }
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        *error = QString::fromUtf8(tool.readAllStandardError()).trimmed();
        if (error->isEmpty())
            *error = QStringLiteral("%1 ended with status %2").arg(files.tool).arg(tool.exitCode());
        return false;
    }
    return !cancel;
}
} // namespace

PackagedFiles FindPackagedFiles(const QString& programFolder) {
    return {QDir::cleanPath(programFolder + QStringLiteral("/../libexec/quillory/quillory-catalog")),
            InstalledFiles::SharedFolder(programFolder) + QStringLiteral("/data")};
}

bool PrepareUserFolder(const QString& folder, const PackagedFiles& files, Prompter& prompter, EarlyConnect* early) {
    const bool firstStart = !QFileInfo::exists(folder);
    if (!firstStart) {
        if (!QFileInfo::exists(QDir(folder).filePath(QString::fromLatin1(kDatabaseFileName))))
            return true;
        const int version = early && early->opened() ? early->catalogVersion() : StoredCatalogVersion(folder);
        if (version < 0 || version >= kCatalogVersion)
            return true;
    }
    if (!QFileInfo(files.tool).isExecutable() || !QFileInfo(files.data).isDir())
        return true;
    // An open connection would keep the store's write-ahead log beside it, which the tool will not build over.
    if (early)
        early->close();

    frmFirstStart window;
    if (!firstStart)
        window.setWindowTitle(QStringLiteral("Quillory: a new catalogue, with your choices"));
    QString error;
    const frmFirstStart::Outcome outcome =
        window.Run([&](const frmFirstStart::Progress& progress, const std::atomic_bool& cancel,
                       QString* e) { return RunTool(files, folder, progress, cancel, e); },
                   &error);
    switch (outcome) {
    case frmFirstStart::Outcome::Built:
        return true;
    case frmFirstStart::Outcome::Cancelled:
        // A first start that was cancelled leaves no folder, so the next start is a first start again.
        if (firstStart)
            QDir(folder).removeRecursively();
        return !firstStart;
    case frmFirstStart::Outcome::Failed:
        break;
    }
    if (firstStart)
        QDir(folder).removeRecursively();
    prompter.critical(QStringLiteral("The catalogue of names could not be made in %1:\n%2")
                          .arg(QDir::toNativeSeparators(folder), error));
    return !firstStart;
}
