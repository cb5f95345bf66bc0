// SPDX-License-Identifier: MIT
#include "data/InstalledFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Checks where the program looks for its store and its pages, using temporary folders and two
// environment variables. The user's folder comes from the environment, the application folder
// falls back to it when no store lies beside the program, and pages are sought there before the
// shared folder. The environment belongs to the whole process, so a value set in one test is still
// seen by those that run after it.
class tst_installedfiles : public QObject {
    Q_OBJECT

    static void touch(const QString& path) {
        // Opening a file for writing does not create its folders, so the parents are made first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

private slots:
    void userFolderFollowsTheEnvironment_data() {
        QTest::addColumn<QByteArray>("home");
        QTest::addColumn<QByteArray>("xdg");
        QTest::addColumn<QString>("expected");
        // Both variables are set, so this row decides the precedence. It also shows that the
        // trailing slash is dropped: "/srv/q/" gives "/srv/q", with no program folder appended as
        // the other two rows have.
        QTest::newRow("QUILLORY_HOME wins") << QByteArray("/srv/q/") << QByteArray("/x") << "/srv/q";
        QTest::newRow("XDG data home") << QByteArray() << QByteArray("/x/data") << "/x/data/quillory";
        QTest::newRow("home's .local/share")
            << QByteArray() << QByteArray() << QDir::homePath() + "/.local/share/quillory";
    }
    void userFolderFollowsTheEnvironment() {
        QFETCH(QByteArray, home);
        QFETCH(QByteArray, xdg);
        QFETCH(QString, expected);
        const QByteArray oldHome = qgetenv("QUILLORY_HOME"), oldXdg = qgetenv("XDG_DATA_HOME");
        // An empty value in the row stands for a variable that is not set, so it is removed from
        // the environment.
        home.isEmpty() ? qunsetenv("QUILLORY_HOME") : qputenv("QUILLORY_HOME", home);
        xdg.isEmpty() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", xdg);
        QCOMPARE(InstalledFiles::UserFolder(), expected);
        qputenv("QUILLORY_HOME", oldHome);
        qputenv("XDG_DATA_HOME", oldXdg);
    }

    // A folder that holds the program beside its store keeps using it; a packaged program uses the user's.
    void applicationFolderIsTheProgramsOnlyBesideAStore() {
        QTemporaryDir dir;
        // Gives the fallback a known path, different from `bin`, so the two answers below cannot
        // be confused.
        qputenv("QUILLORY_HOME", QDir(dir.path()).filePath("user").toUtf8());
        const QString bin = QDir(dir.path()).filePath("bin");
        QDir().mkpath(bin);
        // The folder exists but has no tovin.dll yet. Creating that one file is what switches the
        // answer to `bin`.
        QCOMPARE(InstalledFiles::ApplicationFolder(bin), QDir(dir.path()).filePath("user"));
        touch(QDir(bin).filePath("tovin.dll"));
        QCOMPARE(InstalledFiles::ApplicationFolder(bin), bin);
    }

    void pagesComeFromTheUsersFolderFirst() {
        QTemporaryDir dir;
        const QDir root(dir.path());
        // Worked out from the path alone: usr/bin gives usr/share/quillory before either folder
        // exists.
        const QString shared = InstalledFiles::SharedFolder(root.filePath("usr/bin"));
        QCOMPARE(shared, root.filePath("usr/share/quillory"));
        // things.htm lies in both folders and terms.htm in the shared one, so the lookups below
        // cover the override and the fallback.
        touch(shared + "/pages/things.htm");
        touch(root.filePath("user/popular.htm"));
        touch(root.filePath("user/things.htm"));
        touch(shared + "/pages/terms.htm");
        const QString user = root.filePath("user");
        QCOMPARE(InstalledFiles::FindPage(user, "things.htm", shared), root.filePath("user/things.htm"));
        QCOMPARE(InstalledFiles::FindPage(user, "terms.htm", shared), shared + "/pages/terms.htm");
        // Missing everywhere: the user's path, so that the message names where it was looked for first.
        QCOMPARE(InstalledFiles::FindPage(user, "none.htm", shared), root.filePath("user/none.htm"));
    }
};

QTEST_GUILESS_MAIN(tst_installedfiles)
#include "tst_installedfiles.moc"
