// SPDX-License-Identifier: MIT
#include "CatalogFixture.h"
#include "CatalogToolRun.h"
#include "catalog/EtymologyRules.h"
#include "data/CipherSettings.h"
#include "data/Database.h"
#include "data/PasswordFile.h"
#include "names/Arpabet.h"
#include "search/BrowseCounts.h"
#include "search/NameFilter.h"
#include "search/PagingEngine.h"
#include "support/ScriptedPrompter.h"
#include "support/TestInstallation.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {
// Creates the parent folders first, so nested paths such as help/picture.png need no set-up, and
// replaces the content of an existing file. The QFile closes as it goes out of scope, so the bytes
// are on disk before a test starts the tool. A failed QVERIFY here marks the test failed but
// returns only from this helper, not from the caller.
void writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Every group and other bit. A file or folder is owner-only when its permissions masked with this
// give nothing.
constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                             QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
constexpr QFileDevice::Permissions kAnyone = QFileDevice::ReadOther;
} // namespace

// The built tool, run on a small fixture of the names data package.
class tst_catalogtool : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the slots in the order they are declared, and that order matters.
    // buildsInstallation fills m_folder, and the tests that use that folder afterwards work on
    // what it left. refusesExistingDatabase also leaves marked rows behind, which replaceRebuilds
    // then expects to see gone.
    void initTestCase();
    void buildsInstallation();
    void storesEveryBrowseCount();
    void refusesExistingDatabase();
    void replaceRebuilds();
    void currentStoreGetsTheNewPages();
    void wrongArguments_data();
    void wrongArguments();
    void faultyDataLeavesFolderAlone();
    void missingOriginDataStopsTheTool();
    void folderIsOwnerOnlyUnderAnyUmask();
    void sqlcipherToolOpensWithThePasswordAndSettings();
    void leftOverSideFilesAreReplaced();
    void appliesItsReviewedTable();
    void refusesAFaultyReviewedTable();
    void writesTheWholeNameWords();
    void refusesAFaultyWordFile_data();
    void refusesAFaultyWordFile();

private:
    ToolRun run(const QStringList& args) { return RunCatalogTool(args); }
    QStringList standardArgs(bool replace = false) const;

    // Holds every folder the tests use, and is deleted with its content when the test object goes.
    QTemporaryDir m_tmp;
    QString m_data;
    QString m_pages;
    // The one installation shared between tests. Tests that need a fresh or refused folder take
    // another name under m_tmp, so that they neither meet this store nor disturb it.
    QString m_folder;
};

void tst_catalogtool::initTestCase() {
    QVERIFY(m_tmp.isValid());
    m_data = m_tmp.filePath("data");
    m_pages = m_tmp.filePath("pages");
    m_folder = m_tmp.filePath("home");
    QVERIFY(QDir().mkpath(m_data));
    QVERIFY(WriteDetailsFile(m_data + "/us-name-details.sqlite", FixtureDetails()));
    QVERIFY(WriteBirthsFile(m_data + "/us-name-data.sqlite", FixtureBirths()));
    writeFile(m_pages + "/things.htm", "<html><body>things</body></html>");
    writeFile(m_pages + "/logocust.jpg", QByteArray("\xFF\xD8\xFF\xE0", 4));
    writeFile(m_pages + "/help/picture.png", "png");
    // Files of the store in the pages folder must never land in an installation.
    writeFile(m_pages + "/Tovin.db", "not a database");
    // A decoy with known content: buildsInstallation compares its hash with that of the installed
    // tovin.key.
    writeFile(m_pages + "/tovin.key", "ABCDEFGH\r\n");
}

// The folder is the one argument without an option and stays last. Further options such as
// --replace or --upgrade are therefore put in front, where they cannot come between an option and
// its value.
QStringList tst_catalogtool::standardArgs(bool replace) const {
    QStringList args{"--data", m_data, "--pages", m_pages, m_folder};
    if (replace)
        args.prepend("--replace");
    return args;
}

