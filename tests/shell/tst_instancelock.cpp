// SPDX-License-Identifier: MIT
#include "shell/InstanceLock.h"
#include "shell/QuilloryApp.h"
#include "support/ScriptedPrompter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_instancelock : public QObject {
    Q_OBJECT
private slots:
    void secondCopyIsToldAndStops() {
        QTemporaryDir dir;
        ScriptedPrompter prompter;
        bool refused = true;
        auto first = AcquireInstanceLock(dir.path(), prompter, &refused);
        QVERIFY(first);
        QVERIFY(!refused);
        prompter.expect("Quillory is already open. Please use the window that is open; only one copy can work on "
                        "your names at a time.",
                        "Quillory", MessageIcon::Information);
        auto second = AcquireInstanceLock(dir.path(), prompter, &refused);
        QVERIFY(!second);
        QVERIFY(refused);
        QVERIFY(prompter.allSeen());
        first.reset();
        auto third = AcquireInstanceLock(dir.path(), prompter, &refused);
        QVERIFY(third);
        QVERIFY(!refused);
    }
    // A second copy that is refused opens no window and ends with status 1.
    void refusedCopyEndsWithStatusOne() {
        QTemporaryDir dir;
        ScriptedPrompter prompter;
        bool refused = true;
        auto first = AcquireInstanceLock(dir.path(), prompter, &refused);
        QVERIFY(first);
        prompter.expect("Quillory is already open. Please use the window that is open; only one copy can work on "
                        "your names at a time.",
                        "Quillory", MessageIcon::Information);
        QCOMPARE(RunQuillory(prompter, dir.path()), 1);
        QVERIFY(prompter.allSeen());
        QCOMPARE(prompter.unexpected(), 0);
    }
    void unwritableFolderDoesNotStopTheProgram() {
        ScriptedPrompter prompter;
        bool refused = true;
        auto lock = AcquireInstanceLock(QStringLiteral("/proc/quillory-no-such-folder"), prompter, &refused);
        QVERIFY(!lock);
        QVERIFY(!refused);
        QVERIFY(prompter.shown().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_instancelock)
#include "tst_instancelock.moc"
