// SPDX-License-Identifier: MIT
#include "shell/InstanceLock.h"

#include "data/Prompter.h"
#include "data/StoreFiles.h"

#include <QCoreApplication>
#include <QDir>

// Tries the folder's lock and reduces the result to three answers: a lock to keep, null with
// *refused set once the user has been told, or null with *refused still false. RunQuillory ends on
// *refused, not on null, and holds the returned lock until its event loop has ended.
std::unique_ptr<FolderLockFile> AcquireInstanceLock(const QString& applicationFolder, Prompter& prompter,
                                                    bool* refused) {
    *refused = false;
    auto lock = std::make_unique<FolderLockFile>();
    switch (lock->tryLock(applicationFolder, QCoreApplication::applicationName())) {
    case FolderLockFile::Result::Locked:
        StoreFiles::MakeOwnerOnly(applicationFolder);
        return lock;
    case FolderLockFile::Result::Held:
        *refused = true;
        prompter.information(QStringLiteral("Quillory is already open. Please use the window that is open; "
                                            "only one copy can work on your names at a time."),
                             QStringLiteral("Quillory"));
        return nullptr;
    case FolderLockFile::Result::Link:
        *refused = true;
        prompter.critical(StoreFiles::LinkedFileMessage(applicationFolder, FolderLockFile::fileName()));
        return nullptr;
    case FolderLockFile::Result::Unlocked:
        // No lock could be made, so null goes back with *refused false and the start continues.
        break;
    }
    return nullptr;
}