void tst_catalogtool::buildsInstallation() {
    const ToolRun r = run(standardArgs());
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // The pattern needs at least one space before the number and a line end after it, so 8 cannot
    // match inside 18 or 80. There are 8 pairs of name and gender but 10 rows, because a pair with
    // more than one origin has a row for each.
    QVERIFY(r.out.contains(QRegularExpression("names \\(name and gender\\): +8\n")));
    QVERIFY(r.out.contains(QRegularExpression("rows: +10\n")));
    QVERIFY(r.out.contains(QRegularExpression("origins: +8\n")));
    QVERIFY(r.out.contains(QRegularExpression("meanings: +10\n")));
    QVERIFY(r.out.contains(QRegularExpression("meanings merged into a sibling row: +1\n")));
    // The store's own checks, each 0.
    for (const char* check :
         {"rows sharing name, sex and origin", "meanings only in a non-Latin script",
          "meanings \"The name X means ...\"", "meanings saying there is no meaning",
          "rows with a country, placeholder or non-origin", "Latin names with a Cyrillic or Greek letter"})
        QVERIFY2(r.out.contains(QRegularExpression(QRegularExpression::escape(check) + ": +0\n")), check);
    // Rachmiel's meaning, given three times under one origin, is one row before the writer sees it.
    QVERIFY(r.out.contains(QRegularExpression("dropped repeats: +0\n")));
    QVERIFY(r.out.contains(QRegularExpression("usage-language row repeating a meaning merged: +2\n")));

    ScriptedPrompter prompter;
    Database db(prompter, m_folder);
    QVERIFY(db.ConnectDatabase());
    const std::optional<QString> password = db.ReadDatabasePassword();
    // The emptiness check must come before the search for a leak: every string contains the empty
    // string, so an empty password would make the next line fail for the wrong reason. It also
    // guards the dereference of the optional.
    QVERIFY(password && !password->isEmpty());
    QVERIFY(!r.out.contains(*password) && !r.err.contains(*password));

    QStringList expected = FixtureRows();
    expected.sort();
    // Both sides have to be sorted alike. QString sorts by code unit, and the binary collation
    // keeps SQLite to plain byte order rather than one that folds case. The inner joins drop a row
    // whose meaning or origin id points nowhere, so such a row shows up as missing from the list.
    QCOMPARE(ReadColumn(db, "select name_desc || '|' || name_sex || '|' || org_desc || '|' || meaning_name "
                            "from tblmaster, tblmeaning, tblorg where name_mid = meaning_id and name_orgid = org_id "
                            "order by 1 collate binary"),
             expected);
    QCOMPARE(ReadColumn(db, "select org_desc from tblorg order by org_desc"),
             (QStringList{"Arabic", "English", "Hebrew", "Irish", "Polish", "Scottish", "Swedish", "Unknown"}));
    // The meaning left behind by the merge is gone: every meaning row is used.
    QCOMPARE(db.GetFieldValue(Sql("select count(*) from tblmeaning")), QStringLiteral("10"));
    // Read together with the count above: 10 rows and 10 distinct lower-case texts mean that no
    // two meanings differ only in the case of their letters.
    QCOMPARE(db.GetFieldValue(Sql("select count(distinct lower(meaning_name)) from tblmeaning")), QStringLiteral("10"));
    QCOMPARE(ReadColumn(db, "select distinct name_select from tblmaster"), QStringList{"N"});
    QCOMPARE(ReadColumn(db, "select distinct name_first from tblmaster where name_desc = 'McKay'"), QStringList{"M"});
    QCOMPARE(db.GetFieldValue(Sql("select topn || ',' || maxselect || ',' || versionno from tblsetup")),
             QStringLiteral("10,50,1.0"));
    // An empty or malformed text gives an invalid QDate, which the next line catches. The date is
    // held to be no later than today, not equal to it, so a build just before midnight still
    // passes.
    const QDate built = QDate::fromString(db.GetFieldValue(Sql("select versiondate from tblsetup")), Qt::ISODate);
    QVERIFY(built.isValid() && built <= QDate::currentDate());
    QVERIFY(prompter.shown().isEmpty());
    db.CloseDatabase();
    // Built writing ahead into a log: the program's connect has nothing to switch.
    Database asBuilt(prompter, m_folder);
    QVERIFY(asBuilt.openFile(asBuilt.databasePath(), password->toLatin1(), false, nullptr));
    // SQLite records write-ahead mode in the database file itself, so a fresh connection that sets
    // nothing reports the mode the tool left.
    QCOMPARE(asBuilt.GetFieldValue(Sql("PRAGMA journal_mode")), QStringLiteral("wal"));
    asBuilt.CloseDatabase();

    const QDir home(m_folder);
    for (const char* secret : {kDatabaseFileName, kPasswordFileName, kKeyFileName}) {
        const QFileDevice::Permissions p = QFile::permissions(home.filePath(secret));
        QVERIFY(p & QFileDevice::ReadOwner);
        // The three files of the store must give nothing to group or others, while the copied
        // pages, checked below, must stay readable by others.
        QCOMPARE(p & kOthers, QFileDevice::Permissions());
    }
    QCOMPARE(QFile(home.filePath("things.htm")).size(), QFile(m_pages + "/things.htm").size());
    QVERIFY(QFile::exists(home.filePath("logocust.jpg")));
    QVERIFY(QFile::exists(home.filePath("help/picture.png")));
    QVERIFY(QFile::permissions(home.filePath("things.htm")) & kAnyone);
    // Compared by content: an equal hash would mean that the decoy from the pages folder was
    // copied into the installation.
    QVERIFY(HashOf(home.filePath("tovin.key")) != HashOf(m_pages + "/tovin.key"));

    QFile page(home.filePath("popular.htm"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    QVERIFY(html.contains("The most popular baby names of 2024"));
    // The ampersand of the link is escaped, as HTML asks inside an attribute, so the address
    // followed is quillory:card?name=Olivia&sex=G. The count carries a thousands separator.
    QVERIFY(html.contains("<td class=\"name\"><a class=\"card\" href=\"quillory:card?name=Olivia&amp;sex=G\" "
                          "title=\"Open the card of Olivia\">Olivia</a></td><td class=\"num\">14,718</td>"));
    QVERIFY(page.permissions() & kAnyone);
}

// The store the tool built holds the count of every letter and no-criteria browse, keyed by the statement the
// program runs, and each is what running that statement gives.
void tst_catalogtool::storesEveryBrowseCount() {
    ScriptedPrompter prompter;
    Database db(prompter, m_folder);
    QVERIFY(db.ConnectDatabase());
    const QList<Sql> statements = BrowseCounts::CountStatements();
    QStringList expected;
    for (const Sql& statement : statements)
        expected << statement.rendered();
    expected.sort();
    // The rendered text of a statement is its key in tblbrowsecount. Comparing the whole sorted
    // lists catches a statement that is missing as well as one that nothing asks for. A change to
    // how a browse statement is written changes its key, so stored counts have to be made from the
    // same text.
    QCOMPARE(ReadColumn(db, "select count_statement from tblbrowsecount order by 1 collate binary"), expected);
    int matched = 0;
    for (const Sql& statement : statements) {
        const QString stored = db.GetFieldValue(BrowseCounts::LookupQuery(statement.rendered()));
        QCOMPARE(stored, db.GetFieldValue(statement));
        // Adds 1 when the stored count is above zero. Without this tally the comparison above
        // would also pass on a store in which every count was 0.
        matched += stored.toInt() > 0;
    }
    // The fixture has names under a few letters, in every field and for both genders.
    QVERIFY(matched > 20);
    // Every browse's count as the engine answers it, stored, equals what counting gives.
    PagingEngine engine(db, {});
    // The loop above compares the stored values themselves. This one goes through MatchCount, the
    // way the engine answers, and sets it against a count run directly for the same filter.
    for (const Sql& filter : BrowseCounts::Filters())
        QCOMPARE(engine.MatchCount(filter), db.GetFieldValue(NameFilter::CountQuery(filter)));
    QVERIFY(prompter.shown().isEmpty());
}

// Marks Anna's two rows first, so that the store differs from a freshly built one. If the tool
// rebuilt it in spite of the refusal, the marks would be lost.
void tst_catalogtool::refusesExistingDatabase() {
    ScriptedPrompter prompter;
    Database db(prompter, m_folder);
    QVERIFY(db.ConnectDatabase());
    QVERIFY(db.ExecuteSQL(Sql("update tblmaster set name_select = 'Y' where name_desc = ") + Sql::value("Anna")));
    db.CloseDatabase();
    // Hashed only after CloseDatabase. In write-ahead mode a change can still sit in the log
    // beside the database, and closing the last connection moves it into the main file. A hash
    // taken earlier could differ later without the tool having touched anything.
    const QByteArray before = HashOf(QDir(m_folder).filePath(kDatabaseFileName));
    const QByteArray side = HashOf(QDir(m_folder).filePath(kPasswordFileName));

    const ToolRun r = run(standardArgs());
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains("already holds a database") && r.err.contains("--replace"), qPrintable(r.err));
    // Compared before connecting again, so that the test's own connection cannot be the cause of a
    // difference.
    QCOMPARE(HashOf(QDir(m_folder).filePath(kDatabaseFileName)), before);
    QCOMPARE(HashOf(QDir(m_folder).filePath(kPasswordFileName)), side);
    QVERIFY(db.ConnectDatabase());
    QCOMPARE(db.GetFieldValue(Sql("select count(*) from tblmaster where name_select = 'Y'")), QStringLiteral("2"));
}

void tst_catalogtool::replaceRebuilds() {
    const ToolRun r = run(standardArgs(true));
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    ScriptedPrompter prompter;
    Database db(prompter, m_folder);
    QVERIFY(db.ConnectDatabase());
    // The two rows marked by the test before are back to none, while the row count is again 10:
    // the store was built anew and not merely kept.
    QCOMPARE(db.GetFieldValue(Sql("select count(*) from tblmaster where name_select = 'Y'")), QStringLiteral("0"));
    QCOMPARE(db.GetFieldValue(Sql("select count(*) from tblmaster")), QStringLiteral("10"));
}

void tst_catalogtool::currentStoreGetsTheNewPages() {
    // A folder of an earlier program keeps its current store, and takes the pages of this one.
    writeFile(m_folder + "/things.htm", "<html><body>an earlier page</body></html>");
    // The page was overwritten just above, so the two checks at the end pull in opposite
    // directions: things.htm must change back to the one in the pages folder, and the database
    // must keep this hash.
    const QByteArray store = HashOf(QDir(m_folder).filePath(kDatabaseFileName));
    QStringList args = standardArgs();
    args.prepend("--upgrade");
    const ToolRun r = run(args);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY(r.out.contains("up to date"));
    QCOMPARE(HashOf(QDir(m_folder).filePath("things.htm")), HashOf(m_pages + "/things.htm"));
    QCOMPARE(HashOf(QDir(m_folder).filePath(kDatabaseFileName)), store);
}

void tst_catalogtool::wrongArguments_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no folder") << QStringList{"--data", "DATA"};
    QTest::newRow("no data") << QStringList{"FOLDER"};
    // The pages folder exists but holds neither of the two data files. That counts as a wrong
    // argument, with exit code 64, unlike a data file that is there but unusable, which ends with
    // 1 in faultyDataLeavesFolderAlone.
    QTest::newRow("data folder without the files") << QStringList{"--data", "PAGES", "FOLDER"};
    QTest::newRow("unknown option") << QStringList{"--fast", "--data", "DATA", "FOLDER"};
}

