// SPDX-License-Identifier: MIT
// The catalogue tool as the scripts run it, on installations a parent may have: a store of the previous
// catalogue full of choices, builds and upgrades killed at each step, two first installs at once, a
// store left empty by a build that stopped, and a store held by a running Quillory.
#include "CatalogFixture.h"
#include "CatalogToolRun.h"
#include "catalog/CatalogUpgrade.h"
#include "catalog/StoreCheck.h"
#include "data/CipherSettings.h"
#include "data/Database.h"
#include "data/Installation.h"
#include "data/PasswordFile.h"
#include "data/StoreSettings.h"
#include "search/BrowseCounts.h"
#include "shell/InstanceLock.h"
#include "support/ScriptedPrompter.h"
#include "support/TestInstallation.h"
#include "together/PartnerStore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sqlcipher/sqlite3.h>

namespace {
// The schema the first catalogues were written with: no version, siblings allowed.
const char* const kPreviousSchema[] = {
    "CREATE TABLE tblorg (org_id INTEGER PRIMARY KEY, org_desc TEXT COLLATE NOCASE)",
    "CREATE TABLE tblmeaning (meaning_id INTEGER PRIMARY KEY, meaning_name TEXT COLLATE NOCASE)",
    "CREATE TABLE tblmaster (name_first TEXT COLLATE NOCASE, name_desc TEXT COLLATE NOCASE, name_sex TEXT COLLATE "
    "NOCASE, name_mid INTEGER, name_orgid INTEGER, name_select TEXT COLLATE NOCASE)",
    "CREATE TABLE tblresult (name_desc TEXT COLLATE NOCASE, name_orgid TEXT COLLATE NOCASE, name_sex TEXT COLLATE "
    "NOCASE, name_meaning TEXT COLLATE NOCASE, name_first TEXT COLLATE NOCASE, name_select TEXT COLLATE NOCASE)",
    "CREATE TABLE tbltopn (t10_id TEXT COLLATE NOCASE, t10_name TEXT COLLATE NOCASE, t10_orgid TEXT COLLATE NOCASE, "
    "t10_sex TEXT COLLATE NOCASE, t10_mid TEXT COLLATE NOCASE)",
    "CREATE TABLE tblinitial (init_first TEXT COLLATE NOCASE, init_second TEXT COLLATE NOCASE, init_third TEXT "
    "COLLATE NOCASE, init_other TEXT COLLATE NOCASE, init_desc TEXT COLLATE NOCASE)",
    "CREATE TABLE tblsetup (topn INTEGER, maxselect INTEGER, versionno TEXT COLLATE NOCASE, versiondate TEXT "
    "COLLATE NOCASE)",
    "CREATE TABLE tbltemp (name_desc TEXT COLLATE NOCASE, name_orgid INTEGER, name_sex TEXT COLLATE NOCASE, "
    "name_mid INTEGER, name_first TEXT COLLATE NOCASE, name_select TEXT COLLATE NOCASE)",
    "CREATE TABLE TEMPTOPN (name_desc TEXT COLLATE NOCASE, name_orgid TEXT COLLATE NOCASE, name_sex TEXT COLLATE "
    "NOCASE, name_mid TEXT COLLATE NOCASE, name_select TEXT COLLATE NOCASE)",
};

// The previous catalogue: a name with two meaning rows (ticked together, as the program ticks them), origins
// that the new one spells otherwise, a name the new one no longer has.
struct OldRow {
    const char* name;
    const char* sex;
    const char* origin;
    // Stored once per row even when empty, as for Nova: the join that fills the shortlist needs a
    // tblmeaning row for every name_mid.
    const char* meaning;
    // Becomes 'Y' or 'N' in name_select, and a 'Y' also puts the row into the shortlist,
    // tblresult.
    bool ticked;
};
// The counts the tests expect come from here: nine rows, six of them ticked, but five ticked
// names, since Anna's two meanings are one choice. The texts are pasted between single quotes into
// SQL, so an apostrophe in one would have to be doubled.
const OldRow kPreviousRows[] = {
    {"Anna", "G", "Hebrew", "grace", true},
    {"Anna", "G", "Hebrew", "favour", true},
    {"Anna", "B", "Swedish", "eagle", false},
    {"Liam", "B", "Irish", "strong-willed warrior", true},
    {"Nova", "G", "American", "", true},
    {"Rachmiel", "B", "Hebrew", "God has compassion", true},
    {"Rachmiel", "B", "Polish", "compassionate", false},
    {"Zed", "B", "English", "gone", true},
    {"McKay", "B", "Scottish", "son of fire", false},
};

// Writes a store as the previous tool did: SQLCipher 3's defaults, settings stated nowhere, user_version 0.
bool writePreviousStore(const QString& folder, bool withNames = true) {
    // The same password keys the database and, scrambled with the key below, goes into the
    // password file. The two must agree or the store no longer opens from its folder.
    const QByteArray password = "OldPassword0123456789abc";
    const QByteArray key = "QWERTYUI";
    QDir().mkpath(folder);
    sqlite3* db = nullptr;
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(kDatabaseFileName));
    bool ok = sqlite3_open(path.constData(), &db) == SQLITE_OK &&
              sqlite3_key(db, password.constData(), int(password.size())) == SQLITE_OK;
    // Everything goes into one transaction, so a statement that fails leaves no half-written store
    // behind.
    QString sql = "BEGIN;";
    for (const char* s : kPreviousSchema)
        sql += QString::fromLatin1(s) + ";";
    // Written even without names: that gives the store with a settings row and an empty catalogue.
    // verifyChoicesKept reads the two numbers back as "5,40".
    sql += "INSERT INTO tblsetup VALUES (5, 40, '1.0', '2024-05-01');";
    if (withNames) {
        // Each origin is kept once, in order of first appearance, because its place in this list
        // gives its org_id.
        QStringList origins;
        QStringList meanings;
        for (const OldRow& r : kPreviousRows) {
            if (!origins.contains(r.origin))
                origins << r.origin;
            meanings << r.meaning;
        }
        // Ids are the list position plus one: Hebrew 1, Swedish 2, Irish 3, American 4, Polish 5,
        // English 6, Scottish 7.
        for (int i = 0; i < origins.size(); ++i)
            sql += QString("INSERT INTO tblorg VALUES (%1, '%2');").arg(i + 1).arg(origins.at(i));
        int m = 0;
        for (const OldRow& r : kPreviousRows) {
            // The counter goes up here and is used again for name_mid below, so each row points at
            // its own meaning. The Polish Rachmiel, seventh in the list, gets meaning 7 and origin
            // 5.
            sql += QString("INSERT INTO tblmeaning VALUES (%1, '%2');").arg(++m).arg(r.meaning);
            // The first arg call fills %1 to %3 in one go; each later call fills the lowest
            // placeholder still left, so their order must follow the columns.
            sql += QString("INSERT INTO tblmaster VALUES ('%1', '%2', '%3', %4, %5, '%6');")
                       .arg(QString(r.name).left(1), r.name, r.sex)
                       .arg(m)
                       .arg(origins.indexOf(r.origin) + 1)
                       .arg(r.ticked ? "Y" : "N");
        }
        // The shortlist holds texts, not ids, and takes one line per ticked row: six lines, two of
        // them for Anna.
        sql += "INSERT INTO tblresult SELECT name_desc, org_desc, name_sex, meaning_name, name_first, 'Y' FROM "
               "tblmaster, tblorg, tblmeaning WHERE name_orgid = org_id AND name_mid = meaning_id AND name_select = "
               "'Y' ORDER BY tblmaster.rowid;";
        // Zed is ranked third on purpose: once the new catalogue drops him, ranks 01, 02 and 04
        // must remain with the gap at 03. The doubled quote stores O'Neil.
        sql += "INSERT INTO tbltopn VALUES ('01', 'Liam', 'Irish', 'B', 'strong-willed warrior');"
               "INSERT INTO tbltopn VALUES ('02', 'Anna', 'Hebrew', 'G', 'grace');"
               "INSERT INTO tbltopn VALUES ('03', 'Zed', 'English', 'B', 'gone');"
               "INSERT INTO tbltopn VALUES ('04', 'Nova', 'American', 'G', '');"
               "INSERT INTO tblinitial VALUES ('Liam', 'James', 'O''Neil', '', 'L.J.O.');"
               "INSERT INTO tblinitial VALUES ('Anna', 'Maria', 'O''Neil', 'K', 'A.M.K.O.');";
    }
    sql += "COMMIT;";
    // sqlite3_exec stops at the first statement that fails, so COMMIT is not reached and closing
    // the handle rolls the transaction back.
    ok = ok && sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    const auto write = [&](const char* name, const QByteArray& content) {
        QFile f(QDir(folder).filePath(name));
        return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
    };
    // The side files are written only when the database succeeded, key first. The caller gets
    // false if any of the three could not be written.
    return ok && write(kKeyFileName, key + "\r\n") && write(kPasswordFileName, ScrambleText(password, key) + "\r\n");
}

