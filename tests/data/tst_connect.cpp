// SPDX-License-Identifier: MIT
#include "data/CipherSettings.h"
#include "data/PasswordFile.h"
#include "data/ProgramEnd.h"
#include "data/StoreKey.h"
#include "support/TestInstallation.h"

#include <QFile>
#include <QTest>
#include <cstdlib>
#include <sqlcipher/sqlite3.h>

namespace {
// Opens with Truncate, so the new content replaces the old file whole. QFile closes and flushes
// when `f` goes out of scope, so the bytes are on disk before the caller tries to connect. A
// failed QVERIFY in here returns from this helper, not from the test that called it.
void writeFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}
} // namespace

// Checks how a store is opened from its three files: the database, the password side file and the
// key file. Tests damage or inspect a closed store, then reconnect through Database or go around
// it with the raw sqlite3 calls. A scripted prompter states which message must appear, and the
// program-end handler records exit statuses in `m_ended` in place of a real exit. The key
// derivation is checked first against fixed vectors and then against SQLCipher itself on a real
// store.
class tst_connect : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and before each data row, so `m_ended` holds the
    // statuses of the current row alone.
    void init() {
        m_ended.clear();
        SetProgramEndHandler([this](int status) { m_ended << status; });
    }
    void failures_data();
    void failures();
    void zeroByteSideFileOpensPlainDatabase();
    void databaseIsEncrypted();
    void filesAreOwnerOnly();
    void keyDerivation_data();
    void keyDerivation();
    void rawKeyIsTheStoresKey();

private:
    QList<int> m_ended;
};

void tst_connect::failures_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("message");
    QTest::newRow("no side file") << "remove-side"
                                  << "Failed to connect database!";
    QTest::newRow("no key file") << "remove-key"
                                 << "Failed to connect database!";
    // The side file here is not empty: it holds "\r\nrest", whose first line is. That is reported
    // as corruption, while a side file of zero bytes means a plain database, as the next test
    // shows.
    QTest::newRow("empty first line") << "empty-line"
                                      << "Database is corrupted!";
    QTest::newRow("wrong password") << "wrong-password"
                                    << "Failed to connect database!";
    QTest::newRow("no database") << "remove-db"
                                 << "Failed to connect database!";
}

void tst_connect::failures() {
    QFETCH(QString, damage);
    QFETCH(QString, message);
    TestInstallation inst;
    QVERIFY(inst.ok());
    // Closed before the damage, so that ConnectDatabase below has to read the files again instead
    // of using an open connection.
    inst.db->CloseDatabase();
    const QString side = inst.path(kPasswordFileName);
    if (damage == "remove-side")
        QFile::remove(side);
    else if (damage == "remove-key")
        QFile::remove(inst.path(kKeyFileName));
    else if (damage == "empty-line")
        writeFile(side, "\r\nrest");
    else if (damage == "wrong-password")
        writeFile(side, "WRONGPASSWORD\r\n");
    else if (damage == "remove-db")
        QFile::remove(inst.path(kDatabaseFileName));
    // The message has to be announced before the attempt, because the prompter is asked while
    // ConnectDatabase runs.
    inst.prompter.expect(message, "Error", MessageIcon::Critical);
    QVERIFY(!inst.db->ConnectDatabase());
    // Compares the whole list: a failed connection ends the program once, with status 1. A second
    // end would give {1, 1} and fail.
    QCOMPARE(m_ended, QList<int>{1});
    QVERIFY(inst.prompter.allSeen());
    // A missing database is never created by the attempt.
    if (damage == "remove-db")
        QVERIFY(!QFile::exists(inst.path(kDatabaseFileName)));
}

void tst_connect::zeroByteSideFileOpensPlainDatabase() {
    QTemporaryDir dir;
    sqlite3* raw = nullptr;
    // Opened without a key, so SQLite writes an ordinary unencrypted file. The store is built by
    // hand because TestInstallation makes an encrypted one.
    QCOMPARE(sqlite3_open(QFile::encodeName(dir.filePath(kDatabaseFileName)).constData(), &raw), SQLITE_OK);
    sqlite3_exec(raw, "create table tblsetup(versionno text); insert into tblsetup values('2.0')", nullptr, nullptr,
                 nullptr);
    sqlite3_close(raw);
    // Zero bytes in the side file select the unencrypted open. The key file below is still
    // written, so its absence cannot be what decides the outcome.
    writeFile(dir.filePath(kPasswordFileName), "");
    writeFile(dir.filePath(kKeyFileName), "ABCDEFGH\r\n");
    ScriptedPrompter prompter;
    Database db(prompter, dir.path());
    QVERIFY(db.ConnectDatabase());
    QCOMPARE(db.GetFieldValue("select versionno from tblsetup "), QStringLiteral("2.0"));
    db.CloseDatabase();
    // The second connection shows that opening a plain store leaves its files in a state that
    // opens again.
    QVERIFY(db.ConnectDatabase());
    QVERIFY(m_ended.isEmpty());
}