void tst_catalogtool::wrongArguments() {
    QFETCH(QStringList, args);
    const QString folder = m_tmp.filePath("never");
    // The rows hold placeholder words that are turned into real paths here. The match is
    // case-sensitive, so the option --data is left alone while DATA is replaced. For the third
    // row, --data PAGES FOLDER becomes --data, the pages path and the path of "never". Each
    // replacement also runs over the paths put in before it, so a path must not contain a later
    // placeholder.
    args.replaceInStrings("DATA", m_data).replaceInStrings("PAGES", m_pages).replaceInStrings("FOLDER", folder);
    const ToolRun r = run(args);
    QCOMPARE(r.exitCode, 64);
    QVERIFY(r.err.startsWith("quillory-catalog: "));
    QVERIFY(!QFileInfo::exists(folder));
}

void tst_catalogtool::faultyDataLeavesFolderAlone() {
    const QString data = m_tmp.filePath("faulty");
    // SQLite opens a file of zero bytes as an empty database, so the fault appears as a missing
    // table and not as an unreadable file. The details file beside it is whole, which leaves the
    // births file as the one cause.
    writeFile(data + "/us-name-data.sqlite", QByteArray());
    QVERIFY(WriteDetailsFile(data + "/us-name-details.sqlite", FixtureDetails()));
    const QString folder = m_tmp.filePath("untouched");
    const ToolRun r = run({"--data", data, "--pages", m_pages, folder});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains("us-name-data.sqlite: no such table: usNameData"), qPrintable(r.err));
    QVERIFY(!QFileInfo::exists(folder));
}