// The choices every complete store in these tests must still hold, the old one or the new one.
void verifyChoicesKept(const QString& folder) {
    // A failed check returns from this helper alone. The test is marked as failed, but the caller
    // carries on with its next line.
    ScriptedPrompter prompter;
    Database db(prompter, folder);
    QVERIFY(db.ConnectDatabase());
    // The check asks that these four are among the ticked names, not that they are the only ones,
    // so Zed in the old store or an extra tick such as McKay's does no harm.
    const QStringList ticked =
        ReadColumn(db, "select distinct name_desc from tblmaster where name_select = 'Y' order by name_desc");
    for (const char* name : {"Anna", "Liam", "Nova", "Rachmiel"})
        QVERIFY2(ticked.contains(name), name);
    // The old store holds Anna once a meaning, the new one once: her meanings share one row there.
    QVERIFY(!ReadColumn(db, "select name_desc from tblresult where name_desc = 'Anna'").isEmpty());
    // Zed is left out of the query because the old store ranks him and the new one cannot; without
    // him both must give the same list.
    QCOMPARE(ReadColumn(db, "select t10_id || ' ' || t10_name from tbltopn where t10_name <> 'Zed' order by t10_id"),
             (QStringList{"01 Liam", "02 Anna", "04 Nova"}));
    // Sorted by the initials, so Anna's come first although Liam's were inserted first.
    QCOMPARE(ReadColumn(db, "select init_desc from tblinitial order by init_desc"),
             (QStringList{"A.M.K.O.", "L.J.O."}));
    QCOMPARE(db.GetFieldValue(Sql("select topn || ',' || maxselect from tblsetup")), QStringLiteral("5,40"));
}
} // namespace

