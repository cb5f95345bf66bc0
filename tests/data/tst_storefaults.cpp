// SPDX-License-Identifier: MIT
#include "data/FolderLockFile.h"
#include "data/PasswordFile.h"
#include "data/ProgramEnd.h"
#include "data/StoreFiles.h"
#include "support/TestInstallation.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>
#include <sys/stat.h>

namespace {
// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void writeAll(const QString& path, const QByteArray& content) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}
// The permission bits of a file or folder, not following a link.
int modeOf(const QString& path) {
    // The mask 07777 drops the file type and keeps the permission bits with setuid, setgid and
    // sticky. A failed lstat gives -1, which equals no mode, so a missing file fails the
    // comparison.
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Recovers the real password from the side file and the key file, then searches the messages shown
// so far for it and for "PWD=". Both files must still be intact, with a first line to read, so
// callers damage the database file and leave these two alone.
bool mentionsSecret(const ScriptedPrompter& p, const TestInstallation& inst) {
    const QByteArray side = readAll(inst.path(kPasswordFileName));
    // The line ending in the key file is not part of the key; left on, the unscrambled text would
    // not be the password and the search would look for the wrong text.
    const QByteArray key = readAll(inst.path(kKeyFileName)).trimmed();
    const QString password = QString::fromLatin1(UnscrambleText(*FirstLine(side), key));
    for (const Message& m : p.shown())
        if (m.text.contains(password) || m.text.contains(QLatin1String("PWD=")))
            return true;
    return false;
}
} // namespace

// Puts a real store under faults from outside: a damaged database file, a lock held by another
// connection, a full disk, planted links and loose file permissions. The tests share one pattern:
// store a known value, cause the fault, check the message and the result, then read the value back
// to show that nothing was lost. Program ends are collected in `m_ended`, which is cleared before
// each test and data row.
class tst_storefaults : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_ended.clear();
        SetProgramEndHandler([this](int status) { m_ended << status; });
    }
    void damagedDatabaseFile_data();
    void damagedDatabaseFile();
    void lockedDatabaseIsReportedAndUnchanged();
    void fullDiskRollsBack();
    void linkBesideTheStoreIsRefused_data();
    void linkBesideTheStoreIsRefused();
    void filesAreOwnerOnlyUnderAnyUmask();

private:
    QList<int> m_ended;
};

void tst_storefaults::damagedDatabaseFile_data() {
    QTest::addColumn<QString>("damage");
    // A database of zero bytes must be refused and not taken for a new, empty one. SQLite itself
    // would open such a file without complaint.
    QTest::newRow("zero bytes") << "zero";
    QTest::newRow("first page only") << "truncated";
    QTest::newRow("random bytes") << "random";
}

void tst_storefaults::damagedDatabaseFile() {
    QFETCH(QString, damage);
    // Fifty names make the file longer than the 1024 bytes that the "truncated" case keeps, so
    // that a real part of it is lost.
    TestInstallation inst(SyntheticNames(50));
    inst.db->CloseDatabase();
    const QString path = inst.path(kDatabaseFileName);
    QByteArray content = readAll(path);
    if (damage == "zero")
        content.clear();
    else if (damage == "truncated")
        content.truncate(1024);
    else
        for (char& c : content)
            c = char(QRandomGenerator::global()->bounded(256));
    // Damages the database file alone. The password and key files stay readable, which
    // mentionsSecret needs at the end.
    writeAll(path, content);
    inst.prompter.expect("Failed to connect database!", "Error", MessageIcon::Critical);
    QVERIFY(!inst.db->ConnectDatabase());
    QCOMPARE(m_ended, QList<int>{1});
    QVERIFY(!inst.db->isOpen());
    QVERIFY(!mentionsSecret(inst.prompter, inst));
}

