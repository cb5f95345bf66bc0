// SPDX-License-Identifier: MIT
// A writer process saves ticks, shortlists, rankings and full names in a loop through the program's
// own code and is killed with SIGKILL at random moments. After every kill the store must open, pass
// its integrity check, and hold in each table exactly a whole list the writer saved: the last one it
// saw committed, or the one it was writing when it died. Nothing committed may be lost.
#include "CrashSaveLists.h"
#include "data/FolderLockFile.h"
#include "data/PasswordFile.h"
#include "data/ProgramEnd.h"
#include "data/StoreFiles.h"
#include "search/NameSelection.h"
#include "support/TestInstallation.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>
#include <QtEndian>
#include <grp.h>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// What the writer's lines say about one table: the last generation it saw committed, and the one
// it had begun when it was killed (-1 when none was under way).
struct TableState {
    qlonglong committed = 0;
    qlonglong inFlight = -1;
    bool any = false; // two writers: a whole list of either is right
    void read(char begin, char end, char phase, qlonglong g) {
        if (phase == begin)
            inFlight = g;
        else if (phase == end) {
            committed = g;
            inFlight = -1;
        }
    }
    bool allows(qlonglong g) const { return any ? g >= 0 : g == committed || (inFlight >= 0 && g == inFlight); }
    QString describe() const { return QStringLiteral("committed %1, in flight %2").arg(committed).arg(inFlight); }
};

// Whether the file is there and private to its owner: a file that should be there and is not fails.
bool ownerOnly(const QString& path) {
    const QFileDevice::Permissions other = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                           QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    return QFileInfo::exists(path) && !(QFile::permissions(path) & other);
}

QString storeFile(const QString& folder, const QString& suffix = QString()) {
    return QDir(folder).filePath(QString::fromLatin1(kDatabaseFileName) + suffix);
}

// Starts a writer that ticks Other0 .. Other<count-1>, a commit each, and kills it once they are all
// committed: the ticks are then in the store's log, not yet in the store.
bool killAfterTicks(const QString& folder, int count) {
    QProcess writer;
    writer.start(QStringLiteral(STOREWRITER), {QStringLiteral("ticks"), folder, QString::number(count)});
    if (!writer.waitForStarted(10000))
        return false;
    QByteArray said;
    while (!said.contains('D')) {
        if (!writer.waitForReadyRead(30000)) {
            qWarning("%s", writer.readAllStandardError().constData());
            return false;
        }
        said += writer.readAllStandardOutput();
    }
    writer.kill();
    return writer.waitForFinished(10000) && QFileInfo(storeFile(folder, "-wal")).size() > 0;
}

// The page size of the store's log, from its header.
qsizetype logPageSize(const QString& folder) {
    QFile log(storeFile(folder, "-wal"));
    if (!log.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray h = log.read(32);
    return h.size() < 32 ? 0 : qsizetype(qFromBigEndian<quint32>(h.constData() + 8));
}

// A prompter for a forked child, where a test failure could not reach the parent.
class RecordingPrompter : public Prompter {
public:
    MessageAnswer show(const Message& m) override {
        texts << m.text;
        return m.defaultButton;
    }
    QStringList texts;
};

// Starts a writer's save loop at generation first and waits until it is connected.
bool startWriter(QProcess& writer, const QString& folder, qlonglong first) {
    writer.start(QStringLiteral(STOREWRITER), {QStringLiteral("save-loop"), folder, QString::number(first)});
    if (!writer.waitForStarted(10000))
        return false;
    while (!writer.canReadLine())
        if (!writer.waitForReadyRead(30000))
            return false;
    return writer.readLine() == "C0\n";
}

// Ticks the base names and saves generation 0: the old list of every table before the first kill.
bool saveGenerationZero(Database& db) {
    const bool ticked = db.RunInTransaction([&db] {
        for (const QString& name : CrashSaveLists::BaseNames())
            if (!NameSelection::SetSelected(db, name, name.mid(4).toInt() % 3 ? "English" : "Gaelic",
                                            name.mid(4).toInt() % 2 ? "B" : "G", true))
                return false;
        const QStringList markers = CrashSaveLists::MarkerNames();
        for (int i = 0; i < markers.size(); ++i)
            if (!NameSelection::SetSelected(db, markers.at(i), "Latin", "G", CrashSaveLists::MarkerTicked(i, 0)))
                return false;
        return true;
    });
    const bool saved = ticked && NameSelection::SaveShortlist(db) &&
                       TopNStore::SaveRanking(db, CrashSaveLists::Ranking(0)) &&
                       InitialStore::SaveFullNames(db, CrashSaveLists::FullNames(0));
    db.CloseDatabase();
    return saved;
}

QString phaseName(char phase) {
    switch (phase) {
    case 'C':
    case 'T':
        return QStringLiteral("ticks");
    case 'S':
    case 's':
        return QStringLiteral("shortlist");
    case 'R':
    case 'r':
        return QStringLiteral("ranking");
    case 'F':
    case 'f':
        return QStringLiteral("full names");
    default:
        return QStringLiteral("start-up");
    }
}
} // namespace

