// SPDX-License-Identifier: MIT
// The packaged program's first start and upgrade, run with the built catalogue tool in a made-up prefix.
#include "catalog/CatalogFixture.h"
#include "data/Database.h"
#include "data/Installation.h"
#include "data/PasswordFile.h"
#include "shell/PackagedStart.h"
#include "shell/frmFirstStart.h"
#include "support/ScriptedPrompter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class tst_packagedstart : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    PackagedFiles m_files;

    QString folder(const char* name) const {
        return QDir(m_dir.path()).filePath(QStringLiteral("users/%1/quillory").arg(name));
    }

    static QString stored(const QString& folder, const char* sql) {
        ScriptedPrompter silent;
        Database db(silent, folder);
        if (!db.ConnectDatabase())
            return QStringLiteral("(no store)");
        return db.GetFieldValue(Sql(sql));
    }

    // Clicks Cancel of the first-start window as soon as it shows.
    static void cancelWhenShown() {
        QTimer::singleShot(300, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* window = qobject_cast<frmFirstStart*>(w); window && window->isVisible()) {
                    window->findChild<QPushButton*>("cmdCancel")->click();
                    return;
                }
            cancelWhenShown();
        });
    }

private slots:
    void initTestCase() {
        const QDir prefix(m_dir.filePath("usr"));
        QVERIFY(prefix.mkpath("bin") && prefix.mkpath("libexec/quillory") && prefix.mkpath("share/quillory/data"));
        QVERIFY(QFile::link(QUILLORY_CATALOG_TOOL, prefix.filePath("libexec/quillory/quillory-catalog")));
        QVERIFY(WriteDetailsFile(prefix.filePath("share/quillory/data/us-name-details.sqlite"), FixtureDetails()));
        QVERIFY(WriteBirthsFile(prefix.filePath("share/quillory/data/us-name-data.sqlite"), FixtureBirths()));
        m_files = FindPackagedFiles(prefix.filePath("bin"));
        QCOMPARE(m_files.tool, prefix.filePath("libexec/quillory/quillory-catalog"));
        qunsetenv("QUILLORY_CATALOG_HOOK");
    }

    void firstStartBuildsTheCatalogue() {
        ScriptedPrompter prompter;
        const QString home = folder("new");
        QVERIFY(PrepareUserFolder(home, m_files, prompter));
        QVERIFY(prompter.verifyDone());
        QCOMPARE(stored(home, "PRAGMA user_version"), QString::number(kCatalogVersion));
        QVERIFY(QFile::exists(QDir(home).filePath("popular.htm")));
        // The pages stay in the installed share: nothing is copied per user.
        QVERIFY(!QFile::exists(QDir(home).filePath("things.htm")));
    }

    // Cancel leaves no folder behind, so that the next start is a first start again.
    void cancelledFirstStartLeavesNothing() {
        qputenv("QUILLORY_CATALOG_HOOK", "locked:pause=3000");
        ScriptedPrompter prompter;
        const QString home = folder("cancelled");
        cancelWhenShown();
        QVERIFY(!PrepareUserFolder(home, m_files, prompter));
        qunsetenv("QUILLORY_CATALOG_HOOK");
        QVERIFY(prompter.verifyDone());
        QVERIFY(!QFileInfo::exists(home));
    }

    // Only a first start builds: a folder that lost its store is the splash's to report.
    void aFolderWithoutItsStoreIsLeftAlone() {
        ScriptedPrompter prompter;
        const QString home = folder("emptied");
        QVERIFY(QDir().mkpath(home));
        QVERIFY(PrepareUserFolder(home, m_files, prompter));
        QVERIFY(prompter.verifyDone());
        QVERIFY(QDir(home).isEmpty());
    }

    // An older catalogue is upgraded on the next start, with the user's ticks in it.
    void anOlderCatalogueIsUpgradedKeepingTheTicks() {
        ScriptedPrompter prompter;
        const QString home = folder("older");
        QVERIFY(PrepareUserFolder(home, m_files, prompter));
        {
            ScriptedPrompter silent;
            Database db(silent, home);
            QVERIFY(db.ConnectDatabase());
            QVERIFY(db.ExecuteSQL("update tblmaster set name_select = 'Y' where name_desc = 'Anna'"));
            QVERIFY(db.ExecuteSQL(Sql("PRAGMA user_version = ") + QByteArray::number(kCatalogVersion - 1).constData()));
        }
        const char* ticked = "select count(*) from tblmaster where name_desc = 'Anna' and name_select = 'Y'";
        const QString before = stored(home, ticked);
        QVERIFY(before.toInt() > 0);
        QVERIFY(PrepareUserFolder(home, m_files, prompter));
        QVERIFY(prompter.verifyDone());
        QCOMPARE(stored(home, "PRAGMA user_version"), QString::number(kCatalogVersion));
        QCOMPARE(stored(home, ticked), before);
        QVERIFY(!QDir(home).entryList({"Tovin.db.backup-*"}).isEmpty());
    }

    // The connect begun before the splash tells the version: it is left open for the splash when nothing is
    // built, and closed before the tool rebuilds an older store, which its open log would otherwise stop.
    void theEarlyConnectTellsTheVersion() {
        ScriptedPrompter prompter;
        const QString home = folder("early");
        QVERIFY(PrepareUserFolder(home, m_files, prompter));
        {
            EarlyConnect current(home);
            QVERIFY(PrepareUserFolder(home, m_files, prompter, &current));
            QCOMPARE(current.catalogVersion(), kCatalogVersion);
            ScriptedPrompter silent;
            Database db(silent, home);
            db.useEarlyConnect(&current);
            QVERIFY(db.ConnectDatabase());
            QVERIFY(!current.opened());
            QVERIFY(db.ExecuteSQL(Sql("PRAGMA user_version = ") + QByteArray::number(kCatalogVersion - 1).constData()));
        }
        EarlyConnect older(home);
        QCOMPARE(older.catalogVersion(), kCatalogVersion - 1);
        QVERIFY(PrepareUserFolder(home, m_files, prompter, &older));
        QVERIFY(prompter.verifyDone());
        QVERIFY(!older.opened());
        QCOMPARE(stored(home, "PRAGMA user_version"), QString::number(kCatalogVersion));
    }

    void aFailedFirstStartIsToldAndLeavesNothing() {
        const QString broken = QDir(m_dir.path()).filePath("broken/share/quillory/data");
        QVERIFY(QDir().mkpath(broken));
        for (const char* f : {"us-name-details.sqlite", "us-name-data.sqlite"}) {
            QFile file(QDir(broken).filePath(f));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("not a database") > 0);
        }
        ScriptedPrompter prompter;
        prompter.expectAny();
        const QString home = folder("failed");
        QVERIFY(!PrepareUserFolder(home, {m_files.tool, broken}, prompter));
        QVERIFY(prompter.verifyDone());
        QVERIFY(prompter.shown().constFirst().text.startsWith("The catalogue of names could not be made in"));
        QVERIFY(!QFileInfo::exists(home));
    }
};

QTEST_MAIN(tst_packagedstart)
#include "tst_packagedstart.moc"
