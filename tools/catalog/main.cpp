// SPDX-License-Identifier: MIT
// quillory-catalog: builds a complete installation folder from the names data package.
#include "catalog/CatalogImport.h"
#include "catalog/CatalogUpgrade.h"
#include "catalog/ConsolePrompter.h"
#include "catalog/EtymologyRules.h"
#include "catalog/FiguresTable.h"
#include "catalog/FolderLock.h"
#include "catalog/NameRules.h"
#include "catalog/NewInstallation.h"
#include "catalog/NicknameTable.h"
#include "catalog/OriginRules.h"
#include "catalog/PopularOrder.h"
#include "catalog/PopularPage.h"
#include "catalog/QualityReport.h"
#include "catalog/SafeBuild.h"
#include "catalog/ShippedForms.h"
#include "catalog/SoundsLikeReport.h"
#include "catalog/SpellingTable.h"
#include "catalog/StoreCheck.h"
#include "catalog/StoreSize.h"
#include "catalog/StyleTable.h"
#include "catalog/WordTables.h"
#include "data/Database.h"
#include "data/PasswordFile.h"
#include "data/StoreFiles.h"
#include "search/BrowseCounts.h"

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
#include <QThread>
#include <csignal>
#include <cstdio>

namespace {
// Runs one build of an installation folder from the command line to the closing figures. Arguments
// and the present store are checked first, then all the source data is read, and only then is the
// folder created, locked and checked again, since another run may have changed it. The check and
// the options choose an Action, which settles whose password is used, whether the user's choices
// are carried over and how the new store takes its place. The new store is filled step by step,
// each step relying on tables of earlier ones, and is put in place only when all have succeeded.
constexpr int kExitFailed = 1;
// The help text in main tells the user what each of these codes means, so the two must be changed
// together.
constexpr int kExitRefused = 2;
constexpr int kExitInUse = 3;
constexpr int kExitUsage = 64;

constexpr QFileDevice::Permissions kPagePermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// Fixed, so that figures are printed with the same separators whatever the locale of the machine.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// Flushed at once, so that progress shows while the output goes to a pipe, and so that the line of
// the test hook is out before a SIGKILL that would lose the buffer.
void say(const QString& text) {
    std::fputs(qUtf8Printable(text + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// Returns the code it was given, so that main can report and leave in one statement.
int fail(const QString& text, int code = kExitFailed) {
    std::fputs(qUtf8Printable(QStringLiteral("quillory-catalog: ") + text + QLatin1Char('\n')), stderr);
    return code;
}

QString number(qlonglong n) {
    return kEnglish.toString(n);
}

// The About line shows the day the tool was built.
QDate buildDate() {
    // The compiler pads a one-digit day with a space, as in "Jan  5 2025"; simplified() makes that
    // one space to suit the format. The C locale reads the English month whatever the user's
    // language.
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

// Only the file name is compared, so the rule holds in sub-folders too. Case is ignored because
// some file systems would treat a name in other letters as the store itself.
bool isSecret(const QString& fileName) {
    for (const QString& s : secretFiles())
        if (fileName.compare(s, Qt::CaseInsensitive) == 0)
            return true;
    return false;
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
        // When the pages already lie in the installation folder, source and target are one file,
        // and removing the target below would delete the source.
        if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
            continue;
        // The result is not looked at here: without the folder, the copy below fails and reports
        // it.
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy does not overwrite, so an existing target has to go first.
        if ((QFileInfo::exists(target) && !QFile::remove(target)) || !QFile::copy(source, target) ||
            !QFile::setPermissions(target, kPagePermissions)) {
            *error = QStringLiteral("cannot copy %1 to %2").arg(source, target);
            return false;
        }
        ++*copied;
    }
    return true;
}

// QSaveFile writes beside the page and renames at commit, so a failed write leaves the page of
// before whole.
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
    return QStringLiteral(
        "usage: quillory-catalog [--replace | --upgrade] --data <dir> --pages <dir> <installation folder>");
}

// A test hook: QUILLORY_CATALOG_HOOK=<step>:kill ends the tool at once at that step of a build, as a
// kill would; <step>:pause=<ms> holds it there for a while.
SafeBuild::Checkpoint hookFromEnvironment() {
    const QString hook = qEnvironmentVariable("QUILLORY_CATALOG_HOOK");
    // "rows:pause=500" gives the point "rows" and the action "pause=500". Without a colon the
    // function returned is empty, which callers can test for.
    const qsizetype colon = hook.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return {};
    const QString point = hook.left(colon);
    const QString action = hook.mid(colon + 1);
    // The two strings are captured by value, since the function is called long after this one has
    // returned.
    return [point, action](const char* at) {
        if (point != QLatin1String(at))
            return;
        say(QStringLiteral("hook: %1 at %2").arg(action, point));
        if (action == QLatin1String("kill"))
            std::raise(SIGKILL);
        else if (action.startsWith(QLatin1String("pause=")))
            QThread::msleep(action.mid(6).toULong());
    };
}

QString refusedExisting(const QDir& folder) {
    return QStringLiteral("%1 already holds a database (%2) with the user's ticks, shortlist, ranking and full names. "
                          "Nothing was changed. To discard it and build a new catalogue, run again with --replace.")
        .arg(QDir::toNativeSeparators(folder.path()), QString::fromLatin1(kDatabaseFileName));
}

QString unreadable(const QDir& folder, const StoreCheck& check) {
    return QStringLiteral("%1 cannot be used: %2. It may hold the user's ticks, shortlist, ranking and full names, "
                          "so it is left as it is. Nothing was changed. To set it aside and build a new catalogue, "
                          "run again with --replace.")
        .arg(QDir::toNativeSeparators(folder.filePath(QString::fromLatin1(kDatabaseFileName))), check.detail);
}

// What to do with the store found under the lock. First and SetAside build with new secrets,
// SetAside moving the faulty store away before the new one is placed. Replace and Upgrade keep the
// old secrets and swap the stores; Upgrade alone carries the user's choices over.
enum class Action { First, SetAside, Replace, Upgrade };

// The whole-name checks' word data: a file given on the command line must be read; one looked for where
// the package installs it may be missing, and the catalogue then goes without those words.
struct WordFile {
    QString path;
    bool given = false;
};

// A missing file that was not asked for is a success that leaves text untouched, so the caller
// must hand in an empty one.
bool readWordFile(const WordFile& file, const QString& what, QByteArray* text, QString* error) {
    QFile f(file.path);
    if (f.open(QIODevice::ReadOnly)) {
        *text = f.readAll();
        return true;
    }
    if (file.given) {
        *error = QStringLiteral("cannot read %1 (%2): %3").arg(file.path, what, f.errorString());
        return false;
    }
    say(QStringLiteral("%1 is not there (%2): the whole-name checks go without it").arg(file.path, what));
    return true;
}

// Reads the three word files; false with the reason when a given one is missing or faulty.
bool readWords(const WordFile& dictionary, const WordFile& offensive, const WordFile& wordList,
               WordTables::Words* words, QString* error) {
    QByteArray text;
    if (!readWordFile(dictionary, QStringLiteral("the CMU Pronouncing Dictionary"), &text, error))
        return false;
    // Empty text is how an absent file shows here: the words then stay empty and the parser is not
    // called.
    if (!text.isEmpty()) {
        words->sounds = WordTables::ParseDictionary(text, error);
        // The parser has put its reason in error and shows failure by an empty result; the path is
        // set in front so that the user knows which file is meant.
        if (words->sounds.isEmpty()) {
            *error = QStringLiteral("%1: %2").arg(dictionary.path, *error);
            return false;
        }
    }
    // Cleared because a missing file would leave the dictionary's text here to be parsed as
    // offensive words.
    text.clear();
    if (!readWordFile(offensive, QStringLiteral("the offensive words"), &text, error))
        return false;
    if (!text.isEmpty()) {
        words->offensive = WordTables::ParseOffensive(text, error);
        if (words->offensive.isEmpty()) {
            *error = QStringLiteral("%1: %2").arg(offensive.path, *error);
            return false;
        }
    }
    text.clear();
    if (!readWordFile(wordList, QStringLiteral("the English word list"), &text, error))
        return false;
    words->ordinary = WordTables::ParseWordList(text);
    return true;
}

// How long a second tool waits for the first one's build on the same folder.
constexpr int kWaitForOtherBuildMs = 30 * 60 * 1000;
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillory-catalog"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Builds a Quillory installation folder: the encrypted catalogue Tovin.db with its password side file\n"
        "tovin.dll and key tovin.key, the pages and pictures, and popular.htm.\n"
        "Exit codes: 0 done, 1 failed, 2 refused (the folder already holds a database), 3 Quillory is open on the\n"
        "folder, 64 wrong arguments."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    const QCommandLineOption replace(
        QStringLiteral("replace"),
        QStringLiteral("Discards the ticks, shortlist, ranking and full names of an existing Tovin.db and builds a "
                       "new one; the old one stays beside it under a dated name."));
    const QCommandLineOption upgrade(
        QStringLiteral("upgrade"),
        QStringLiteral("Makes the folder hold this tool's catalogue: builds it when there is none, and replaces an "
                       "older one, carrying over the ticks, shortlist, ranking and full names; the old one stays "
                       "beside it under a dated name. A current catalogue is left as it is."));
    const QCommandLineOption data(QStringLiteral("data"),
                                  QStringLiteral("The folder with us-name-details.sqlite and us-name-data.sqlite."),
                                  QStringLiteral("dir"));
    const QCommandLineOption pages(QStringLiteral("pages"),
                                   QStringLiteral("The folder whose files (pages, pictures) are copied."),
                                   QStringLiteral("dir"));
    const QCommandLineOption reviewedOption(
        QStringLiteral("reviewed"),
        QStringLiteral("A table of hand-checked etymologies (the form of data/etymologies.tsv) to apply instead of "
                       "the one built in; its header alone applies none."),
        QStringLiteral("file"));
    const QCommandLineOption dictionaryOption(
        QStringLiteral("dictionary"),
        QStringLiteral("The index.js of the cmu-pronouncing-dictionary package (by default "
                       "cmu-pronouncing-dictionary/index.js in the --data folder)."),
        QStringLiteral("file"));
    const QCommandLineOption offensiveOption(
        QStringLiteral("offensive"),
        QStringLiteral("The en.json of the naughty-words package (by default naughty-words/en.json in the --data "
                       "folder)."),
        QStringLiteral("file"));
    const QCommandLineOption wordListOption(
        QStringLiteral("wordlist"),
        QStringLiteral("An English word list, one word a line (by default /usr/share/dict/american-english)."),
        QStringLiteral("file"));
    parser.addOptions(
        {help, replace, upgrade, data, pages, reviewedOption, dictionaryOption, offensiveOption, wordListOption});
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("The installation folder."));
    // parse() leaves errors to the tool; process() would end the program itself with exit code 1,
    // which here means a failed build.
    if (!parser.parse(QCoreApplication::arguments()))
        return fail(parser.errorText() + QLatin1Char('\n') + usage(), kExitUsage);
    // Tested before the required arguments, so that --help works on its own.
    if (parser.isSet(help)) {
        say(parser.helpText());
        return 0;
    }
    // --pages may be left out: no files are copied then, but popular.htm is still written.
    if (parser.positionalArguments().size() != 1 || !parser.isSet(data) ||
        (parser.isSet(replace) && parser.isSet(upgrade)))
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
    const bool replacing = parser.isSet(replace);
    const bool upgrading = parser.isSet(upgrade);

    // The store holds the user's ticks, shortlist, ranking and full names: it is never replaced unasked, and a
    // complete store of this catalogue is left as it is, with no lock needed to say so.
    StoreCheck check = StoreCheck::of(folder.path());
    if (!replacing) {
        // A newer store counts as up to date as well, so an older tool does not take it back to
        // its own version.
        if (check.state == StoreState::Current || check.state == StoreState::Newer) {
            if (!upgrading)
                return fail(refusedExisting(folder), kExitRefused);
            say(QStringLiteral("The catalogue in %1 is up to date (version %2); nothing to do.")
                    .arg(QDir::toNativeSeparators(folder.path()))
                    .arg(check.version));
            // What a stopped build left behind goes, when no one else is working on the folder; the pages
            // are brought up to date then too, so that a folder of a newer program shows its pages.
            FolderLock idle;
            // With a wait of 0, a folder in use is simply not tidied and the run still succeeds,
            // since the store itself needs nothing.
            if (idle.acquire(folder.path(), 0) == FolderLock::Result::Locked) {
                SafeBuild::RemoveLeftovers(folder.path());
                int copied = 0;
                QString error;
                if (parser.isSet(pages) && !copyPages(pagesDir, folder, &copied, &error))
                    return fail(error);
            }
            return 0;
        }
        if (check.state == StoreState::Older && !upgrading)
            return fail(refusedExisting(folder) +
                            QStringLiteral(" To take the new catalogue and keep them, run again with --upgrade."),
                        kExitRefused);
        // --upgrade does not help here, because choices that cannot be read cannot be carried
        // over. Missing and incomplete stores go on to the build.
        if (check.state == StoreState::Unreadable)
            return fail(unreadable(folder, check));
    }

    // The origins are recognised through the iso-codes package's names; without them the catalogue's
    // origins would depend on the machine, and an upgrade matches choices on origin.
    if (!OriginRules::IsoCodesLoaded())
        return fail(QStringLiteral("the origin data of the iso-codes package (iso_639-3.json, iso_639-5.json and "
                                   "iso_3166-1.json) cannot be read in %1: install iso-codes and run again; nothing "
                                   "was changed")
                        .arg(QDir::toNativeSeparators(OriginRules::IsoCodesFolder())));

    // Started after the checks, so the times printed at the end cover the reading and also a wait
    // for the lock.
    QElapsedTimer timer;
    timer.start();
    QString error;

    // Everything is read before the folder is touched, so that faulty data leaves it as it was.
    CatalogImport import;
    ReviewedEtymologies::Table reviewed;
    if (parser.isSet(reviewedOption)) {
        QFile f(parser.value(reviewedOption));
        if (!f.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read %1: %2").arg(f.fileName(), f.errorString()), kExitUsage);
        // Parse gives back its error inside the table, so this table and the built-in one go
        // through the same test below.
        reviewed = ReviewedEtymologies::Parse(f.readAll());
    } else {
        reviewed = EtymologyRules::ShippedReviewed();
    }
    if (!reviewed.ok())
        return fail(
            QStringLiteral("the reviewed etymologies are refused, %1; nothing was changed").arg(reviewed.error));
    import.setReviewed(reviewed.entries);
    const NicknameTable::Resolution nicknames = NicknameTable::Shipped();
    if (!nicknames.ok())
        return fail(QStringLiteral("the nicknames are refused, %1; nothing was changed").arg(nicknames.error));
    // Both callbacks only report progress. The second leaves out the total it is given.
    if (!import.readDetailsAndBirths(
            detailsPath, birthsPath, &error,
            [](int done, int total) {
                say(QStringLiteral("Reading names: %1 of %2 records").arg(number(done), number(total)));
            },
            [](int done, int) { say(QStringLiteral("Reading births: %1 rows").arg(number(done))); }))
        return fail(error);
    PopularNames popular;
    if (!ReadPopularNames(birthsPath, kPopularCount, &popular, &error))
        return fail(error);
    WordTables::Words words;
    // Naming a file on the command line makes it compulsory; the fallback may be missing.
    auto wordFile = [&](const QCommandLineOption& option, const QString& fallback) {
        return parser.isSet(option) ? WordFile{parser.value(option), true} : WordFile{fallback, false};
    };
    if (!readWords(wordFile(dictionaryOption, dataDir.filePath(QStringLiteral("cmu-pronouncing-dictionary/index.js"))),
                   wordFile(offensiveOption, dataDir.filePath(QStringLiteral("naughty-words/en.json"))),
                   wordFile(wordListOption, QStringLiteral("/usr/share/dict/american-english")), &words, &error))
        return fail(error + QStringLiteral("; nothing was changed"), kExitUsage);

    // The first change on disk. Missing parent folders are created too, and the lock below needs
    // the folder to exist.
    if (!folder.mkpath(QStringLiteral(".")))
        return fail(QStringLiteral("cannot create the folder %1").arg(folder.path()));
    // From here on neither a running Quillory nor another build sees the folder change under it.
    FolderLock lock;
    switch (lock.acquire(folder.path(), kWaitForOtherBuildMs, [](qint64 pid) {
        say(QStringLiteral("Waiting for another quillory-catalog (process %1) working on this folder...").arg(pid));
    })) {
    case FolderLock::Result::Locked:
        // The folder holds the parents' choices: owner-only whatever the umask made it.
        StoreFiles::MakeOwnerOnly(folder.path());
        break;
    case FolderLock::Result::HeldByProgram:
        return fail(QStringLiteral("Quillory is open on %1 (process %2). Close it and run again; nothing was changed.")
                        .arg(QDir::toNativeSeparators(folder.path()))
                        .arg(lock.holder()),
                    kExitInUse);
    case FolderLock::Result::Failed:
        return fail(lock.error());
    }
    const SafeBuild::Checkpoint hook = hookFromEnvironment();
    // An empty hook converts to false, and calling it would throw.
    if (hook)
        hook("locked");
    // Only under the lock: without it, the leftovers could be the files of a build still running.
    SafeBuild::RemoveLeftovers(folder.path());

    // Another build may have finished while this one waited.
    check = StoreCheck::of(folder.path());
    Action action = Action::First;
    switch (check.state) {
    case StoreState::Missing:
        action = Action::First;
        break;
    // An incomplete store needs no --replace: it is moved aside, not deleted, and a new one takes
    // its place.
    case StoreState::Incomplete:
        action = Action::SetAside;
        break;
    case StoreState::Unreadable:
        if (!replacing)
            return fail(unreadable(folder, check));
        action = Action::SetAside;
        break;
    case StoreState::Older:
        if (!replacing && !upgrading)
            return fail(refusedExisting(folder), kExitRefused);
        action = replacing ? Action::Replace : Action::Upgrade;
        break;
    case StoreState::Current:
    case StoreState::Newer:
        // A run that waited for another build finds its work done. With --replace it builds again
        // all the same, as the user asked for a new catalogue.
        if (!replacing) {
            say(QStringLiteral("The catalogue in %1 was built meanwhile by another run; nothing to do.")
                    .arg(QDir::toNativeSeparators(folder.path())));
            return 0;
        }
        action = Action::Replace;
        break;
    }
    if (action == Action::SetAside)
        say(QStringLiteral("%1 is not a complete store (%2): it is set aside and a new one is built.")
                .arg(QDir::toNativeSeparators(folder.filePath(QString::fromLatin1(kDatabaseFileName))), check.detail));

    int copied = 0;
    // The pages go in before the store is built, so a build that fails later leaves the new pages
    // beside the old store.
    if (parser.isSet(pages) && !copyPages(pagesDir, folder, &copied, &error))
        return fail(error);
    // Written after the copying, so that the page made from this data replaces a popular.htm that
    // came with the pages.
    if (!writePage(folder.filePath(QStringLiteral("popular.htm")), PopularPageHtml(popular), &error))
        return fail(error);

    ConsolePrompter prompter;
    // A rebuilt store keeps the password and key of the one it replaces, so that the side files never change
    // and the store can be swapped in one rename.
    StoreSecrets secrets = NewStoreSecrets();
    // Only these two put the new store in the place of one that opens with the side files. A store
    // set aside gets new secrets, so unreadable side files do not stop that case.
    if (action == Action::Upgrade || action == Action::Replace) {
        const std::optional<StoreSecrets> old = ReadStoreSecrets(folder.path());
        if (!old)
            return fail(QStringLiteral("cannot read the password side files of %1").arg(folder.path()));
        secrets = *old;
    }
    // The choices are read first: a store they cannot be read from is not replaced.
    CatalogUpgrade carried(OriginRules::Canonical, NameRules::Canonical);
    if (action == Action::Upgrade) {
        // Lives only in this block, so the old store is no longer held open when the new one is
        // swapped in.
        Database old(prompter, folder.path());
        if (!old.openFile(folder.filePath(QString::fromLatin1(kDatabaseFileName)), secrets.password, false, &error) ||
            !carried.readChoices(old, &error))
            return fail(error);
    } else if (action == Action::Replace) {
        // Opening and closing the old store plays its write-ahead log back into it, so the kept copy is whole.
        Database old(prompter, folder.path());
        // The result is ignored: with --replace the old contents are given up, so a store that
        // does not open must not stop the build.
        old.openFile(folder.filePath(QString::fromLatin1(kDatabaseFileName)), secrets.password, false, nullptr);
    }

    SafeBuild build(folder.path(), hook);
    Database db(prompter, folder.path());
    // How long each step of the build took, for the figures at the end.
    QStringList laps;
    QElapsedTimer lapTimer;
    lapTimer.start();
    // restart() gives the time since the last lap and begins the next, so the laps follow one
    // another without gaps.
    auto lap = [&](const char* step) {
        laps << QStringLiteral("%1 %2 s").arg(QLatin1String(step)).arg(double(lapTimer.restart()) / 1000.0, 0, 'f', 1);
    };
    // Taken from the timer started before the source data was read, so waiting for the lock and
    // copying the pages count as reading.
    laps << QStringLiteral("reading %1 s").arg(double(timer.elapsed()) / 1000.0, 0, 'f', 1);
    InstallationSettings settings;
    settings.topn = 10;
    settings.maxselect = 50;
    settings.versionno = QStringLiteral("1.0");
    settings.versiondate = buildDate();
    CatalogWriter writer(db);
    // Numbered once, at the end, when the figures are in.
    writer.leavePopularOrder(true);
    if (!UseShippedForms(writer, &error))
        return fail(error);
    // From here on each step runs only while built is true. The first failure therefore skips the
    // rest and its text stays in error until the single report after the store is closed.
    bool built = build.begin(db, settings, secrets, &error) && import.write(writer, &error, [](int done, int total) {
        say(QStringLiteral("Writing rows: %1 of %2").arg(number(done), number(total)));
    });
    // This call gives no reason of its own, so one is set here.
    if (built && !ReviewedEtymologies::Write(db, import.reviewed())) {
        built = false;
        error = QStringLiteral("cannot write the reviewed etymologies");
    }
    if (built)
        build.step("rows");
    lap("rows and forms");
    SpellingTable::Figures spellings;
    // Has to come before the names in the same style, which read the spelling groups from the
    // table filled here.
    built = built && SpellingTable::Write(db, &spellings, &error);
    lap("spellings");
    int spelledSounds = 0;
    built = built && SearchColumns::FillSpelledSounds(db, &spelledSounds, &error);
    lap("spelled sounds");
    // The nicknames, then the names in the same style, which leave out a name's spellings and nicknames.
    StyleTable::Figures style;
    // StyleTable::Write opens its own transaction and reads the births and the catalogue names, so
    // it needs the rows in place and no transaction open around it.
    built = built && NicknameTable::Write(db, nicknames, &error) && StyleTable::Write(db, nicknames, &style, &error);
    lap("nicknames and style");
    FiguresTable::Counts figureCounts;
    built = built && FiguresTable::Write(db, &figureCounts, &error);
    lap("figures");
    built = built && WordTables::Write(db, words, &error);
    // An empty report stands in after a failure; it is never printed, as main leaves before the
    // figures.
    const QualityReport quality = built ? QualityReport::Measure(db, import, 1000) : QualityReport();
    lap("quality report");
    const SoundsLikeReport::Result soundsLike =
        built ? SoundsLikeReport::Measure(db, SoundsLikeReport::Shipped()) : SoundsLikeReport::Result();
    lap("sounds-like report");
    if (built && action == Action::Upgrade) {
        // The choices go in after the tables are filled and before the browses are counted, so the
        // counts are taken on the store with the choices in it.
        built = carried.carryInto(db, &error);
        if (built)
            build.step("carried");
    }
    // The order most given first, numbered again now that the figures hold the births it follows.
    if (built && !db.RunInTransaction([&] { return PopularOrder::Write(db, &error); }))
        built = false;
    // Counted last, on the catalogue as it will be read, so that every stored count is what counting gives.
    int browseCounts = 0;
    if (built && !BrowseCounts::Store(db, &browseCounts)) {
        built = false;
        error = QStringLiteral("cannot count the browses of the new catalogue");
    }
    lap("the rest");
    // The tables and indexes were filled in no order of their keys, which leaves their pages part empty:
    // written again in order, the store is a tenth smaller, and reads fewer pages.
    built = built && db.runScript("VACUUM", &error);
    lap("vacuum");
    // Where the space goes, on the store as it will be placed.
    const StoreSize size = built ? StoreSize::Measure(db) : StoreSize();
    lap("store size");
    built = built && build.finish(db, writer.rows(), &error);
    lap("checks");
    // Closed on success and on failure alike, and before the placing below, which renames the
    // file.
    db.CloseDatabase();
    if (!built)
        return fail(error + QStringLiteral("; nothing was put in place"));

    QString kept;
    // Up to here the old store has kept its place; each case now makes the one change that users
    // of the folder see.
    switch (action) {
    case Action::First:
        built = build.placeFirst(&error);
        break;
    case Action::SetAside:
        // The new store is placed only if the old one was moved away; otherwise the && stops and
        // the old one stays. The word given tells why it was set aside.
        built = build.setAside(check.state == StoreState::Unreadable ? QStringLiteral("unreadable")
                                                                     : QStringLiteral("incomplete"),
                               &kept, &error) &&
                build.placeFirst(&error);
        break;
    case Action::Replace:
    case Action::Upgrade:
        built = build.swapIn(&kept, &error);
        break;
    }
    if (!built)
        return fail(error);

    say(QStringLiteral("Catalogue version %1 written to %2")
            .arg(kCatalogVersion)
            .arg(QDir::toNativeSeparators(folder.absolutePath())));
    // Empty after a first build, when there was no old store to keep.
    if (!kept.isEmpty())
        say(QStringLiteral("The old store is kept as %1").arg(QDir::toNativeSeparators(kept)));
    if (action == Action::Upgrade)
        for (const QString& line : carried.summary())
            say(line);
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
        {QStringLiteral("browse counts stored"), browseCounts},
        {QStringLiteral("spelled sound-alike pairs"), spelledSounds},
    };
    // The colon is added before padding to 26 characters, so the numbers line up. The longest
    // label, "spelled sound-alike pairs:", is exactly 26 long, and a longer one would push its
    // number out of the column.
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
    for (const QString& line : SpellingTable::Lines(spellings))
        say(line);
    for (const QString& line : FiguresTable::Lines(figureCounts))
        say(line);
    say(QStringLiteral("  %1 %2 pronounced words, %3 offensive and %4 ordinary words")
            .arg(QStringLiteral("whole-name words:"), -26)
            .arg(number(words.sounds.size()), number(words.offensive.size()), number(words.ordinary.size())));
    // Only whether the variable is set matters: an empty value counts as set.
    for (const QString& line : SoundsLikeReport::Lines(soundsLike, qEnvironmentVariableIsSet("QUILLORY_SOUNDS_REPORT")))
        say(line);
    // Asks for 16 parts, twice the default of lines().
    for (const QString& line : size.lines(16))
        say(line);
    // These are the sizes of the lists that were read, not a count of rows in the store.
    say(QStringLiteral("  %1 %2 pairs, %3 related forms left out of them")
            .arg(QStringLiteral("nicknames:"), -26)
            .arg(number(nicknames.nicknames.size()), number(nicknames.related.size())));
    for (const QString& line : StyleTable::Lines(style))
        say(line);
    say(QStringLiteral("  %1 %2").arg(QStringLiteral("steps:"), -26).arg(laps.join(QStringLiteral(", "))));
    say(QStringLiteral("Done in %1 s.").arg(double(timer.elapsed()) / 1000.0, 0, 'f', 1));
    return 0;
}
