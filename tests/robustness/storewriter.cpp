// SPDX-License-Identifier: MIT
// A second program on an installation folder, for the robustness tests. It connects as the
// program does and then, by its first argument:
//   save-loop FOLDER FIRST-GENERATION  saves ticks, shortlists, rankings and full names through
//       the program's own code until it is killed, writing a line to standard output before and
//       after each save, so that the parent knows what was committed when the kill came;
//   hold FOLDER [exclusive]  opens a write transaction, as a second copy in the middle of a save
//       does (with "exclusive", as one in the middle of its commit does, when not even reading is
//       possible), says "H" and waits to be killed;
//   ticks FOLDER N  ticks the names Other0 .. Other<N-1>, each in a commit of its own, says "D" and waits
//       to be killed, so that the ticks are left in the store's log;
//   end FOLDER  takes the folder's lock, ticks Other0 and ends as the program's Exit ends it, through the
//       real end of the program.
// Any message of the program ends it with status 3 and the message on standard error.
#include "CrashSaveLists.h"
#include "data/Database.h"
#include "data/FolderLockFile.h"
#include "data/ProgramEnd.h"
#include "search/NameSelection.h"
#include "worksheets/InitialStore.h"
#include "worksheets/TopNStore.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/prctl.h>
#include <unistd.h>

namespace {
class FailingPrompter : public Prompter {
public:
    MessageAnswer show(const Message& m) override {
        std::fprintf(stderr, "message: %s\n", m.text.toUtf8().constData());
        std::fflush(stderr);
        _exit(3);
    }
};

void say(char phase, qlonglong g) {
    const QByteArray line = QByteArray(1, phase) + QByteArray::number(g) + '\n';
    if (write(STDOUT_FILENO, line.constData(), size_t(line.size())) != line.size())
        _exit(4);
}

int saveLoop(Database& db, qlonglong first) {
    const QStringList markers = CrashSaveLists::MarkerNames();
    say('C', 0);
    for (qlonglong g = first;; ++g) {
        say('T', g);
        // A kill may have left any ticks behind, so the first generation sets them all; after
        // that only the two that change are written, one tick each, as a click writes them.
        for (int i = 0; i < markers.size(); ++i)
            if ((g == first || CrashSaveLists::MarkerTicked(i, g) != CrashSaveLists::MarkerTicked(i, g - 1)) &&
                !NameSelection::SetSelected(db, markers.at(i), "Latin", "G", CrashSaveLists::MarkerTicked(i, g)))
                return 6;
        say('S', g);
        if (!NameSelection::SaveShortlist(db))
            return 7;
        say('s', g);
        say('R', g);
        if (!TopNStore::SaveRanking(db, CrashSaveLists::Ranking(g)))
            return 8;
        say('r', g);
        say('F', g);
        if (!InitialStore::SaveFullNames(db, CrashSaveLists::FullNames(g)))
            return 9;
        say('f', g);
    }
}

int ticks(Database& db, int count) {
    for (int i = 0; i < count; ++i)
        if (!NameSelection::SetSelected(db, QStringLiteral("Other%1").arg(i), "Greek", "B", true))
            return 6;
    say('D', count);
    for (;;)
        pause();
}

int end(const QString& folder) {
    FolderLockFile lock;
    if (lock.tryLock(folder, QStringLiteral("Quillory")) != FolderLockFile::Result::Locked)
        return 6;
    FailingPrompter prompter;
    Database db(prompter, folder);
    if (!db.ConnectDatabase() || !NameSelection::SetSelected(db, "Other0", "Greek", "B", true))
        return 7;
    EndProgram(0);
    return 8;
}

int hold(Database& db, bool exclusive) {
    if (!db.ExecuteSQL(exclusive ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE") || !db.ExecuteSQL("delete from tbltopn"))
        return 6;
    say('H', 0);
    for (;;)
        pause();
}
} // namespace

int main(int argc, char** argv) {
    const bool loop = argc == 4 && std::strcmp(argv[1], "save-loop") == 0;
    const bool tick = argc == 4 && std::strcmp(argv[1], "ticks") == 0;
    const bool ending = argc == 3 && std::strcmp(argv[1], "end") == 0;
    const bool exclusive = argc == 4 && std::strcmp(argv[3], "exclusive") == 0;
    if (!loop && !tick && !ending && !((argc == 3 || exclusive) && std::strcmp(argv[1], "hold") == 0)) {
        std::fprintf(stderr, "usage: storewriter save-loop FOLDER FIRST-GENERATION | hold FOLDER [exclusive] | "
                             "ticks FOLDER N | end FOLDER\n");
        return 2;
    }
    // A test that dies leaves no writer behind holding its store.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1)
        return 2;
    if (ending)
        return end(QString::fromLocal8Bit(argv[2]));
    SetProgramEndHandler([](int status) { _exit(10 + status); });
    FailingPrompter prompter;
    Database db(prompter, QString::fromLocal8Bit(argv[2]));
    if (!db.ConnectDatabase())
        return 5;
    if (tick)
        return ticks(db, QByteArray(argv[3]).toInt());
    return loop ? saveLoop(db, QByteArray(argv[3]).toLongLong()) : hold(db, exclusive);
}