void tst_storefaults::lockedDatabaseIsReportedAndUnchanged() {
    TestInstallation inst(SyntheticNames(5));
    // Committed before the other connection takes its lock, so this is the row that must survive.
    QVERIFY(inst.db->ExecuteSQL("insert into tbltopn(t10_id, t10_name) values('01', 'Old')"));
    // A second program holds a write lock for longer than the busy timeout.
    Database other(inst.prompter, inst.folder());
    QVERIFY(other.ConnectDatabase());
    // IMMEDIATE takes the write lock at once. A plain BEGIN would wait for the first write and
    // leave the store free for the transaction below.
    QVERIFY(other.ExecuteSQL("BEGIN IMMEDIATE"));
    // Accepts a message with any text; the part that matters is checked afterwards on the last
    // message shown.
    inst.prompter.expectAny();
    // The && stops at the first statement that fails, and the false result tells RunInTransaction
    // not to commit.
    const bool saved = inst.db->RunInTransaction([&] {
        return inst.db->ExecuteSQL("delete from tbltopn") &&
               inst.db->ExecuteSQL("insert into tbltopn(t10_id, t10_name) values('01', 'New')");
    });
    QVERIFY(!saved);
    QVERIFY(inst.prompter.shown().last().text.contains(QStringLiteral("in use by another program")));
    // Releases the write lock before the final check. The delete and the insert must both have had
    // no effect: "Old" is still there and "New" is not.
    QVERIFY(other.ExecuteSQL("ROLLBACK"));
    QCOMPARE(inst.column("select t10_name from tbltopn"), QStringList{"Old"});
    QVERIFY(!mentionsSecret(inst.prompter, inst));
}

void tst_storefaults::fullDiskRollsBack() {
    TestInstallation inst(SyntheticNames(20));
    QVERIFY(inst.db->ExecuteSQL("insert into tblinitial(init_first) values('Old')"));
    const QString pages = inst.value("PRAGMA page_count");
    // Stands in for a full disk: capping the file at its present page count makes SQLite report
    // "full" as soon as it needs another page. The limit belongs to this connection and is not
    // stored in the file.
    QVERIFY(inst.db->ExecuteSQL(Sql("PRAGMA max_page_count = " + pages)));
    inst.prompter.expectAny();
    const bool saved = inst.db->RunInTransaction([&] {
        if (!inst.db->ExecuteSQL("delete from tblinitial"))
            return false;
        // 2000 rows of 200 characters are about 400,000 characters, far more than the pages freed
        // by the delete can take. Some inserts may succeed before the limit is hit, so the
        // rollback has to undo them as well as the delete.
        for (int i = 0; i < 2000; ++i)
            if (!inst.db->ExecuteSQL(Sql("insert into tblinitial(init_first, init_second) values(") +
                                     Sql::value(QString(200, QLatin1Char('x'))) + ", " +
                                     Sql::value(QString::number(i)) + ")"))
                return false;
        return true;
    });
    QVERIFY(!saved);
    QVERIFY(inst.prompter.shown().last().text.contains(QStringLiteral("disk is full")));
    // One row is expected, which proves both halves: the deleted row is back and no inserted row
    // remains.
    QCOMPARE(inst.column("select init_first from tblinitial"), QStringList{"Old"});
    QCOMPARE(inst.value("PRAGMA integrity_check"), QStringLiteral("ok"));
}

void tst_storefaults::linkBesideTheStoreIsRefused_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("log") << "Tovin.db-wal";
    QTest::newRow("index") << "Tovin.db-shm";
    QTest::newRow("lock") << "quillory.lock";
}

