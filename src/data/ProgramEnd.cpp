// SPDX-License-Identifier: MIT
#include "data/ProgramEnd.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace {
struct EndWork {
    std::mutex mutex;
    unsigned long long next = 1;
    std::vector<std::pair<unsigned long long, std::function<void()>>> work;
};

// Built on first use, so an AtProgramEnd made during static initialization finds the list ready.
EndWork& endWork() {
    static EndWork w;
    return w;
}

ProgramEndHandler& handler() {
    // std::_Exit runs no destructors and need not flush streams, so the registered work and the
    // flush come before it.
    static ProgramEndHandler h = [](int status) {
        RunProgramEndWork();
        std::fflush(nullptr);
        std::_Exit(status);
    };
    return h;
}
} // namespace

AtProgramEnd::AtProgramEnd(std::function<void()> work) {
    EndWork& w = endWork();
    const std::lock_guard<std::mutex> hold(w.mutex);
    m_id = w.next++;
    w.work.emplace_back(m_id, std::move(work));
}

AtProgramEnd::~AtProgramEnd() {
    EndWork& w = endWork();
    const std::lock_guard<std::mutex> hold(w.mutex);
    // Finds nothing when RunProgramEndWork has already taken the entry out, which is harmless.
    std::erase_if(w.work, [this](const auto& entry) { return entry.first == m_id; });
}

void RunProgramEndWork() {
    std::vector<std::pair<unsigned long long, std::function<void()>>> work;
    {
        // Taken out first: the work may end what registered it.
        EndWork& w = endWork();
        const std::lock_guard<std::mutex> hold(w.mutex);
        // The lock ends with this block, before the work runs: FolderLockFile::release destroys
        // its AtProgramEnd, whose destructor locks the same non-recursive mutex.
        work = std::exchange(w.work, {});
    }
    for (auto it = work.rbegin(); it != work.rend(); ++it)
        it->second();
}

void SetProgramEndHandler(ProgramEndHandler h) {
    // Replaces the default handler whole, so the registered work then runs only if the new handler
    // calls RunProgramEndWork.
    handler() = std::move(h);
}

void EndProgram(int exitStatus) {
    handler()(exitStatus);
}