class tst_crashsave : public QObject {
    Q_OBJECT
private slots:
    void killedSavesKeepWholeLists();
    void twoWritersShareOneFolder();
    void cleanEndLeavesNoLockOrLog();
    void damagedLogIsTold_data();
    void damagedLogIsTold();
    void readOnlyFolderShowsTheTicksInItsLog_data();
    void readOnlyFolderShowsTheTicksInItsLog();

private:
    // Opens the folder as the program would and checks every table against the writer's lines.
    void checkStore(const QString& folder, TableState& shortlist, TableState& ranking, TableState& fullNames);
};

void tst_crashsave::checkStore(const QString& folder, TableState& shortlist, TableState& ranking,
                               TableState& fullNames) {
    // The store and the log and index a kill leaves behind stay private to the owner.
    for (const char* suffix : {"", "-wal", "-shm"})
        QVERIFY2(ownerOnly(storeFile(folder, suffix)), suffix);
    ScriptedPrompter prompter;
    Database db(prompter, folder);
    QVERIFY(db.ConnectDatabase());
    QCOMPARE(db.GetFieldValue("PRAGMA integrity_check"), QStringLiteral("ok"));

    // The ranking: one generation's whole list, row for row.
    std::optional<Rowset> rs = db.OpenRecordset("select t10_id, t10_name, t10_orgid, t10_sex, t10_mid from tbltopn "
                                                "order by rowid");
    QVERIFY(rs && !rs->isEOF());
    const qlonglong gr = CrashSaveLists::GenerationOfRanking(rs->text(4));
    QVERIFY2(ranking.allows(gr),
             qPrintable(QStringLiteral("ranking of generation %1, %2").arg(gr).arg(ranking.describe())));
    const QList<TopNRow> expectedRanking = CrashSaveLists::Ranking(gr);
    QCOMPARE(rs->rowCount(), int(expectedRanking.size()));
    for (const TopNRow& e : expectedRanking) {
        const QStringList got{rs->text(0), rs->text(1), rs->text(2), rs->text(3), rs->text(4)};
        QCOMPARE(got, (QStringList{e.rank, e.name, e.origin, e.sex, e.meaning}));
        rs->moveNext();
    }
    ranking = {gr, -1, ranking.any};

    // The full names likewise.
    rs = db.OpenRecordset("select init_first, init_second, init_third, init_other, init_desc from tblinitial "
                          "order by rowid");
    QVERIFY(rs && !rs->isEOF());
    const qlonglong gf = CrashSaveLists::GenerationOfFullName(rs->text(4));
    QVERIFY2(fullNames.allows(gf),
             qPrintable(QStringLiteral("full names of generation %1, %2").arg(gf).arg(fullNames.describe())));
    const QList<InitialRow> expectedNames = CrashSaveLists::FullNames(gf);
    QCOMPARE(rs->rowCount(), int(expectedNames.size()));
    for (const InitialRow& e : expectedNames) {
        const QStringList got{rs->text(0), rs->text(1), rs->text(2), rs->text(3), rs->text(4)};
        QCOMPARE(got, (QStringList{e.first, e.middle, e.last, e.other, e.initials}));
        rs->moveNext();
    }
    fullNames = {gf, -1, fullNames.any};

    // The shortlist: the ticked names of the committed generation or of the one being saved, each
    // with the texts of its catalogue row.
    rs = db.OpenRecordset("select name_desc, name_orgid, name_sex, name_meaning, name_select from tblresult "
                          "order by name_desc");
    QVERIFY(rs);
    QStringList names;
    std::map<QString, CatalogName> catalogue;
    for (const CatalogName& c : CrashSaveLists::Catalogue())
        catalogue[c.name] = c;
    for (; !rs->isEOF(); rs->moveNext()) {
        names << rs->text(0);
        const CatalogName& c = catalogue[rs->text(0)];
        QCOMPARE((QStringList{rs->text(1), rs->text(2), rs->text(3), rs->text(4)}),
                 (QStringList{c.origin, c.sex, c.meaning, "Y"}));
    }
    if (shortlist.any) {
        // Two writers tick the markers in turn, so a shortlist holds the ticks of the moment it
        // was saved: every base name and some markers, each once.
        QStringList markers = names.mid(CrashSaveLists::BaseNames().size());
        QCOMPARE(names.mid(0, CrashSaveLists::BaseNames().size()), CrashSaveLists::BaseNames());
        for (const QString& m : markers)
            QVERIFY2(CrashSaveLists::MarkerNames().contains(m), qPrintable(m));
        markers.removeDuplicates();
        QCOMPARE(markers.size() + CrashSaveLists::BaseNames().size(), names.size());
    } else {
        qlonglong gs = -1;
        for (qlonglong candidate : {shortlist.committed, shortlist.inFlight})
            if (candidate >= 0 && names == CrashSaveLists::ShortlistNames(candidate))
                gs = candidate;
        QVERIFY2(gs >= 0, qPrintable(QStringLiteral("shortlist of %1 names matches no whole list, %2")
                                         .arg(names.size())
                                         .arg(shortlist.describe())));
        shortlist = {gs, -1};
    }

    // Every tick is a whole "Y" or "N"; the names the writer never touches keep theirs.
    QCOMPARE(db.GetFieldValue("select count(*) from tblmaster where name_select not in ('Y', 'N')"),
             QStringLiteral("0"));
    QCOMPARE(db.GetFieldValue("select count(*) from tblmaster where name_desc like 'Base%' and name_select = 'Y'"),
             QString::number(CrashSaveLists::BaseNames().size()));
    QCOMPARE(db.GetFieldValue("select count(*) from tblmaster where name_desc like 'Other%' and name_select = 'Y'"),
             QStringLiteral("0"));
    QVERIFY(prompter.shown().isEmpty());
    db.CloseDatabase();
    // Closed by its last connection, the store has taken its log in, and the log and index are gone.
    QVERIFY(ownerOnly(storeFile(folder)));
    for (const char* suffix : {"-wal", "-shm"})
        QVERIFY2(!QFileInfo::exists(storeFile(folder, suffix)), suffix);
}