// Qt Test runs initTestCase first and then the other private slots as declared, calling a slot
// once per row when one of the same name ending in _data exists. The tests share the data files
// under m_data, which they only read through the tool, and each takes its own installation folder,
// so none depends on what another left behind.
class tst_catalogsafe : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void previousStoreOpensAndNewStoresStateTheirSettings();
    void upgradeKeepsEveryChoice();
    void upgradeAfterAKillKeepsWhatTheLogHeld();
    void killedUpgradeLeavesOneCompleteStore_data();
    void killedUpgradeLeavesOneCompleteStore();
    void killedFirstBuildLeavesNoStoreOrAComplete_data();
    void killedFirstBuildLeavesNoStoreOrAComplete();
    void emptyCatalogueIsNeverAccepted();
    void overlappingFirstInstallsEndWithOneStore();
    void runningProgramKeepsItsStore();
    void unreadableStoreIsLeftAlone();
    void matcherTakesRenamesAndTheFirstRow();
    void upgradeCarriesTheSettings_data();
    void upgradeCarriesTheSettings();

private:
    // Runs the tool to its end. The hook names a point and an action, such as "rows:kill" or
    // "rows:pause=3000".
    ToolRun run(const QStringList& args, const QByteArray& hook = {}) { return RunCatalogTool(args, hook); }
    // Returns while the tool is still at work, so a test can act during a pause; the test then has
    // to wait for the process itself.
    QProcess* start(const QStringList& args, const QByteArray& hook = {}) { return StartCatalogTool(args, hook, this); }
    // A null mode leaves the flag out, which is the plain first build.
    QStringList args(const QString& folder, const char* mode = "--upgrade") const;
    QString newFolder();

    // Holds every folder of the run and is removed with the test object.
    QTemporaryDir m_tmp;
    QString m_data;
    // Counts up over the whole run and is not reset, so the rows of one data-driven test get
    // separate folders too.
    int m_folders = 0;
};

// Writes the two source files every build reads. A failure here makes Qt Test skip the remaining
// tests instead of failing each one.
void tst_catalogsafe::initTestCase() {
    QVERIFY(m_tmp.isValid());
    m_data = m_tmp.filePath("data");
    QVERIFY(QDir().mkpath(m_data));
    QVERIFY(WriteDetailsFile(m_data + "/us-name-details.sqlite", FixtureDetails()));
    QVERIFY(WriteBirthsFile(m_data + "/us-name-data.sqlite", FixtureBirths()));
}

// Gives home1, home2 and so on, but does not create the folder: a first install has to cope with
// one that is not there yet.
QString tst_catalogsafe::newFolder() {
    return m_tmp.filePath(QString("home%1").arg(++m_folders));
}

QStringList tst_catalogsafe::args(const QString& folder, const char* mode) const {
    QStringList a{"--data", m_data, folder};
    // With a mode the list reads mode, --data, data folder, installation folder; with nullptr it
    // starts at --data.
    if (mode)
        a.prepend(mode);
    return a;
}

// Sets a store of each kind side by side: the old one must open as legacy and be reported as
// Older, the new one must open with its stated settings and be reported as Current.
void tst_catalogsafe::previousStoreOpensAndNewStoresStateTheirSettings() {
    const QString old = newFolder();
    QVERIFY(writePreviousStore(old));
    ScriptedPrompter prompter;
    Database db(prompter, old);
    QVERIFY(db.ConnectDatabase());
    QVERIFY(db.legacyCipher());
    // Nine rows, because the old schema gives Anna one for each meaning.
    QCOMPARE(db.GetFieldValue(Sql("select count(*) from tblmaster")), QStringLiteral("9"));
    db.CloseDatabase();
    QCOMPARE(StoreCheck::of(old).state, StoreState::Older);

    const QString fresh = newFolder();
    // On a folder without a store, --upgrade builds the first one and exits with 0.
    const ToolRun r = run(args(fresh));
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY(r.out.contains(QString("Catalogue version %1 written").arg(kCatalogVersion)));
    Database built(prompter, fresh);
    QVERIFY(built.ConnectDatabase());
    QVERIFY(!built.legacyCipher());
    // Values come back as text, so the numbers are turned into text for the comparison.
    QCOMPARE(built.GetFieldValue(Sql("PRAGMA cipher_page_size")), QString::number(kStoreCipher.pageSize));
    QCOMPARE(built.GetFieldValue(Sql("PRAGMA user_version")), QString::number(kCatalogVersion));
    built.CloseDatabase();
    QCOMPARE(StoreCheck::of(fresh).state, StoreState::Current);

    // Opened with SQLCipher's default settings and the right password, the new store does not read.
    const std::optional<StoreSecrets> secrets = ReadStoreSecrets(fresh);
    // The right password is needed here: it shows that the cipher settings alone keep the store
    // from reading below.
    QVERIFY(secrets);
    sqlite3* raw = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(QDir(fresh).filePath(kDatabaseFileName)).constData(), &raw), SQLITE_OK);
    // Setting a key does not test it. A mismatch shows only when a page is read, which is why the
    // next line runs a query.
    sqlite3_key(raw, secrets->password.constData(), int(secrets->password.size()));
    QCOMPARE(sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr), SQLITE_NOTADB);
    sqlite3_close(raw);

    // Run again as the scripts do, a current store is left exactly as it is.
    const QByteArray before = HashOf(QDir(fresh).filePath(kDatabaseFileName));
    const ToolRun again = run(args(fresh));
    QCOMPARE(again.exitCode, 0);
    QVERIFY(again.out.contains("up to date"));
    QCOMPARE(HashOf(QDir(fresh).filePath(kDatabaseFileName)), before);
}

