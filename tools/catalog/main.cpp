// SPDX-License-Identifier: MIT
// quillory-catalog: builds a complete installation folder from the names data package.
#include "catalog/CatalogImport.h"
#include "catalog/ConsolePrompter.h"
#include "catalog/PopularPage.h"
#include "catalog/QualityReport.h"
#include "data/Database.h"
#include "data/Installation.h"
#include "data/PasswordFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <cstdio>

namespace {
constexpr int kExitFailed = 1;
constexpr int kExitRefused = 2;
constexpr int kExitUsage = 64;

constexpr QFileDevice::Permissions kPagePermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

void say(const QString& text) {
    std::fputs(qUtf8Printable(text + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

int fail(const QString& text, int code = kExitFailed) {
    std::fputs(qUtf8Printable(QStringLiteral("quillory-catalog: ") + text + QLatin1Char('\n')), stderr);
    return code;
}

QString number(qlonglong n) {
    return kEnglish.toString(n);
}

// The About line shows the day the tool was built.
QDate buildDate() {
    const QDate d = QLocale::c().toDate(QString::fromLatin1(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
    return d.isValid() ? d : QDate::currentDate();
}

// The store and its two secret side files, with the store's own scratch files.
QStringList secretFiles() {
    const QString db = QString::fromLatin1(kDatabaseFileName);
    return {db,
            db + QStringLiteral("-journal"),
            db + QStringLiteral("-wal"),
            db + QStringLiteral("-shm"),
            QString::fromLatin1(kPasswordFileName),
            QString::fromLatin1(kKeyFileName)};
}

bool isSecret(const QString& fileName) {
    for (const QString& s : secretFiles())
        if (fileName.compare(s, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool removeSecrets(const QDir& folder, QString* error) {
    for (const QString& s : secretFiles()) {
        const QString path = folder.filePath(s);
        if (QFileInfo::exists(path) && !QFile::remove(path)) {
            *error = QStringLiteral("cannot remove %1").arg(path);
            return false;
        }
    }
    return true;
}

// Copies every file below pages into folder, sub-folders kept; never a file of the store.
bool copyPages(const QString& pages, const QDir& folder, int* copied, QString* error) {
    const QDir from(QFileInfo(pages).absoluteFilePath());
    QDirIterator it(from.path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString relative = from.relativeFilePath(source);
        if (isSecret(QFileInfo(relative).fileName()))
            continue;
        const QString target = folder.filePath(relative);
        if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
            continue;
        QDir().mkpath(QFileInfo(target).absolutePath());
        if ((QFileInfo::exists(target) && !QFile::remove(target)) || !QFile::copy(source, target) ||
            !QFile::setPermissions(target, kPagePermissions)) {
            *error = QStringLiteral("cannot copy %1 to %2").arg(source, target);
            return false;
        }
        ++*copied;
    }
    return true;
}

bool writePage(const QString& path, const QString& html, QString* error) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(html.toUtf8()) < 0 || !f.commit() ||
        !QFile::setPermissions(path, kPagePermissions)) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

QString usage() {
    return QStringLiteral("usage: quillory-catalog [--replace] --data <dir> --pages <dir> <installation folder>");
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillory-catalog"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Builds a Quillory installation folder: the encrypted catalogue Tovin.db with its password side file\n"
        "tovin.dll and key tovin.key, the pages and pictures, and popular.htm.\n"
        "Exit codes: 0 done, 1 failed, 2 refused (the folder already holds a database), 64 wrong arguments."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    const QCommandLineOption replace(
        QStringLiteral("replace"),
        QStringLiteral("Discards an existing Tovin.db, with the ticks, shortlist, ranking and full names in it, "
                       "and builds a new one."));
    const QCommandLineOption data(QStringLiteral("data"),
                                  QStringLiteral("The folder with us-name-details.sqlite and us-name-data.sqlite."),
                                  QStringLiteral("dir"));
    const QCommandLineOption pages(QStringLiteral("pages"),
                                   QStringLiteral("The folder whose files (pages, pictures) are copied."),
                                   QStringLiteral("dir"));
    parser.addOptions({help, replace, data, pages});
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("The installation folder."));
    if (!parser.parse(QCoreApplication::arguments()))
        return fail(parser.errorText() + QLatin1Char('\n') + usage(), kExitUsage);
    if (parser.isSet(help)) {
        say(parser.helpText());
        return 0;
    }
    if (parser.positionalArguments().size() != 1 || !parser.isSet(data))
        return fail(usage(), kExitUsage);

    const QDir folder(parser.positionalArguments().constFirst());
    const QDir dataDir(parser.value(data));
    const QString detailsPath = dataDir.filePath(QStringLiteral("us-name-details.sqlite"));
    const QString birthsPath = dataDir.filePath(QStringLiteral("us-name-data.sqlite"));
    const QString pagesDir = parser.value(pages);
    for (const QString& f : {detailsPath, birthsPath})
        if (!QFileInfo(f).isFile())
            return fail(QStringLiteral("%1 is missing: --data must name the folder of the names data package").arg(f),
                        kExitUsage);
    if (parser.isSet(pages) && !QFileInfo(pagesDir).isDir())
        return fail(QStringLiteral("%1 is not a folder").arg(pagesDir), kExitUsage);

    // The store holds the user's ticks, shortlist, ranking and full names: it is never replaced unasked.
    const QString dbPath = folder.filePath(QString::fromLatin1(kDatabaseFileName));
    if (QFileInfo::exists(dbPath) && !parser.isSet(replace))
        return fail(QStringLiteral("%1 already holds a database (%2) with the user's ticks, shortlist, ranking and "
                                   "full names. Nothing was changed. To discard it and build a new catalogue, run "
                                   "again with --replace.")
                        .arg(QDir::toNativeSeparators(folder.path()), QString::fromLatin1(kDatabaseFileName)),
                    kExitRefused);

    QElapsedTimer timer;
    timer.start();
    QString error;

    // Everything is read before the folder is touched, so that faulty data leaves it as it was.
    CatalogImport import;
    const bool read = import.readDetails(detailsPath, &error, [](int done, int total) {
        say(QStringLiteral("Reading names: %1 of %2 records").arg(number(done), number(total)));
    });
    if (!read || !import.readBirths(birthsPath, &error, [](int done, int) {
            say(QStringLiteral("Reading births: %1 rows").arg(number(done)));
        }))
        return fail(error);
    PopularNames popular;
    if (!ReadPopularNames(birthsPath, kPopularCount, &popular, &error))
        return fail(error);

    if (!folder.mkpath(QStringLiteral(".")))
        return fail(QStringLiteral("cannot create the folder %1").arg(folder.path()));
    int copied = 0;
    if (parser.isSet(pages) && !copyPages(pagesDir, folder, &copied, &error))
        return fail(error);
    if (!writePage(folder.filePath(QStringLiteral("popular.htm")), PopularPageHtml(popular), &error))
        return fail(error);

    // Here the store is either to be replaced or missing; side files without it are left-overs of a run that
    // did not finish, and would keep a new store from being made.
    if (!removeSecrets(folder, &error))
        return fail(error);
    ConsolePrompter prompter;
    Database db(prompter, folder.path());
    InstallationSettings settings;
    settings.topn = 10;
    settings.maxselect = 50;
    settings.versionno = QStringLiteral("1.0");
    settings.versiondate = buildDate();
    CatalogWriter writer(db);
    const bool built = CreateInstallation(db, folder.path(), settings, &error) &&
                       import.write(writer, &error, [](int done, int total) {
                           say(QStringLiteral("Writing rows: %1 of %2").arg(number(done), number(total)));
                       });
    const QualityReport quality = built ? QualityReport::Measure(db.handle(), import, 1000) : QualityReport();
    db.CloseDatabase();
    if (!built) {
        // A half-made store would pass for a finished one next time: nothing of it stays.
        QString ignored;
        removeSecrets(folder, &ignored);
        return fail(error);
    }

    say(QStringLiteral("Catalogue written to %1").arg(QDir::toNativeSeparators(folder.absolutePath())));
    const QList<QPair<QString, qlonglong>> figures = {
        {QStringLiteral("names (name and gender)"), writer.distinctNames()},
        {QStringLiteral("rows"), writer.rows()},
        {QStringLiteral("origins"), writer.origins()},
        {QStringLiteral("meanings"), writer.meanings()},
        {QStringLiteral("dropped repeats"), writer.dropped()},
        {QStringLiteral("records read"), import.records()},
        {QStringLiteral("unreadable records"), import.unreadable()},
        {QStringLiteral("records left out"), import.skipped()},
        {QStringLiteral("files copied"), copied},
    };
    for (const auto& [label, value] : figures)
        say(QStringLiteral("  %1 %2").arg(label + QLatin1Char(':'), -26).arg(number(value)));
    say(QStringLiteral("  %1 %2 girls' and %3 boys' names of %4, moves since %5")
            .arg(QStringLiteral("popular.htm:"), -26)
            .arg(popular.girls.size())
            .arg(popular.boys.size())
            .arg(popular.year)
            .arg(popular.baseYear));
    for (const QString& line : quality.lines(import, writer))
        say(line);
    say(QStringLiteral("Done in %1 s.").arg(timer.elapsed() / 1000.0, 0, 'f', 1));
    return 0;
}
