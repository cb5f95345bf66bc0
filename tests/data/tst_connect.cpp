// SPDX-License-Identifier: MIT
#include "data/PasswordFile.h"
#include "data/ProgramEnd.h"
#include "support/TestInstallation.h"

#include <QFile>
#include <QTest>
#include <sqlcipher/sqlite3.h>

namespace {
void writeFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}
} // namespace

class tst_connect : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_ended.clear();
        SetProgramEndHandler([this](int status) { m_ended << status; });
    }
    void failures_data();
    void failures();
    void zeroByteSideFileOpensPlainDatabase();
    void databaseIsEncrypted();
    void filesAreOwnerOnly();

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
    inst.prompter.expect(message, "Error", MessageIcon::Critical);
    QVERIFY(!inst.db->ConnectDatabase());
    QCOMPARE(m_ended, QList<int>{1});
    QVERIFY(inst.prompter.allSeen());
    // A missing database is never created by the attempt.
    if (damage == "remove-db")
        QVERIFY(!QFile::exists(inst.path(kDatabaseFileName)));
}

void tst_connect::zeroByteSideFileOpensPlainDatabase() {
    QTemporaryDir dir;
    sqlite3* raw = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(dir.filePath(kDatabaseFileName)).constData(), &raw), SQLITE_OK);
    sqlite3_exec(raw, "create table tblsetup(versionno text); insert into tblsetup values('2.0')", nullptr, nullptr,
                 nullptr);
    sqlite3_close(raw);
    writeFile(dir.filePath(kPasswordFileName), "");
    writeFile(dir.filePath(kKeyFileName), "ABCDEFGH\r\n");
    ScriptedPrompter prompter;
    Database db(prompter, dir.path());
    QVERIFY(db.ConnectDatabase());
    QCOMPARE(db.GetFieldValue("select versionno from tblsetup "), QStringLiteral("2.0"));
    db.CloseDatabase();
    QVERIFY(db.ConnectDatabase());
    QVERIFY(m_ended.isEmpty());
}

void tst_connect::databaseIsEncrypted() {
    TestInstallation inst({{"Anna", "G", "Hebrew", "grace"}});
    inst.db->CloseDatabase();
    sqlite3* raw = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(inst.path(kDatabaseFileName)).constData(), &raw), SQLITE_OK);
    QVERIFY(sqlite3_exec(raw, "select count(*) from sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK);
    sqlite3_close(raw);
    QFile db(inst.path(kDatabaseFileName));
    QVERIFY(db.open(QIODevice::ReadOnly));
    QVERIFY(!db.readAll().contains("Anna"));
}

void tst_connect::filesAreOwnerOnly() {
    TestInstallation inst;
    for (const char* name : {kDatabaseFileName, kPasswordFileName, kKeyFileName}) {
        const QFile::Permissions p = QFile::permissions(inst.path(name));
        QVERIFY2(!(p & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther)), name);
    }
}

QTEST_GUILESS_MAIN(tst_connect)
#include "tst_connect.moc"