// Follows one upgrade through all it leaves behind: the printed report, the choices in the new
// store, the untouched side files and the backup of the old store.
void tst_catalogsafe::upgradeKeepsEveryChoice() {
    const QString folder = newFolder();
    QVERIFY(writePreviousStore(folder));
    // The last comparison with the other parent's file goes across as it was stored.
    const Comparison compared{{{"Anna", "G", "Hebrew", "grace", 2, 1, 2, true}},
                              {{"Liam", "B", "Ireland", "strong-willed warrior", 1, 0, 0, true}},
                              {{"Zoë", "G", "Greek", "life", 0, 3, 0, false}}};
    {
        // The inner scope closes the connection before the hash below is taken. An opened store
        // uses a write-ahead log, so a row just saved might otherwise not be in the main file yet.
        ScriptedPrompter prompter;
        Database old(prompter, folder);
        QVERIFY(old.ConnectDatabase());
        QVERIFY(PartnerStore::SaveComparison(old, {"Sam", 0, "2026-12-01T10:00:00Z"}, compared));
    }
    // Taken after the comparison was saved, since that changes the store; the backup must match
    // this state byte for byte.
    const QByteArray oldStore = HashOf(QDir(folder).filePath(kDatabaseFileName));
    const QByteArray side = HashOf(QDir(folder).filePath(kPasswordFileName));
    const QByteArray key = HashOf(QDir(folder).filePath(kKeyFileName));

    const ToolRun r = run(args(folder));
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // Five ticked names lose Zed, leaving four. Six shortlist rows lose Zed and fold Anna's two
    // into one, leaving four. Four ranks lose Zed, leaving three.
    QVERIFY2(r.out.contains("Carried over: 4 of 5 ticked names, 4 of 6 shortlisted, 3 of 4 ranked, 2 full names."),
             qPrintable(r.out));
    QVERIFY2(r.out.contains("The last comparison, with Sam's choices, is kept."), qPrintable(r.out));
    {
        ScriptedPrompter prompter;
        Database fresh(prompter, folder);
        QVERIFY(fresh.ConnectDatabase());
        const std::optional<StoredComparison> kept = PartnerStore::LoadComparison(fresh);
        QVERIFY(kept);
        QCOMPARE(kept->file.label, QStringLiteral("Sam"));
        QCOMPARE(kept->comparison.both.size(), 1);
        // value(0) gives a default entry for an empty list, so a lost comparison fails the check
        // instead of crashing the test. Zoë is in neither catalogue and has to survive all the
        // same.
        QCOMPARE(kept->comparison.onlyTheirs.value(0).name, QStringLiteral("Zoë"));
        QCOMPARE(kept->comparison.onlyMine.value(0).myRank, 1);
    }
    // The line break is part of the text looked for, so the whole entry has to match, with sex and
    // origin.
    QVERIFY2(r.out.contains("  tick: Zed (B, English)\n") && r.out.contains("  shortlist: Zed (B, English)\n") &&
                 r.out.contains("  ranking: Zed (B, English)\n"),
             qPrintable(r.out));
    // The opening bracket limits the search to entries in the list of losses; the bare names may
    // appear elsewhere in the report.
    QVERIFY(!r.out.contains("Anna (") && !r.out.contains("Liam (") && !r.out.contains("Nova ("));
    verifyChoicesKept(folder);

    // The same password and key; the new catalogue's rows, not the old texts.
    QCOMPARE(HashOf(QDir(folder).filePath(kPasswordFileName)), side);
    QCOMPARE(HashOf(QDir(folder).filePath(kKeyFileName)), key);
    ScriptedPrompter prompter;
    Database db(prompter, folder);
    QVERIFY(db.ConnectDatabase());
    QVERIFY(!db.legacyCipher());
    // Nova's American origin is gone, so her tick moves to the row under Unknown. Anna appears
    // once, with neither her second meaning nor the unticked Swedish boy's row.
    QCOMPARE(ReadColumn(db, "select name_desc || '|' || org_desc from tblmaster, tblorg where name_orgid = org_id and "
                            "name_select = 'Y' order by 1"),
             (QStringList{"Anna|Hebrew", "Liam|Irish", "Nova|Unknown", "Rachmiel|Hebrew"}));
    // The ranks keep their numbers, gap included, while the origin text is the new catalogue's:
    // Nova was stored as American and now reads Unknown.
    QCOMPARE(ReadColumn(db, "select t10_id || ' ' || t10_name || ' ' || t10_orgid from tbltopn order by t10_id"),
             (QStringList{"01 Liam Irish", "02 Anna Hebrew", "04 Nova Unknown"}));
    QCOMPARE(db.GetFieldValue(Sql("select count(*) from tblmaster")), QStringLiteral("10"));
    // The upgraded catalogue counts its browses anew, with the ticks already carried.
    QCOMPARE(db.GetFieldValue(Sql("select count(*) from tblbrowsecount")),
             QString::number(BrowseCounts::CountStatements().size()));
    db.CloseDatabase();

    // The old store stays whole beside it under a dated name, and nothing else is left over.
    const QStringList backups = QDir(folder).entryList({"Tovin.db.backup-*"}, QDir::Files);
    // One upgrade makes one backup; a second would mean the old store was set aside twice.
    QCOMPARE(backups.size(), 1);
    QCOMPARE(HashOf(QDir(folder).filePath(backups.constFirst())), oldStore);
    QVERIFY(r.out.contains(backups.constFirst()));
    // The Hidden filter is needed because names that start with a dot are hidden on Unix and would
    // be passed over, making the check pass for nothing.
    QVERIFY(QDir(folder).entryList({".quillory-build-*"}, QDir::Dirs | QDir::Hidden).isEmpty());
    // The backup still holds the parents' choices, so neither group nor others may read it. The
    // mask picks out those two bits, and the result must be empty.
    QCOMPARE(QFile::permissions(QDir(folder).filePath(backups.constFirst())) &
                 (QFileDevice::ReadOther | QFileDevice::ReadGroup),
             QFileDevice::Permissions());
}

