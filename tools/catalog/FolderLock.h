// SPDX-License-Identifier: MIT
#pragma once

#include "data/FolderLockFile.h"

#include <QString>
#include <functional>

// The program's own lock file of an installation folder, held by the catalogue tool while it works: a
// Quillory that is open keeps the tool from replacing its store, and a Quillory started meanwhile stays
// out until the store is in place. A second catalogue tool waits for the first.
class FolderLock {
public:
    enum class Result { Locked, HeldByProgram, Failed };

    // Takes the lock. Another catalogue tool is waited for up to waitMs (waiting is called once, with its
    // process id); a running program is not waited for.
    Result acquire(const QString& folder, int waitMs, const std::function<void(qint64 pid)>& waiting = {});
    void release();

    // The process that holds the lock, after HeldByProgram.
    qint64 holder() const { return m_holder; }
    QString error() const { return m_error; }

    // The lock file's name, the one the program takes when it starts.
    static QString fileName() { return FolderLockFile::fileName(); }

private:
    FolderLockFile m_lock;
    qint64 m_holder = 0;
    QString m_error;
};
