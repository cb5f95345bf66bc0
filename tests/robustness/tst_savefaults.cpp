// SPDX-License-Identifier: MIT
// The saves and the tick when the store can't take the write: a read-only database file, a second
// copy of the program holding the store, a full disk. Each is told in plain words, changes nothing,
// never shows the password, and the program keeps working once the fault is gone.
#include "StoreSnapshot.h"
#include "data/PasswordFile.h"
#include "data/ProgramEnd.h"
#include "search/NameSelection.h"
#include "support/TestInstallation.h"
#include "worksheets/InitialStore.h"
#include "worksheets/TopNStore.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <atomic>
#include <fstream>
#include <grp.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
const QString kReadOnly = QStringLiteral("read-only");
const QString kInUse = QStringLiteral("in use by another program");
const QString kFull = QStringLiteral("disk is full");

QList<CatalogName> fixtureNames() {
    QList<CatalogName> names{
        {"Anna", "G", "Hebrew", "grace"}, {"Zoë", "G", "Greek", "life"}, {"O'Neil", "B", "Irish", "champion"}};
    // Enough rows, with long meanings, that a shortlist of all of them needs new pages of the file.
    for (int i = 0; i < 300; ++i)
        names.append({QStringLiteral("Name%1").arg(i), i % 2 ? "B" : "G", "Latin",
                      QStringLiteral("meaning %1 ").arg(i) + QString(120, QLatin1Char('m'))});
    return names;
}