// Quillory killed after a tick leaves it in the store's write-ahead log; the upgrade reads it from there, and
// neither the log nor its index is left beside the new store.
void tst_catalogsafe::upgradeAfterAKillKeepsWhatTheLogHeld() {
    const QString open = newFolder();
    QVERIFY(writePreviousStore(open));
    const QString killed = newFolder();
    // The folder is made here because QFile::copy does not create the one it copies into.
    QVERIFY(QDir().mkpath(killed));
    ScriptedPrompter prompter;
    Database db(prompter, open);
    QVERIFY(db.ConnectDatabase());
    // The test rests on this mode: without it there would be no log to copy.
    QCOMPARE(db.GetFieldValue(Sql("PRAGMA journal_mode")), QStringLiteral("wal"));
    // McKay is unticked in kPreviousRows, so a tick found later can have come only from this
    // update.
    QVERIFY(db.ExecuteSQL(Sql("update tblmaster set name_select = 'Y' where name_desc = 'McKay'")));
    // The files as a kill leaves them: the store and its log, copied while the connection is still open.
    for (const QString& name : {QStringLiteral("Tovin.db"), QStringLiteral("Tovin.db-wal"),
                                QString::fromLatin1(kPasswordFileName), QString::fromLatin1(kKeyFileName)})
        QVERIFY2(QFile::copy(QDir(open).filePath(name), QDir(killed).filePath(name)), qPrintable(name));
    // An empty log would mean the tick is not in it and the test proves nothing. The -shm index is
    // not copied, as SQLite rebuilds it from the log.
    QVERIFY(QFileInfo(QDir(killed).filePath("Tovin.db-wal")).size() > 0);
    // Closing comes after the copying, because SQLite moves the log into the store and deletes it
    // when the last connection closes.
    db.CloseDatabase();

    const ToolRun r = run(args(killed));
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // The five ticked names of the old catalogue plus McKay make six, and Zed is again the one
    // lost.
    QVERIFY2(r.out.contains("Carried over: 5 of 6 ticked names"), qPrintable(r.out));
    // A log left beside a store of the same name would be taken by SQLite as belonging to it,
    // though it was written for the old one.
    for (const char* scratch : {"Tovin.db-wal", "Tovin.db-shm", "Tovin.db-journal"})
        QVERIFY2(!QFileInfo::exists(QDir(killed).filePath(scratch)), scratch);
    Database fresh(prompter, killed);
    QVERIFY(fresh.ConnectDatabase());
    QCOMPARE(fresh.GetFieldValue(Sql("select name_select from tblmaster where name_desc = 'McKay'")),
             QStringLiteral("Y"));
    fresh.CloseDatabase();
    verifyChoicesKept(killed);
}

void tst_catalogsafe::killedUpgradeLeavesOneCompleteStore_data() {
    QTest::addColumn<QByteArray>("point");
    // Each point becomes a row of its own, so a failure names the step. An upgrade has "carried"
    // and "backup", which the list for a first build lacks.
    for (const char* p : {"locked", "created", "rows", "carried", "checked", "backup", "swapped"})
        QTest::newRow(p) << QByteArray(p);
}

// Leaves open which store the kill left, the old or the new: either is right as long as it is
// complete and holds the choices.
void tst_catalogsafe::killedUpgradeLeavesOneCompleteStore() {
    QFETCH(QByteArray, point);
    const QString folder = newFolder();
    QVERIFY(writePreviousStore(folder));
    const ToolRun killed = run(args(folder), point + ":kill");
    // Checked first, because a point that is not reached would let the tool finish normally and
    // the rest would pass without testing a kill.
    QVERIFY2(killed.killed, qPrintable(killed.out + killed.err));
    QVERIFY(killed.out.contains("hook: kill at " + point));

    const StoreCheck after = StoreCheck::of(folder);
    QVERIFY2(after.complete(), qPrintable(after.detail));
    verifyChoicesKept(folder);

    // The next run finishes the upgrade, with the choices.
    const ToolRun again = run(args(folder));
    QVERIFY2(again.exitCode == 0, qPrintable(again.err));
    QCOMPARE(StoreCheck::of(folder).state, StoreState::Current);
    verifyChoicesKept(folder);
    QVERIFY(QDir(folder).entryList({".quillory-build-*"}, QDir::Dirs | QDir::Hidden).isEmpty());
}