void tst_crashsave::killedSavesKeepWholeLists() {
    const int kills =
        qEnvironmentVariableIsSet("QUILLORY_CRASH_KILLS") ? qEnvironmentVariableIntValue("QUILLORY_CRASH_KILLS") : 120;
    const quint32 seed = qEnvironmentVariableIsSet("QUILLORY_CRASH_SEED")
                             ? quint32(qEnvironmentVariableIntValue("QUILLORY_CRASH_SEED"))
                             : QRandomGenerator::system()->generate();
    qInfo("seed %u (set QUILLORY_CRASH_SEED to repeat)", seed);
    QRandomGenerator random(seed);

    TestInstallation inst(CrashSaveLists::Catalogue());
    QVERIFY(inst.ok());
    QVERIFY(saveGenerationZero(*inst.db));
    TableState shortlist, ranking, fullNames;
    std::map<QString, int> killedIn;
    qlonglong generationsDone = 0;
    for (int k = 1; k <= kills; ++k) {
        QProcess child;
        // The delay runs from the moment the writer is connected, so that it falls among the saves.
        QVERIFY2(startWriter(child, inst.folder(), qlonglong(k) * 1'000'000),
                 qPrintable(child.errorString() + QString::fromUtf8(child.readAllStandardError())));
        QThread::msleep(5 + random.bounded(196));
        child.kill();
        QVERIFY(child.waitForFinished(10000));
        QVERIFY2(child.exitStatus() == QProcess::CrashExit,
                 qPrintable(QStringLiteral("the writer stopped by itself with status %1: %2")
                                .arg(child.exitCode())
                                .arg(QString::fromUtf8(child.readAllStandardError()))));
        char last = 'C';
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            if (line.size() < 2)
                continue;
            const char phase = line.at(0);
            const qlonglong g = line.mid(1).toLongLong();
            shortlist.read('S', 's', phase, g);
            ranking.read('R', 'r', phase, g);
            fullNames.read('F', 'f', phase, g);
            if (phase == 'f')
                ++generationsDone;
            last = phase;
        }
        ++killedIn[phaseName(last)];
        checkStore(inst.folder(), shortlist, ranking, fullNames);
        if (QTest::currentTestFailed()) {
            qWarning("after kill %d of %d", k, kills);
            return;
        }
    }
    QString where;
    for (const auto& [phase, count] : killedIn)
        where += QStringLiteral(" %1 in %2;").arg(count).arg(phase);
    qInfo("%d kills survived, %lld whole generations saved between them; killed:%s", kills, generationsDone,
          qPrintable(where));
    // The kills must land among the saves, not only before them.
    QVERIFY(killedIn[QStringLiteral("ranking")] + killedIn[QStringLiteral("full names")] +
                killedIn[QStringLiteral("shortlist")] >
            0);
}