// Without the iso-codes names the origins would depend on the machine: the tool stops and says why.
void tst_catalogtool::missingOriginDataStopsTheTool() {
    const QString folder = m_tmp.filePath("no-iso-codes");
    qputenv("QUILLORY_ISO_CODES", QFile::encodeName(m_tmp.filePath("no-such-folder")));
    const ToolRun r = run({"--data", m_data, folder});
    // Unset straight after the run and before any check. A failing QCOMPARE returns from the
    // function, and the tests that follow would otherwise inherit the wrong folder.
    qunsetenv("QUILLORY_ISO_CODES");
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains("the origin data of the iso-codes package") && r.err.contains("install iso-codes") &&
                 r.err.contains("no-such-folder"),
             qPrintable(r.err));
    QVERIFY(!QFileInfo::exists(folder));
}

void tst_catalogtool::folderIsOwnerOnlyUnderAnyUmask() {
    const QString folder = m_tmp.filePath("loose-umask");
    // A umask of 0 takes no permission away, so whatever is tight afterwards was set by the tool
    // itself. The mask belongs to the whole process and is inherited by the tool. It is put back
    // before the first check, since a failing check would return and leave it loose for later
    // tests.
    const mode_t old = ::umask(0);
    const ToolRun r = run({"--data", m_data, "--pages", m_pages, folder});
    ::umask(old);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(int(QFile::permissions(folder) & kOthers), 0);
    for (const char* f : {kDatabaseFileName, kPasswordFileName, kKeyFileName}) {
        const QFileDevice::Permissions p = QFile::permissions(QDir(folder).filePath(f));
        // An exact comparison, so an execute bit fails too. Qt on Unix reports the rights of the
        // current user beside those of the owner, which is why a file with mode 0600 shows both
        // the Owner and the User flags.
        QVERIFY2(
            p == (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser),
            f);
    }
    QVERIFY(!QFileInfo::exists(QDir(folder).filePath("quillory.lock")));
}

