// SPDX-License-Identifier: MIT
#include "shell/InstanceLock.h"
#include "shell/QuilloryApp.h"
#include "support/ScriptedPrompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
const QString kAlreadyOpen = QStringLiteral(
    "Quillory is already open. Please use the window that is open; only one copy can work on your names at a time.");

// The check macros return only from this helper: a failed write marks the test as failed, but the
// caller runs on. The file is closed on return, so its content is on disk before a lock is tried.
void writeFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(content), content.size());
}
} // namespace

// The lock belongs to a folder, so tests that need a real one make their own. Where a test checks
// `refused`, it presets the opposite of the first answer it expects, so a call that leaves it
// untouched fails.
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
        // The message has to be scripted before the call that shows it.
        prompter.expect("Quillory is already open. Please use the window that is open; only one copy can work on "
                        "your names at a time.",
                        "Quillory", MessageIcon::Information);
        auto second = AcquireInstanceLock(dir.path(), prompter, &refused);
        QVERIFY(!second);
        QVERIFY(refused);
        QVERIFY(prompter.allSeen());
        // Destroying the holder must free the folder at once, within the same process.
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
        // `first` has to stay alive across this call, as letting it go would free the folder.
        QCOMPARE(RunQuillory(prompter, dir.path()), 1);
        QVERIFY(prompter.allSeen());
        QCOMPARE(prompter.unexpected(), 0);
    }
    // Only a holder that is alive keeps the lock: what a file says means nothing.
    void leftoverLockMeansNothing_data() {
        QTest::addColumn<QByteArray>("content");
        // Process 1 exists on a running Linux system, so a lock judged by whether its recorded
        // process lives would be refused here.
        QTest::newRow("left by a kill, its process id reused") << QByteArray("1\nQuillory\nhost\n");
        QTest::newRow("copied from a folder that is open")
            << QByteArray::number(QCoreApplication::applicationPid()) + "\nQuillory\n\n";
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not a lock") << QByteArray("\x01\x02 garbage");
    }
    void leftoverLockMeansNothing() {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath("quillory.lock");
        writeFile(path, content);
        ScriptedPrompter prompter;
        bool refused = true;
        auto lock = AcquireInstanceLock(dir.path(), prompter, &refused);
        QVERIFY(lock && lock->isLocked());
        QVERIFY(!refused);
        QVERIFY(prompter.shown().isEmpty());
        // Let go, the lock leaves no file behind to mislead anyone.
        lock.reset();
        QVERIFY(!QFileInfo::exists(path));
    }
    void lockFileIsOwnerOnly() {
        // With no mask, the file gets exactly the mode the lock asks for: a mask of 077 would turn
        // even 0666 into 0600 and hide a mistake. The mask is process-wide, so it is put back
        // before the first check that could return early.
        const mode_t old = ::umask(0);
        QTemporaryDir dir;
        ScriptedPrompter prompter;
        bool refused = true;
        auto lock = AcquireInstanceLock(dir.path(), prompter, &refused);
        ::umask(old);
        QVERIFY(lock);
        struct stat st {};
        QVERIFY(::lstat(QFile::encodeName(QDir(dir.path()).filePath("quillory.lock")).constData(), &st) == 0);
        // 07777 cuts off the file type: a regular file's 0100600 becomes 0600.
        QCOMPARE(int(st.st_mode & 07777), 0600);
    }
    void linkedLockIsRefused() {
        QTemporaryDir dir, elsewhere;
        const QString target = QDir(elsewhere.path()).filePath("victim");
        writeFile(target, "keep me");
        QVERIFY(QFile::link(target, QDir(dir.path()).filePath("quillory.lock")));
        ScriptedPrompter prompter;
        prompter.expect(QStringLiteral("quillory.lock in %1 is a link (or something other than a file), so Quillory "
                                       "does not open its store: your changes would be written wherever it leads. "
                                       "Remove quillory.lock and start Quillory again.")
                            .arg(dir.path()),
                        "Error", MessageIcon::Critical);
        bool refused = false;
        QVERIFY(!AcquireInstanceLock(dir.path(), prompter, &refused));
        QVERIFY(refused);
        QVERIFY(prompter.verifyDone());
        QFile victim(target);
        QVERIFY(victim.open(QIODevice::ReadOnly));
        QCOMPARE(victim.readAll(), QByteArray("keep me"));
        // Following the link and making the target owner-only would clear ReadOther, so the
        // permissions are checked as well as the content.
        QCOMPARE(int(victim.permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther)),
                 int(QFileDevice::ReadOther));
    }
    // A folder made read-only after use, its lock file left by a kill, is read as it is, with no word.
    void readOnlyFolderWithLeftoverLock() {
        QTemporaryDir dir;
        writeFile(QDir(dir.path()).filePath("quillory.lock"), "4242\nQuillory\n");
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0555) == 0);
        // Dropping root can't be undone, so it happens in a child that reports by exit status.
        const pid_t pid = fork();
        QVERIFY(pid >= 0);
        // Groups go first, then the group id, then the user id, because the user nobody may no
        // longer change groups. Mode 0555 still lets that user read the folder.
        if (pid == 0) {
            // As the user nobody when the test runs as root, for whom no permission holds.
            if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
                _exit(77);
            // If the folder can still be written, a pass would prove nothing, so 78 makes the
            // parent fail.
            if (access(QFile::encodeName(dir.path()).constData(), W_OK) == 0)
                _exit(78);
            SilentPrompter silent;
            bool refused = true;
            auto lock = AcquireInstanceLock(dir.path(), silent, &refused);
            // _exit runs no destructors, so the child's copy of `dir` doesn't delete the folder
            // under the parent.
            _exit(refused ? 1 : 0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // Write permission comes back before any check can return, or the temporary folder could
        // not be emptied.
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0700) == 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
            QSKIP("the test runs as root and can't drop its privileges");
        // The raw wait status is printed: on Linux, a refusal (exit 1) shows as 256.
        QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, qPrintable(QString::number(status)));
    }
    void unwritableFolderDoesNotStopTheProgram() {
        ScriptedPrompter prompter;
        bool refused = true;
        // Not even root can create entries in /proc. A null lock with `refused` false means "go on
        // without a lock", so callers must decide by `refused` and not by the pointer.
        auto lock = AcquireInstanceLock(QStringLiteral("/proc/quillory-no-such-folder"), prompter, &refused);
        QVERIFY(!lock);
        QVERIFY(!refused);
        QVERIFY(prompter.shown().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_instancelock)
#include "tst_instancelock.moc"