void tst_connect::databaseIsEncrypted() {
    TestInstallation inst({{"Anna", "G", "Hebrew", "grace"}});
    inst.db->CloseDatabase();
    sqlite3* raw = nullptr;
    // Succeeds even on an encrypted file, since sqlite3_open does not read the content yet. The
    // first query has to read the header page, and that is where the missing key shows.
    QCOMPARE(sqlite3_open(QFile::encodeName(inst.path(kDatabaseFileName)).constData(), &raw), SQLITE_OK);
    QVERIFY(sqlite3_exec(raw, "select count(*) from sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK);
    sqlite3_close(raw);
    QFile db(inst.path(kDatabaseFileName));
    QVERIFY(db.open(QIODevice::ReadOnly));
    // Looks for a name the fixture stored, in the raw bytes. It would be found if the pages were
    // written as plain text.
    QVERIFY(!db.readAll().contains("Anna"));
}

void tst_connect::filesAreOwnerOnly() {
    TestInstallation inst;
    for (const char* name : {kDatabaseFileName, kPasswordFileName, kKeyFileName}) {
        // Tests the read and write bits of group and others; execute bits are not looked at. The
        // file's name is the failure message, which tells the three passes apart.
        const QFile::Permissions p = QFile::permissions(inst.path(name));
        QVERIFY2(!(p & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther)), name);
    }
}

void tst_connect::keyDerivation_data() {
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QByteArray>("salt");
    QTest::addColumn<int>("iterations");
    QTest::addColumn<QByteArray>("expected");
    // RFC 6070's vectors, and a key of two blocks as the store's is.
    QTest::newRow("c=1") << QByteArray("password") << QByteArray("salt") << 1
                         << QByteArray("0c60c80f961f0e71f3a9b524af6012062fe037a6");
    QTest::newRow("c=2") << QByteArray("password") << QByteArray("salt") << 2
                         << QByteArray("ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957");
    QTest::newRow("c=4096") << QByteArray("password") << QByteArray("salt") << 4096
                            << QByteArray("4b007901b765489abead49d926f721d065a429c1");
    // The expected text has 50 hex digits, so 25 bytes are asked for. SHA-1 gives 20 bytes a
    // block: the first block is used whole and the second is cut to 5.
    QTest::newRow("two blocks, cut") << QByteArray("passwordPASSWORDpassword")
                                     << QByteArray("saltSALTsaltSALTsaltSALTsaltSALTsalt") << 4096
                                     << QByteArray("3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038");
    // The lengths 9 and 5 are needed: without them QByteArray would stop at the NUL and hold
    // "pass" and "sa".
    QTest::newRow("nul bytes") << QByteArray("pass\0word", 9) << QByteArray("sa\0lt", 5) << 4096
                               << QByteArray("56fa6aa75548099dcc37d7f03425e0c3");
    // HMAC-SHA1 works on blocks of 64 bytes and hashes a longer key first, so 100 bytes take that
    // other path.
    QTest::newRow("password longer than a block")
        << QByteArray(100, 'p') << QByteArray("salt") << 1 << QByteArray("36fd47adbebbb152891db1ee7b82c9f404e41da1");
}

void tst_connect::keyDerivation() {
    QFETCH(QByteArray, password);
    QFETCH(QByteArray, salt);
    QFETCH(int, iterations);
    QFETCH(QByteArray, expected);
    // Two hex digits make one byte, so the expected text also sets the key length: 40 digits ask
    // for 20 bytes.
    QCOMPARE(StoreKey::Pbkdf2HmacSha1(password, salt, iterations, int(expected.size() / 2)).toHex(), expected);
}

void tst_connect::rawKeyIsTheStoresKey() {
    TestInstallation inst({{"Anna", "G", "Hebrew", "grace"}});
    const QByteArray password = inst.db->ReadDatabasePassword().value().toLatin1();
    inst.db->CloseDatabase();
    const QString path = inst.path(kDatabaseFileName);
    // Opens the store with the given key and returns the number of rows in tblmaster. The order
    // matters: the key comes first, then the cipher settings, and both before the first query
    // reads a page. With a wrong key the query fails, the callback never runs and `count` stays
    // -1.
    const auto names = [&path](const QByteArray& key) {
        sqlite3* raw = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &raw);
        sqlite3_key(raw, key.constData(), int(key.size()));
        sqlite3_exec(raw, CipherPragmas(kStoreCipher).constData(), nullptr, nullptr, nullptr);
        int count = -1;
        sqlite3_exec(
            raw, "select count(*) from tblmaster",
            [](void* out, int, char** values, char**) {
                *static_cast<int*>(out) = std::atoi(values[0]);
                return 0;
            },
            &count, nullptr);
        sqlite3_close(raw);
        return count;
    };
    const std::optional<QByteArray> rawKey = StoreKey::RawKey(path, password, kStoreCipher);
    QVERIFY(rawKey);
    // SQLCipher's raw key notation is x'...' around 64 hex digits, which makes 67 characters.
    QCOMPARE(rawKey->size(), 67);
    // SQLCipher's own derivation from the password, and the raw key derived here, open the same store.
    QCOMPARE(names(password), 1);
    QCOMPARE(names(*rawKey), 1);
    // RawKey does not test the password against the store: a wrong one still yields a key, and the
    // failure appears when the query runs.
    QCOMPARE(names(*StoreKey::RawKey(path, password + "x", kStoreCipher)), -1);
    // A file without a salt to read is left to SQLCipher.
    QVERIFY(!StoreKey::RawKey(inst.path("missing.db"), password, kStoreCipher));
}

QTEST_GUILESS_MAIN(tst_connect)
#include "tst_connect.moc"
