// SPDX-License-Identifier: MIT
#include "shell/InstanceLock.h"

#include "data/Prompter.h"

#include <QDir>

std::unique_ptr<QLockFile> AcquireInstanceLock(const QString& applicationFolder, Prompter& prompter, bool* refused) {
    *refused = false;
    auto lock = std::make_unique<QLockFile>(QDir(applicationFolder).filePath(QStringLiteral("quillory.lock")));
    // Only a dead owner makes the lock stale: a copy that has been open for hours keeps it.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return lock;
    if (lock->error() == QLockFile::LockFailedError) {
        *refused = true;
        prompter.information(QStringLiteral("Quillory is already open. Please use the window that is open; "
                                            "only one copy can work on your names at a time."),
                             QStringLiteral("Quillory"));
    }
    return nullptr;
}