void tst_catalogsafe::killedFirstBuildLeavesNoStoreOrAComplete_data() {
    QTest::addColumn<QByteArray>("point");
    // Says whether a store must exist after the kill. It is true for "swapped" alone; at the
    // earlier points the folder must still count as having none.
    QTest::addColumn<bool>("storeThere");
    QTest::newRow("locked") << QByteArray("locked") << false;
    QTest::newRow("created") << QByteArray("created") << false;
    QTest::newRow("rows") << QByteArray("rows") << false;
    QTest::newRow("checked") << QByteArray("checked") << false;
    // A kill at this point must still be reported as Missing, not as a broken store.
    QTest::newRow("side-files") << QByteArray("side-files") << false;
    QTest::newRow("swapped") << QByteArray("swapped") << true;
}

void tst_catalogsafe::killedFirstBuildLeavesNoStoreOrAComplete() {
    QFETCH(QByteArray, point);
    QFETCH(bool, storeThere);
    const QString folder = newFolder();
    // The killed run has no mode and the next one uses --upgrade, so a build stopped under one can
    // be finished under the other.
    const ToolRun killed = run(args(folder, nullptr), point + ":kill");
    QVERIFY2(killed.killed, qPrintable(killed.out + killed.err));
    const StoreCheck after = StoreCheck::of(folder);
    QCOMPARE(after.state, storeThere ? StoreState::Current : StoreState::Missing);

    const ToolRun again = run(args(folder));
    QVERIFY2(again.exitCode == 0, qPrintable(again.err));
    const StoreCheck done = StoreCheck::of(folder);
    QCOMPARE(done.state, StoreState::Current);
    QCOMPARE(done.names, 10);
    ScriptedPrompter prompter;
    Database db(prompter, folder);
    // Opening the store shows that its side files fit it, even where the killed run had left some
    // of its own.
    QVERIFY(db.ConnectDatabase());
}

// A build of the previous tool killed while writing rows left the settings row and no names.
void tst_catalogsafe::emptyCatalogueIsNeverAccepted() {
    const QString folder = newFolder();
    // Without names the store has its tables, its settings row and good side files, so only the
    // empty catalogue can give it away.
    QVERIFY(writePreviousStore(folder, false));
    const StoreCheck check = StoreCheck::of(folder);
    QCOMPARE(check.state, StoreState::Incomplete);
    QCOMPARE(check.detail, QStringLiteral("its catalogue holds no names"));

    const ToolRun r = run(args(folder));
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY2(r.out.contains("is not a complete store (its catalogue holds no names): it is set aside"),
             qPrintable(r.out));
    QCOMPARE(StoreCheck::of(folder).names, 10);
    // The incomplete store's files are kept under new names, not deleted.
    QCOMPARE(QDir(folder).entryList({"Tovin.db.incomplete-*"}, QDir::Files).size(), 3);

    // A store without its side files is the start of a build that stopped, too.
    const QString bare = newFolder();
    QVERIFY(QDir().mkpath(bare));
    QFile empty(QDir(bare).filePath(kDatabaseFileName));
    // Opening for writing is enough to create the file, which stays at zero bytes.
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QCOMPARE(StoreCheck::of(bare).state, StoreState::Incomplete);
    // Run without a mode: an incomplete store does not need --upgrade to be replaced.
    const ToolRun second = run(args(bare, nullptr));
    QVERIFY2(second.exitCode == 0, qPrintable(second.err));
    QCOMPARE(StoreCheck::of(bare).state, StoreState::Current);
}

void tst_catalogsafe::overlappingFirstInstallsEndWithOneStore() {
    const QString folder = newFolder();
    // The pause of three seconds leaves time for the second tool to start and run into the lock.
    QProcess* first = start(args(folder), "rows:pause=3000");
    // The second starts once the first holds the folder's lock, paused in the middle of its rows.
    QByteArray said;
    // Each read empties the buffer, so the pieces are added up; otherwise a message split over two
    // reads would be missed.
    QTRY_VERIFY_WITH_TIMEOUT((said += first->readAllStandardOutput()).contains("hook: pause"), 20000);
    QProcess* second = start(args(folder));
    QVERIFY(first->waitForFinished(60000));
    QVERIFY(second->waitForFinished(60000));
    const QString out2 = QString::fromUtf8(second->readAllStandardOutput());
    QVERIFY2(first->exitCode() == 0, first->readAllStandardError().constData());
    QVERIFY2(second->exitCode() == 0, second->readAllStandardError().constData());
    // The first text shows that the second tool waited instead of giving up, the other that it
    // then found the finished store and accepted it.
    QVERIFY2(out2.contains("Waiting for another quillory-catalog") && out2.contains("built meanwhile"),
             qPrintable(out2));
    QCOMPARE(StoreCheck::of(folder).state, StoreState::Current);
    QCOMPARE(StoreCheck::of(folder).names, 10);
    ScriptedPrompter prompter;
    Database db(prompter, folder);
    QVERIFY(db.ConnectDatabase());
}