void tst_crashsave::twoWritersShareOneFolder() {
    // Two copies of the program save into one folder at once. Each waits for the other's
    // transaction; one that waits longer than the busy timeout is told the store is in use and
    // stops. Either way every table holds a whole list of one of them.
    TestInstallation inst(CrashSaveLists::Catalogue());
    QVERIFY(inst.ok());
    QVERIFY(saveGenerationZero(*inst.db));
    QProcess first, second;
    QVERIFY2(startWriter(first, inst.folder(), 2'000'000'000), first.readAllStandardError().constData());
    QVERIFY2(startWriter(second, inst.folder(), 3'000'000'000), second.readAllStandardError().constData());
    // Both write side by side until each has saved a few whole generations, or has been told the store is
    // in use and stopped.
    QByteArray said[2];
    const auto done = [&](int i, QProcess& writer) {
        said[i] += writer.readAllStandardOutput();
        return said[i].count("\nf") >= 3 || writer.state() != QProcess::Running;
    };
    QTRY_VERIFY_WITH_TIMEOUT(done(0, first) && done(1, second), 120000);
    int generations = 0;
    int i = 0;
    for (QProcess* writer : {&first, &second}) {
        if (writer->state() == QProcess::Running) {
            writer->kill();
            QVERIFY(writer->waitForFinished(10000));
        } else {
            const QString told = QString::fromUtf8(writer->readAllStandardError());
            QVERIFY2(writer->exitCode() == 3 && told.contains(QStringLiteral("in use by another program")),
                     qPrintable(told));
        }
        generations += int((said[i++] + writer->readAllStandardOutput()).count("\nf"));
    }
    QVERIFY(generations > 0);
    TableState shortlist{0, -1, true}, ranking{0, -1, true}, fullNames{0, -1, true};
    checkStore(inst.folder(), shortlist, ranking, fullNames);
    qInfo("two writers saved %d whole generations; the store holds the ranking of generation %lld", generations,
          ranking.committed);
}

void tst_crashsave::cleanEndLeavesNoLockOrLog() {
    // The real end of the program, as Exit ends it: the store is closed (its log played in and removed)
    // and the lock given back, though the process ends at once.
    TestInstallation inst(CrashSaveLists::Catalogue());
    QVERIFY(inst.ok());
    inst.db->CloseDatabase();
    QProcess writer;
    writer.start(QStringLiteral(STOREWRITER), {QStringLiteral("end"), inst.folder()});
    QVERIFY(writer.waitForFinished(30000));
    QVERIFY2(writer.exitStatus() == QProcess::NormalExit && writer.exitCode() == 0,
             writer.readAllStandardError().constData());
    for (const QString& left :
         {storeFile(inst.folder(), "-wal"), storeFile(inst.folder(), "-shm"), inst.path(FolderLockFile::fileName())})
        QVERIFY2(!QFileInfo::exists(left), qPrintable(left));
    QVERIFY(inst.db->ConnectDatabase());
    QCOMPARE(inst.value("select name_select from tblmaster where name_desc = 'Other0'"), QStringLiteral("Y"));
}

void tst_crashsave::damagedLogIsTold_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("told");
    QTest::newRow("whole") << "none" << false;
    QTest::newRow("one byte flipped") << "flip" << true;
    QTest::newRow("cut short") << "truncate" << true;
    QTest::newRow("deleted") << "delete" << true;
}

void tst_crashsave::damagedLogIsTold() {
    QFETCH(QString, damage);
    QFETCH(bool, told);
    constexpr int kTicks = 8;
    TestInstallation inst(CrashSaveLists::Catalogue());
    QVERIFY(inst.ok());
    inst.db->CloseDatabase();
    QVERIFY(killAfterTicks(inst.folder(), kTicks));
    const qsizetype frame = 24 + logPageSize(inst.folder());
    QVERIFY(frame > 24);
    QFile log(storeFile(inst.folder(), "-wal"));
    QVERIFY2(log.size() >= 32 + kTicks * frame, qPrintable(QString::number(log.size())));
    if (damage == "flip") {
        // A byte of the second frame's page: every commit after it fails its checksum.
        QVERIFY(log.open(QIODevice::ReadWrite));
        QVERIFY(log.seek(32 + frame + 24 + 100));
        char c = 0;
        QVERIFY(log.getChar(&c));
        QVERIFY(log.seek(32 + frame + 24 + 100));
        QVERIFY(log.putChar(char(c ^ 0x20)));
        log.close();
    } else if (damage == "truncate") {
        QVERIFY(log.resize(32 + 2 * frame));
    } else if (damage == "delete") {
        QVERIFY(log.remove());
    }

    Database db(inst.prompter, inst.folder());
    if (told)
        inst.prompter.expect(StoreFiles::kDamagedLogMessage, "Quillory", MessageIcon::Warning);
    QVERIFY(db.ConnectDatabase());
    QVERIFY(inst.prompter.verifyDone());
    const QString ticked =
        db.GetFieldValue("select count(*) from tblmaster where name_desc like 'Other%' and name_select = 'Y'");
    if (told)
        QVERIFY2(ticked.toInt() < kTicks, qPrintable(ticked));
    else
        QCOMPARE(ticked, QString::number(kTicks));
    // Told once: the next start finds a whole store.
    db.CloseDatabase();
    QVERIFY(db.ConnectDatabase());
    QVERIFY(inst.prompter.verifyDone());
}

void tst_crashsave::readOnlyFolderShowsTheTicksInItsLog_data() {
    QTest::addColumn<bool>("filesToo");
    QTest::newRow("the folder read-only") << false;
    QTest::newRow("the folder and its files read-only") << true;
}

void tst_crashsave::readOnlyFolderShowsTheTicksInItsLog() {
    QFETCH(bool, filesToo);
    constexpr int kTicks = 8;
    TestInstallation inst(CrashSaveLists::Catalogue());
    QVERIFY(inst.ok());
    inst.db->CloseDatabase();
    QVERIFY(killAfterTicks(inst.folder(), kTicks));
    QStringList files;
    QDirIterator it(inst.folder(), QDir::Files | QDir::Hidden);
    while (it.hasNext())
        files << QFileInfo(it.next()).fileName();
    files.sort();
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const QFileDevice::Permissions ownerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Readable by anyone, so that the user nobody can read them when the test runs as root.
    for (const QString& f : files)
        QVERIFY(QFile::setPermissions(inst.path(f), filesToo ? readOnly : readOnly | QFileDevice::WriteOwner));
    QVERIFY(QFile::setPermissions(inst.folder(),
                                  readOnly | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther));

    // Read as the user nobody when the test runs as root, for whom no permission holds.
    int fds[2];
    QVERIFY(pipe(fds) == 0);
    const pid_t pid = fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        ::close(fds[0]);
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(77);
        if (access(QFile::encodeName(inst.folder()).constData(), W_OK) == 0)
            _exit(78);
        SetProgramEndHandler([](int status) { _exit(20 + status); });
        RecordingPrompter prompter;
        QStringList said;
        const auto copies = [] {
            return QDir::temp().entryList({QStringLiteral("quillory-read-*")}, QDir::Dirs | QDir::Hidden).size();
        };
        const qsizetype copiesBefore = copies();
        {
            Database db(prompter, inst.folder());
            const bool connected = db.ConnectDatabase();
            // The private copy is read through its open descriptor and gone from the disk at once.
            if (copies() > copiesBefore)
                _exit(79);
            said << (connected ? "connected" : "not connected")
                 << db.GetFieldValue(
                        "select count(*) from tblmaster where name_desc like 'Other%' and name_select = 'Y'")
                 << QString::number(prompter.texts.size());
            said << (NameSelection::SetSelected(db, "Other9", "Greek", "B", true) ? "written" : "refused");
            said << prompter.texts.join(" | ");
            db.CloseDatabase();
        }
        const QByteArray out = said.join(QChar(0x1f)).toUtf8();
        const bool sent = ::write(fds[1], out.constData(), size_t(out.size())) == out.size();
        _exit(sent ? 0 : 1);
    }
    ::close(fds[1]);
    QByteArray bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, n);
    ::close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);

    QVERIFY(QFile::setPermissions(inst.folder(), ownerOnlyFile | QFileDevice::ExeOwner));
    for (const QString& f : files)
        QVERIFY(QFile::setPermissions(inst.path(f), ownerOnlyFile));
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
        QSKIP("the test runs as root and can't drop its privileges, so permissions can't make a folder read-only");
    QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, qPrintable(QString::number(status)));
    const QStringList said = QString::fromUtf8(bytes).split(QChar(0x1f));
    QCOMPARE(said.size(), 5);
    // Every tick in the log is shown, with nothing to say at start; a write is refused as read-only.
    QCOMPARE(said.at(0), QStringLiteral("connected"));
    QCOMPARE(said.at(1), QString::number(kTicks));
    QCOMPARE(said.at(2), QStringLiteral("0"));
    QCOMPARE(said.at(3), QStringLiteral("refused"));
    QVERIFY2(said.at(4).contains("read-only"), qPrintable(said.at(4)));
    // The folder is as it was, and the ticks still wait in its log for a writable start.
    QStringList after;
    QDirIterator again(inst.folder(), QDir::Files | QDir::Hidden);
    while (again.hasNext())
        after << QFileInfo(again.next()).fileName();
    after.sort();
    QCOMPARE(after, files);
    QVERIFY(inst.db->ConnectDatabase());
    QCOMPARE(inst.value("select count(*) from tblmaster where name_desc like 'Other%' and name_select = 'Y'"),
             QString::number(kTicks));
}

QTEST_GUILESS_MAIN(tst_crashsave)
#include "tst_crashsave.moc"
