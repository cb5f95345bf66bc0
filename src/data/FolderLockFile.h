// SPDX-License-Identifier: MIT
#pragma once

#include "data/ProgramEnd.h"

#include <QString>
#include <memory>

// quillory.lock of an installation folder, held as an advisory lock (flock) on an open descriptor: the
// lock ends with the process that holds it, however it ends, so a file left behind by a kill, a full disk
// or a copied folder means nothing. The file names its holder ("process id, program name") for a caller
// that is kept out; it is made owner-only, never through a link, and removed when the holder lets go.
class FolderLockFile {
public:
    enum class Result {
        Locked,   // held by this process
        Held,     // another process holds it
        Unlocked, // the folder can hold no lock (read-only, or no room for the file): nothing was taken
        Link,     // quillory.lock is a symbolic link (or not a file): refused
    };

    FolderLockFile() = default;
    ~FolderLockFile();
    FolderLockFile(const FolderLockFile&) = delete;
    FolderLockFile& operator=(const FolderLockFile&) = delete;

    // Tries once. owner goes into the file as the holder's program name.
    Result tryLock(const QString& folder, const QString& owner);
    // Removes the file (when it was made writable here) and lets go. Also done by the real program end.
    void release();
    bool isLocked() const { return m_fd >= 0; }

    // The holder named in the file, after Held; false while the file names none (being written).
    bool holder(qint64* pid, QString* program) const;
    QString path() const { return m_path; }
    // The error text of the last open that failed (for Unlocked).
    QString error() const { return m_error; }

    static QString fileName() { return QStringLiteral("quillory.lock"); }

private:
    QString m_path;
    QString m_error;
    int m_fd = -1;
    bool m_writable = false;
    std::unique_ptr<AtProgramEnd> m_atEnd;
};