void tst_catalogtool::leftOverSideFilesAreReplaced() {
    const QString folder = m_tmp.filePath("leftovers");
    // A password and a key file without a database beside them: no store is there to be refused,
    // so the run needs no --replace. That the connection below succeeds shows the old pair did not
    // stay in place next to the new database.
    writeFile(folder + "/" + kPasswordFileName, "old\r\n");
    writeFile(folder + "/" + kKeyFileName, "OLDKEYAB\r\n");
    const ToolRun r = run({"--data", m_data, folder});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    ScriptedPrompter prompter;
    Database db(prompter, folder);
    QVERIFY(db.ConnectDatabase());
    QCOMPARE(db.GetFieldValue(Sql("select count(*) from tblmaster")), QStringLiteral("10"));
}

// The store must stay readable by the sqlcipher command-line tool, with the password and the settings the
// store states; the tool's own defaults do not read it.
void tst_catalogtool::sqlcipherToolOpensWithThePasswordAndSettings() {
    const QString cli = QStandardPaths::findExecutable("sqlcipher");
    if (cli.isEmpty())
        QSKIP("the sqlcipher command-line tool is not installed");
    ScriptedPrompter prompter;
    Database db(prompter, m_folder);
    const std::optional<QString> password = db.ReadDatabasePassword();
    QVERIFY(password && !password->isEmpty());
    // Feeds the script to the tool on its standard input. Closing the write channel gives it the
    // end of input, without which it would wait for more until the time limit. Only standard
    // output is returned, so a store that cannot be read gives an empty string, its error having
    // gone to standard error.
    const auto count = [&](const QByteArray& script) {
        QProcess p;
        p.start(cli, {"-batch", QDir(m_folder).filePath(kDatabaseFileName)});
        p.write(script + "select count(*) from tblmaster;\n");
        p.closeWriteChannel();
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    };
    const QByteArray key = "PRAGMA key = '" + password->toLatin1() + "';\n";
    // SQLCipher wants the key first and the cipher settings after it, before anything is read.
    // With both the count is 10. The three cases below, the key without the settings, no key at
    // all and a wrong password, must each give no output.
    QCOMPARE(count(key + CipherPragmas(kStoreCipher) + "\n"), QStringLiteral("10"));
    QCOMPARE(count(key), QString());
    QCOMPARE(count(""), QString());
    QCOMPARE(count("PRAGMA key = 'not the password';\n"), QString());
}