// A log, index or lock planted as a link would have the store write wherever it points.
void tst_storefaults::linkBesideTheStoreIsRefused() {
    QFETCH(QString, file);
    TestInstallation inst;
    QVERIFY(inst.ok());
    // A value to recognise later: reading 11 at the end shows that the same store opened again
    // with its data.
    QVERIFY(inst.db->ExecuteSQL("update tblsetup set topn = 11"));
    // Closing has to come first. QFile::link does not replace an existing file, so the log, index
    // or lock name must be free by then.
    inst.db->CloseDatabase();
    QTemporaryDir elsewhere;
    const QString target = QDir(elsewhere.path()).filePath("victim");
    writeAll(target, "keep me");
    QVERIFY(QFile::link(target, inst.path(file)));

    // The expected text is built from the folder and the file's name, so each row requires the
    // message for its own link.
    inst.prompter.expect(StoreFiles::LinkedFileMessage(inst.folder(), file), "Error", MessageIcon::Critical);
    QVERIFY(!inst.db->ConnectDatabase());
    QVERIFY(inst.prompter.verifyDone());
    QCOMPARE(m_ended, (QList<int>{1}));
    QVERIFY(!inst.db->isOpen());
    // The refusal must come before anything is written: opening the link for writing would have
    // changed the target.
    QCOMPARE(readAll(target), QByteArray("keep me"));
    // Gone, the store opens as before.
    QVERIFY(QFile::remove(inst.path(file)));
    QVERIFY(inst.db->ConnectDatabase());
    QCOMPARE(inst.value("select topn from tblsetup"), QStringLiteral("11"));
    QCOMPARE(readAll(target), QByteArray("keep me"));
}

void tst_storefaults::filesAreOwnerOnlyUnderAnyUmask() {
    // With a umask of 0 the system takes no permissions away, so the modes found below are those
    // the program itself asked for. The old value is put back before the final checks.
    const mode_t old = ::umask(0);
    QTemporaryDir parent;
    const QString folder = QDir(parent.path()).filePath("quillory");
    {
        // This block ends the connection and the folder lock before the modes are loosened below.
        ScriptedPrompter prompter;
        Database db(prompter, folder);
        QString error;
        QVERIFY2(CreateInstallation(db, folder, {}, &error), qPrintable(error));
        db.CloseDatabase();
        FolderLockFile lock;
        QCOMPARE(lock.tryLock(folder, "Quillory"), FolderLockFile::Result::Locked);
        QVERIFY(db.ConnectDatabase());
        // The write makes sure that the log and its index exist. The modes are read while the
        // store is open, since closing it may remove both.
        QVERIFY(db.ExecuteSQL("update tblsetup set topn = 12"));
        QCOMPARE(modeOf(folder), 0700);
        // The failure text gives the file and its mode in octal; a missing file shows as -1 there.
        for (const char* f : {"Tovin.db", "Tovin.db-wal", "Tovin.db-shm", "tovin.dll", "tovin.key", "quillory.lock"})
            QVERIFY2(modeOf(QDir(folder).filePath(f)) == 0600,
                     qPrintable(QStringLiteral("%1: %2").arg(f).arg(modeOf(QDir(folder).filePath(f)), 0, 8)));
    }
    // Loose modes left by an earlier program are taken back, and nothing gains a right.
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0777) == 0);
    QVERIFY(::chmod(QFile::encodeName(QDir(folder).filePath("Tovin.db")).constData(), 0666) == 0);
    // Has no owner write bit, to show that bits are removed and not set: 0444 becomes 0400, where
    // assigning a fixed 0600 would have added a right.
    QVERIFY(::chmod(QFile::encodeName(QDir(folder).filePath("tovin.key")).constData(), 0444) == 0);
    // A file that is not part of the store, placed in the same folder. It must keep its 0755, so
    // MakeOwnerOnly may not treat the folder's whole content alike.
    writeAll(QDir(folder).filePath("quillory"), "#!/bin/sh\n");
    QVERIFY(::chmod(QFile::encodeName(QDir(folder).filePath("quillory")).constData(), 0755) == 0);
    StoreFiles::MakeOwnerOnly(folder);
    ::umask(old);
    QCOMPARE(modeOf(folder), 0700);
    QCOMPARE(modeOf(QDir(folder).filePath("Tovin.db")), 0600);
    QCOMPARE(modeOf(QDir(folder).filePath("tovin.key")), 0400);
    // The program keeps its execute bit.
    QCOMPARE(modeOf(QDir(folder).filePath("quillory")), 0755);
}

QTEST_GUILESS_MAIN(tst_storefaults)
#include "tst_storefaults.moc"