void tst_catalogsafe::runningProgramKeepsItsStore() {
    const QString folder = newFolder();
    QVERIFY(writePreviousStore(folder));
    const QByteArray before = HashOf(QDir(folder).filePath(kDatabaseFileName));
    ScriptedPrompter prompter;
    // Starts as true, so the check below proves that the call set it to false.
    bool refused = true;
    // The test process plays the running program by holding the same lock.
    std::unique_ptr<FolderLockFile> lock = AcquireInstanceLock(folder, prompter, &refused);
    QVERIFY(lock && !refused);

    // Even --replace, which rebuilds a store that is up to date, must stop at the lock. Exit code
    // 3 sets this case apart from the 1 given for an unusable store.
    for (const char* mode : {"--upgrade", "--replace"}) {
        const ToolRun r = run(args(folder, mode));
        QCOMPARE(r.exitCode, 3);
        QVERIFY2(r.err.contains("Quillory is open on") && r.err.contains("nothing was changed"), qPrintable(r.err));
        QCOMPARE(HashOf(QDir(folder).filePath(kDatabaseFileName)), before);
    }
    // With the lock released the same command succeeds, so the lock was what held it back.
    lock.reset();
    QCOMPARE(run(args(folder)).exitCode, 0);
    // A program started while the tool works is told the folder is in use.
    QProcess* tool = start(args(folder, "--replace"), "rows:pause=2000");
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT((said += tool->readAllStandardOutput()).contains("hook: pause"), 20000);
    prompter.expectAny();
    lock = AcquireInstanceLock(folder, prompter, &refused);
    QVERIFY(!lock && refused);
    // The refused program must not have disturbed the tool, which finishes its work as usual.
    QVERIFY(tool->waitForFinished(30000));
    QCOMPARE(tool->exitCode(), 0);
}

// Here the store may be perfectly good and just have the wrong key beside it, so unlike an empty
// catalogue it is neither set aside nor rebuilt.
void tst_catalogsafe::unreadableStoreIsLeftAlone() {
    const QString folder = newFolder();
    QVERIFY(writePreviousStore(folder));
    QFile key(QDir(folder).filePath(kKeyFileName));
    // Opening for writing empties the file, so nothing of the right key remains.
    QVERIFY(key.open(QIODevice::WriteOnly));
    key.write("ZZZZZZZZ\r\n");
    // Closing flushes the buffered bytes; the tool would otherwise still read an unfinished key
    // file.
    key.close();
    const QByteArray before = HashOf(QDir(folder).filePath(kDatabaseFileName));
    // The cast gives both entries one type, without which the compiler cannot deduce the list.
    for (const char* mode : {"--upgrade", static_cast<const char*>(nullptr)}) {
        const ToolRun r = run(args(folder, mode));
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("cannot be used: it does not open with its password side file") &&
                     r.err.contains("left as it is"),
                 qPrintable(r.err));
        QCOMPARE(HashOf(QDir(folder).filePath(kDatabaseFileName)), before);
    }
}