QString password(const QString& folder) {
    QFile side(QDir(folder).filePath(kPasswordFileName)), key(QDir(folder).filePath(kKeyFileName));
    if (!side.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(UnscrambleText(*FirstLine(side.readAll()), FirstLine(key.readAll())->trimmed()));
}

// The old lists every test starts from: one ticked name, its shortlist, a ranking and a full name.
void saveOldLists(Database& db) {
    QVERIFY(NameSelection::SetSelected(db, "Anna", "Hebrew", "G", true));
    QVERIFY(NameSelection::SaveShortlist(db));
    QVERIFY(TopNStore::SaveRanking(db, {{"1", "Anna", "Hebrew", "G", "grace"}}));
    QVERIFY(InitialStore::SaveFullNames(db, {{"Anna", "Zoë", "O'Neil", "", "AZO"}}));
}

QList<TopNRow> longRanking() {
    QList<TopNRow> rows;
    for (int i = 1; i <= 3000; ++i)
        rows.append({QString::number(i), QStringLiteral("Ranked %1 ").arg(i) + QString(100, QLatin1Char('r')), "Latin",
                     "B", "new"});
    return rows;
}

QList<InitialRow> longFullNames() {
    QList<InitialRow> rows;
    for (int i = 1; i <= 3000; ++i)
        rows.append({QStringLiteral("First %1 ").arg(i) + QString(100, QLatin1Char('f')), "Middle", "Last", "", "FML"});
    return rows;
}

// One write of the program by name: "tick" (untick Anna), "shortlist", "ranking", "full names".
bool write(Database& db, const QString& what) {
    if (what == QLatin1String("tick"))
        return NameSelection::SetSelected(db, "Anna", "Hebrew", "G", false);
    if (what == QLatin1String("shortlist"))
        return NameSelection::SaveShortlist(db);
    if (what == QLatin1String("ranking"))
        return TopNStore::SaveRanking(db, longRanking());
    return InitialStore::SaveFullNames(db, longFullNames());
}

const QStringList kWrites{"tick", "shortlist", "ranking", "full names"};

// Starts a second copy that holds the store in the middle of a save.
bool startHolder(QProcess& other, const QString& folder, bool exclusive = false) {
    QStringList args{QStringLiteral("hold"), folder};
    if (exclusive)
        args << QStringLiteral("exclusive");
    other.start(QStringLiteral(STOREWRITER), args);
    if (!other.waitForStarted(10000))
        return false;
    while (!other.canReadLine())
        if (!other.waitForReadyRead(30000))
            return false;
    return other.readLine() == "H0\n";
}

// Whether the thread is asleep in a system call: the store's wait for a lock sleeps between its tries.
bool asleep(pid_t thread) {
    std::ifstream f("/proc/self/task/" + std::to_string(thread) + "/syscall");
    long number = -1;
    if (!(f >> number))
        return false; // "running", or no such file
#ifdef SYS_nanosleep
    if (number == SYS_nanosleep)
        return true;
#endif
    return number == SYS_clock_nanosleep;
}

// Kills the process once the calling thread waits in the store for the lock that process holds, so that
// the kill comes while that thread waits, never before it; waited tells whether that wait was seen. With
// finished, the kill comes at the latest once the calling thread sets it.
std::thread killWhenWaiting(const QProcess& process, std::atomic<bool>& waited,
                            const std::atomic<bool>* finished = nullptr) {
    const pid_t pid = pid_t(process.processId());
    const pid_t waiter = pid_t(::syscall(SYS_gettid));
    return std::thread([pid, waiter, &waited, finished] {
        // The store gives up after its busy timeout; a wait not seen by then is a failure of the test.
        for (int polls = 0; polls < 6000 && !waited && !(finished && *finished); ++polls) {
            if (asleep(waiter))
                waited = true;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ::kill(pid, SIGKILL);
    });
}

class RecordingPrompter : public Prompter {
public:
    MessageAnswer show(const Message& m) override {
        texts << m.text;
        return MessageAnswer::Ok;
    }
    QStringList texts;
};

// What a program told and answered when it tried every write on a folder.
struct Attempt {
    bool connected = false;
    QList<bool> written;
    QList<int> told; // messages shown for each write
    QStringList messages;
};

Attempt attemptWrites(const QString& folder) {
    RecordingPrompter prompter;
    Database db(prompter, folder);
    Attempt a;
    a.connected = db.ConnectDatabase();
    for (const QString& what : kWrites) {
        const qsizetype before = prompter.texts.size();
        a.written << write(db, what);
        a.told << int(prompter.texts.size() - before);
        a.messages << prompter.texts.mid(before).join(QLatin1Char('\n'));
    }
    return a;
}

// The attempt as the user nobody (65534), for whom the file permissions hold even when the test
// runs as root. Answers std::nullopt when privileges can't be dropped here.
std::optional<Attempt> attemptWritesAsNobody(const QString& folder) {
    int fds[2];
    if (pipe(fds) != 0)
        return std::nullopt;
    const pid_t pid = fork();
    if (pid < 0)
        return std::nullopt;
    if (pid == 0) {
        close(fds[0]);
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
            _exit(77);
        // Root that kept its powers would make the test prove nothing.
        if (access(QFile::encodeName(QDir(folder).filePath(kDatabaseFileName)).constData(), W_OK) == 0)
            _exit(78);
        const Attempt a = attemptWrites(folder);
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << a.connected << a.written << a.told << a.messages;
        const bool sent = ::write(fds[1], bytes.constData(), size_t(bytes.size())) == bytes.size();
        _exit(sent ? 0 : 1);
    }
    close(fds[1]);
    QByteArray bytes;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, n);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    Attempt a;
    QDataStream in(bytes);
    in >> a.connected >> a.written >> a.told >> a.messages;
    return a;
}
} // namespace

class tst_savefaults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // A failed connection is told and the test goes on; the program would end.
        SetProgramEndHandler([](int) {});
    }
    void readOnlyDatabaseChangesNothing();
    void secondCopyHoldingTheStore_data();
    void secondCopyHoldingTheStore();
    void shortLockIsWaitedFor();
    void startWhileOtherCopyCommits();
    void fullDiskDuringSave_data();
    void fullDiskDuringSave();
};