// Without --reviewed the tool applies the table it carries: each entry whose name and sex the data has leads
// them, and tblreviewed holds every entry for the card.
void tst_catalogtool::appliesItsReviewedTable() {
    const ReviewedEtymologies::Table shipped = EtymologyRules::ShippedReviewed();
    QVERIFY2(shipped.ok(), qPrintable(shipped.error));
    const QString folder = m_tmp.filePath("reviewed");
    const ToolRun r = run({"--shipped-reviewed", "--data", m_data, "--pages", m_pages, folder});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // Keys of lower-case name, tab and B or G, the form looked up for each shipped entry below.
    // The two sources write the sex differently, "m" in the details and "M" in the births, so Liam
    // becomes "liam", tab, "B" from either. Both are gathered because a name may occur in only one
    // of them.
    QSet<QString> inData;
    for (const DetailsRecord& d : FixtureDetails())
        inData << d.name.toLower() + (d.sex == "m" ? "\tB" : "\tG");
    for (const BirthsRecord& b : FixtureBirths())
        inData << b.name.toLower() + (b.sex == "M" ? "\tB" : "\tG");
    ScriptedPrompter prompter;
    Database db(prompter, folder);
    QVERIFY(db.ConnectDatabase());
    QCOMPARE(db.GetFieldValue(Sql("select count(*) from tblreviewed")), QString::number(shipped.entries.size()));
    int applied = 0;
    for (const ReviewedEtymology& e : shipped.entries) {
        if (!inData.contains(e.name.toLower() + QLatin1Char('\t') + e.sex))
            continue;
        ++applied;
        // Sorted by rowid, so the value read is that of the name's first row. The reviewed origin
        // and meaning must be exactly that row, not just one among several.
        const QString first = db.GetFieldValue(
            Sql("select org_desc || '|' || meaning_name from tblmaster, tblorg, tblmeaning where name_orgid = org_id "
                "and name_mid = meaning_id and name_desc = ") +
            Sql::value(e.name) + " and name_sex = " + Sql::value(e.sex) + " order by tblmaster.rowid ");
        QCOMPARE(first, e.origin + QLatin1Char('|') + e.meaning);
    }
    QVERIFY(applied > 0); // Liam and the top names of the fixture's births
    QVERIFY2(r.out.contains(QRegularExpression("reviewed: names applied: +\\d")), qPrintable(r.out));
}

void tst_catalogtool::refusesAFaultyReviewedTable() {
    const QString table = m_tmp.filePath("faulty.tsv");
    writeFile(table, QByteArray(ReviewedEtymologies::kHeader) + "\nCaleb\tB\tHebrew\tdog\tKalev\tuncertain\t\n");
    const QString folder = m_tmp.filePath("refused-table");
    const ToolRun r = run({"--reviewed", table, "--data", m_data, "--pages", m_pages, folder});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains("line 2: an entry marked uncertain needs a note"), qPrintable(r.err));
    QVERIFY(!QFileInfo::exists(folder));
}