// Matching on its own: origins through the new catalogue's renames, names through its rewrites, the one row
// of a name and sex when the origin is gone, and nothing guessed where two rows remain.
void tst_catalogsafe::matcherTakesRenamesAndTheFirstRow() {
    // Each old row tries one rule. Aneia's origin and Alec zander's name are renamed; Miro's and
    // Caleb's origins are gone with one row left for each; Zara has two rows left and takes the
    // first; Babygirl has none.
    TestInstallation old({{"Aneia", "G", "United States", "grace"},
                          {"Alec zander", "B", "English", "defender"},
                          {"Zara", "G", "Persian", "princess"},
                          {"Miro", "B", "Slavic", "peace"},
                          {"Babygirl", "B", "English", "baby girl"},
                          {"Caleb", "B", "English", "dog"}});
    QVERIFY(old.ok());
    // All six are ticked, so each has to appear either in the new store or among the unmatched.
    QVERIFY(old.db->ExecuteSQL("update tblmaster set name_select = 'Y'"));
    QVERIFY(
        old.db->ExecuteSQL("insert into tblresult (name_desc, name_orgid, name_sex, name_meaning, name_first, "
                           "name_select) select name_desc, org_desc, name_sex, meaning_name, name_first, 'Y' "
                           "from tblmaster, tblorg, tblmeaning where name_orgid = org_id and name_mid = meaning_id"));
    // The last comparison held a name of the old catalogue that the new one dropped, and one it keeps.
    const Comparison compared{{{"Babygirl", "B", "English", "baby girl", 1, 1, 2, true}},
                              {{"Caleb", "B", "English", "dog", 2, 0, 0, true}},
                              {{"Zoë", "G", "Greek", "life", 0, 3, 0, false}}};
    QVERIFY(PartnerStore::SaveComparison(*old.db, {"Sam", 0, "2026-12-01T10:00:00Z"}, compared));
    // The name's origins changed: Caleb's English row went, Zara's Persian one too, under two other origins.
    TestInstallation fresh({{"Aneia", "G", "American", "grace"},
                            {"Alexander", "B", "English", "defender"},
                            {"Caleb", "B", "Hebrew", "dog"},
                            {"Zara", "G", "English", "princess"},
                            {"Zara", "G", "Arabic", "radiant flower"},
                            {"Miro", "B", "Unknown", "peace"}});
    QVERIFY(fresh.ok());
    // The first function translates origins, the second names. Both must return what they do not
    // know unchanged, or the other rows would stop matching.
    CatalogUpgrade upgrade([](const QString& o) { return o == "United States" ? QStringLiteral("American") : o; },
                           [](const QString& n) { return n == "Alec zander" ? QStringLiteral("Alexander") : n; });
    QString error;
    // The upgrade object carries the choices between the stores, so reading the old one has to
    // come before writing to the new one.
    QVERIFY(upgrade.readChoices(*old.db, &error));
    QVERIFY2(upgrade.carryInto(*fresh.db, &error), qPrintable(error));
    // A name and sex that survive keep the choice on their first row.
    QCOMPARE(fresh.column("select name_desc || '|' || org_desc from tblmaster, tblorg where name_orgid = org_id and "
                          "name_select = 'Y' order by 1"),
             (QStringList{"Alexander|English", "Aneia|American", "Caleb|Hebrew", "Miro|Unknown", "Zara|English"}));
    // The shortlist stores the origin as text, so this shows that the matched row's origin was
    // written and not the old one: Caleb moves from English to Hebrew.
    QCOMPARE(fresh.column("select name_desc || '|' || name_orgid from tblresult order by 1"),
             (QStringList{"Alexander|English", "Aneia|American", "Caleb|Hebrew", "Miro|Unknown", "Zara|English"}));
    // Only the name the new catalogue lacks is listed: as a tick, a shortlisted name and a compared one; the other
    // parent's name that was never in the catalogue is no loss.
    QStringList lost;
    for (const CatalogUpgrade::Unmatched& u : upgrade.unmatched())
        lost << u.list + QLatin1Char(':') + u.entry.name;
    // The order is part of the check: ticks, then the shortlist, then the comparison. No rank
    // appears, as the old store had none.
    QCOMPARE(lost, (QStringList{"tick:Babygirl", "shortlist:Babygirl", "comparison:Babygirl"}));
    QVERIFY(upgrade.summary().contains("  comparison: Babygirl (B, English)"));
    const std::optional<StoredComparison> kept = PartnerStore::LoadComparison(*fresh.db);
    QVERIFY(kept);
    // Caleb's entry stays although his English origin is gone, because the name itself is still in
    // the catalogue.
    QCOMPARE(kept->comparison.onlyMine.value(0).name, QStringLiteral("Caleb"));
}

void tst_catalogsafe::upgradeCarriesTheSettings_data() {
    QTest::addColumn<bool>("oldHasTable");
    QTest::newRow("store with settings") << true;
    // A store from before the settings table carries none, and the new store starts without any.
    QTest::newRow("store from before settings") << false;
}

// The parent's settings are personal texts: they go across as typed, quotes and accents included.
void tst_catalogsafe::upgradeCarriesTheSettings() {
    QFETCH(bool, oldHasTable);
    TestInstallation old({{"Dorothy", "G", "Greek", "gift of God"}});
    QVERIFY(old.ok());
    if (oldHasTable) {
        QVERIFY(StoreSettings::Set(*old.db, "card.year", "1988"));
        QVERIFY(StoreSettings::Set(*old.db, "wholename.family", "O'Neil-Brontë"));
    } else {
        // A test installation comes with the table, so it is dropped to get the shape of the older
        // store.
        QVERIFY(old.db->ExecuteSQL("drop table tblsettings"));
    }
    TestInstallation fresh({{"Dorothy", "G", "Greek", "gift of God"}});
    QVERIFY(fresh.ok());
    // A value of the new store's own makes both rows tell something: 1988 must replace it when the
    // old store has settings, and it must stay when there are none.
    QVERIFY(StoreSettings::Set(*fresh.db, "card.year", "2000"));
    // Built without rename functions, so names and origins are matched as they are.
    CatalogUpgrade upgrade;
    QString error;
    // Must succeed in both rows: a missing settings table counts as no settings, not as an error.
    QVERIFY2(upgrade.readChoices(*old.db, &error), qPrintable(error));
    QVERIFY2(upgrade.carryInto(*fresh.db, &error), qPrintable(error));
    if (oldHasTable) {
        QCOMPARE(upgrade.settingsCarried(), 2);
        QCOMPARE(StoreSettings::Get(*fresh.db, "card.year"), QStringLiteral("1988"));
        // The apostrophe would end a quoted SQL text early and the accent would suffer from a
        // wrong encoding, so this one value tests both.
        QCOMPARE(StoreSettings::Get(*fresh.db, "wholename.family"), QStringLiteral("O'Neil-Brontë"));
        QVERIFY(upgrade.summary().contains("2 settings kept."));
    } else {
        QCOMPARE(upgrade.settingsCarried(), 0);
        // The new store's own key is still the only one, so nothing was added or cleared.
        QCOMPARE(fresh.column("select setting_key from tblsettings"), QStringList{"card.year"});
    }
}

// Starts the tests with a QCoreApplication, so they run without a display.
QTEST_GUILESS_MAIN(tst_catalogsafe)
#include "tst_catalogsafe.moc"