void tst_savefaults::readOnlyDatabaseChangesNothing() {
    TestInstallation inst(fixtureNames());
    QVERIFY(inst.ok());
    saveOldLists(*inst.db);
    const QStringList before = StoreSnapshot::Dump(*inst.db);
    const QString secret = password(inst.folder());
    inst.db->CloseDatabase();

    // Everything can be read and nothing written: the file, and the folder that a journal would need.
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    for (const char* file : {kDatabaseFileName, kPasswordFileName, kKeyFileName})
        QVERIFY(QFile::setPermissions(inst.path(file), readOnly));
    QVERIFY(QFile::setPermissions(inst.folder(),
                                  readOnly | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther));
    std::optional<Attempt> attempt;
    if (geteuid() == 0)
        attempt = attemptWritesAsNobody(inst.folder());
    else
        attempt = attemptWrites(inst.folder());
    QVERIFY(
        QFile::setPermissions(inst.folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    for (const char* file : {kDatabaseFileName, kPasswordFileName, kKeyFileName})
        QVERIFY(QFile::setPermissions(inst.path(file), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    if (!attempt)
        QSKIP("the test runs as root and can't drop its privileges, so file permissions can't make a store read-only");

    QVERIFY(attempt->connected);
    QCOMPARE(attempt->written, (QList<bool>{false, false, false, false}));
    // Told once for each refused write, not twice.
    QCOMPARE(attempt->told, (QList<int>{1, 1, 1, 1}));
    for (const QString& m : attempt->messages) {
        QVERIFY2(m.contains(kReadOnly) && m.contains(QStringLiteral("nothing was changed")), qPrintable(m));
        QVERIFY(!m.contains(secret) && !m.contains(QStringLiteral("PWD=")));
    }
    QVERIFY(inst.db->ConnectDatabase());
    QCOMPARE(StoreSnapshot::Dump(*inst.db), before);
    QCOMPARE(inst.value("PRAGMA integrity_check"), QStringLiteral("ok"));
    // Writable again, the same store takes the same writes.
    for (const QString& what : kWrites)
        QVERIFY2(write(*inst.db, what), qPrintable(what));
}

void tst_savefaults::secondCopyHoldingTheStore_data() {
    QTest::addColumn<QString>("what");
    for (const QString& what : kWrites)
        QTest::newRow(qPrintable(what)) << what;
}

void tst_savefaults::secondCopyHoldingTheStore() {
    QFETCH(QString, what);
    TestInstallation inst(fixtureNames());
    QVERIFY(inst.ok());
    saveOldLists(*inst.db);
    const QStringList before = StoreSnapshot::Dump(*inst.db);
    // The other copy is in the middle of a save that empties the ranking.
    QProcess other;
    QVERIFY2(startHolder(other, inst.folder()), other.readAllStandardError().constData());

    inst.prompter.expectAny();
    QElapsedTimer waited;
    waited.start();
    QVERIFY(!write(*inst.db, what));
    qInfo("told after %lld ms", waited.elapsed());
    QVERIFY(inst.prompter.allSeen());
    const QString told = inst.prompter.shown().last().text;
    QVERIFY2(told.contains(kInUse) && told.contains(QStringLiteral("second copy of Quillory")), qPrintable(told));
    QVERIFY(!told.contains(password(inst.folder())));

    // The other copy dies in its save; its half-done work is rolled back, and this copy goes on.
    other.kill();
    QVERIFY(other.waitForFinished(10000));
    QCOMPARE(StoreSnapshot::Dump(*inst.db), before);
    QCOMPARE(inst.value("PRAGMA integrity_check"), QStringLiteral("ok"));
    QVERIFY(write(*inst.db, what));
}

void tst_savefaults::shortLockIsWaitedFor() {
    // A save of the other copy that ends within the busy timeout is waited for, without a message.
    TestInstallation inst(fixtureNames());
    QVERIFY(inst.ok());
    saveOldLists(*inst.db);
    QProcess other;
    QVERIFY2(startHolder(other, inst.folder()), other.readAllStandardError().constData());
    std::atomic<bool> waitSeen = false;
    QElapsedTimer waited;
    waited.start();
    std::thread release = killWhenWaiting(other, waitSeen);
    const bool saved = TopNStore::SaveRanking(*inst.db, longRanking());
    const qint64 ms = waited.elapsed();
    release.join();
    QVERIFY(other.waitForFinished(10000));
    QVERIFY2(waitSeen, "the save did not wait for the other copy");
    QVERIFY(saved);
    QVERIFY(inst.prompter.shown().isEmpty());
    qInfo("waited %lld ms for the other copy", ms);
    QCOMPARE(inst.value("select count(*) from tbltopn"), QStringLiteral("3000"));
    QCOMPARE(inst.value("PRAGMA integrity_check"), QStringLiteral("ok"));
}

void tst_savefaults::startWhileOtherCopyCommits() {
    // The other copy is in the middle of its commit. A copy that starts then connects: at once, as the
    // write-ahead log lets a reader past a writer, or, should it meet a lock, by waiting for it instead of
    // failing to connect.
    TestInstallation inst(fixtureNames());
    QVERIFY(inst.ok());
    saveOldLists(*inst.db);
    const QStringList before = StoreSnapshot::Dump(*inst.db);
    inst.db->CloseDatabase();
    QProcess other;
    QVERIFY2(startHolder(other, inst.folder(), true), other.readAllStandardError().constData());
    std::atomic<bool> waitSeen = false, finished = false;
    std::thread release = killWhenWaiting(other, waitSeen, &finished);
    const bool connected = inst.db->ConnectDatabase();
    finished = true;
    release.join();
    QVERIFY(other.waitForFinished(10000));
    qInfo(waitSeen ? "the start waited for the other copy" : "the start read past the other copy's commit");
    QVERIFY(connected);
    QVERIFY(inst.prompter.shown().isEmpty());
    QCOMPARE(StoreSnapshot::Dump(*inst.db), before);
}

void tst_savefaults::fullDiskDuringSave_data() {
    QTest::addColumn<QString>("what");
    for (const QString& what : kWrites.mid(1))
        QTest::newRow(qPrintable(what)) << what;
}

void tst_savefaults::fullDiskDuringSave() {
    QFETCH(QString, what);
    TestInstallation inst(fixtureNames());
    QVERIFY(inst.ok());
    saveOldLists(*inst.db);
    QVERIFY(
        inst.db->RunInTransaction([&inst] { return inst.db->ExecuteSQL("update tblmaster set name_select = 'Y'"); }));
    const QStringList before = StoreSnapshot::Dump(*inst.db);
    // The file may not grow by a page: the disk is full.
    QVERIFY(inst.db->ExecuteSQL(Sql("PRAGMA max_page_count = " + inst.value("PRAGMA page_count"))));
    inst.prompter.expectAny();
    QVERIFY(!write(*inst.db, what));
    QVERIFY(inst.prompter.allSeen());
    const QString told = inst.prompter.shown().last().text;
    QVERIFY2(told.contains(kFull) && told.contains(QStringLiteral("nothing was changed")), qPrintable(told));
    QVERIFY(!told.contains(password(inst.folder())));
    QCOMPARE(StoreSnapshot::Dump(*inst.db), before);
    QCOMPARE(inst.value("PRAGMA integrity_check"), QStringLiteral("ok"));
    // With room again the same save goes through.
    QVERIFY(inst.db->ExecuteSQL("PRAGMA max_page_count = 1073741823"));
    QVERIFY(write(*inst.db, what));
    QVERIFY(StoreSnapshot::Dump(*inst.db) != before);
}

QTEST_GUILESS_MAIN(tst_savefaults)
#include "tst_savefaults.moc"