// The word files of the whole-name checks go into tblwordsound and tbllexicon; one the package would hold
// but does not is said and left out.
void tst_catalogtool::writesTheWholeNameWords() {
    const QString words = m_tmp.filePath("words");
    // Of the three entries two are stored: adams(2), a second pronunciation, adds no word of its
    // own, and adams keeps the sounds of its first entry.
    writeFile(words + "/index.js", "export const dictionary = {\n  \"adams\": \"AE1 D AH0 M Z\",\n"
                                   "  \"adams(2)\": \"AE1 D AH0 M S\",\n  \"kirby\": \"K ER1 B IY0\"\n}\n");
    writeFile(words + "/en.json", "[\"ass\", \"Dick\"]");
    // Of these four words only cat and ram are stored. The capitalised Adams and the form with an
    // apostrophe are left out, which makes the 2 ordinary words of the report.
    writeFile(words + "/american-english", "Adams\ncat\ncat's\nram\n");
    const QString folder = m_tmp.filePath("words-home");
    ToolRun r = run({"--data", m_data, "--dictionary", words + "/index.js", "--offensive", words + "/en.json",
                     "--wordlist", words + "/american-english", folder});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY2(r.out.contains(QRegularExpression("whole-name words: +2 pronounced words, 2 offensive and 2 ordinary")),
             qPrintable(r.out));
    {
        ScriptedPrompter prompter;
        Database db(prompter, folder);
        QVERIFY(db.ConnectDatabase());
        // Packed a byte a token: the blob reads back as the dictionary's text.
        QStringList sounds;
        if (std::optional<Rowset> rs =
                db.OpenRecordset(Sql("select word, word_arpabet from tblwordsound order by word")))
            for (; !rs->isEOF(); rs->moveNext()) {
                // The type is checked before decoding: the column has to come back as bytes and
                // not as text, and Unstored then turns it into the dictionary's notation.
                QCOMPARE(rs->field(1).typeId(), int(QMetaType::QByteArray));
                sounds << rs->text(0) + '=' + Arpabet::Unstored(rs->field(1));
            }
        QCOMPARE(sounds, (QStringList{"adams=AE1 D AH0 M Z", "kirby=K ER1 B IY0"}));
        QCOMPARE(ReadColumn(db, "select lex_kind || ':' || lex_word from tbllexicon order by 1"),
                 (QStringList{"offensive:ass", "offensive:dick", "word:cat", "word:ram"}));
    }

    // Without the options, the files are looked for in the data folder, where the package puts them.
    const QString bare = m_tmp.filePath("words-missing");
    // Only the word list is named, so the dictionary is sought under the data folder, where the
    // fixture has none. A file missing from its usual place is reported and the build still
    // succeeds. One named by an option must be there, as refusesAFaultyWordFile checks.
    r = run({"--data", m_data, "--wordlist", words + "/american-english", bare});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY2(r.out.contains(m_data + "/cmu-pronouncing-dictionary/index.js is not there") &&
                 r.out.contains("the whole-name checks go without it"),
             qPrintable(r.out));
}

void tst_catalogtool::refusesAFaultyWordFile_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QByteArray>("content"); // empty: the file is not there
    QTest::addColumn<QString>("message");
    QTest::newRow("dictionary missing") << "--dictionary" << QByteArray() << "cannot read";
    QTest::newRow("not the dictionary") << "--dictionary" << QByteArray("module.exports = {}")
                                        << "is not the CMU dictionary's index.js";
    QTest::newRow("offensive not a list") << "--offensive" << QByteArray("{\"en\": 1}") << "not a list";
    QTest::newRow("word list missing") << "--wordlist" << QByteArray() << "cannot read";
}

void tst_catalogtool::refusesAFaultyWordFile() {
    QFETCH(QString, option);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    // The name carries the tag of the data row, so a file written for one row cannot turn up where
    // another row needs it missing.
    const QString file = m_tmp.filePath(QString("faulty-words-%1").arg(QTest::currentDataTag()));
    if (!content.isEmpty())
        writeFile(file, content);
    const QString folder = m_tmp.filePath("words-refused");
    const ToolRun r = run({"--data", m_data, option, file, folder});
    // A bad word file ends like a wrong argument, with 64, and before the folder is made. All rows
    // can therefore share one folder name: it must not exist after any of them.
    QCOMPARE(r.exitCode, 64);
    QVERIFY2(r.err.contains(message) && r.err.contains("nothing was changed"), qPrintable(r.err));
    QVERIFY(!QFileInfo::exists(folder));
}

// Runs with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(tst_catalogtool)
#include "tst_catalogtool.moc"
