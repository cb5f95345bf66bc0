// SPDX-License-Identifier: MIT
#include "catalog/FolderLock.h"

#include "data/StoreFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>

// Tries the folder's lock file every 100 ms until it is taken, cannot be made or the wait ends.
// The application name in the file decides how a held lock is treated: a name equal to this tool's
// own is waited for, any other returns HeldByProgram at once, with the process id kept for
// holder(). After Failed, error() holds the reason.
FolderLock::Result FolderLock::acquire(const QString& folder, int waitMs,
                                       const std::function<void(qint64 pid)>& waiting) {
    QElapsedTimer timer;
    timer.start();
    bool told = false;
    qint64 pid = 0;
    for (;;) {
        switch (m_lock.tryLock(folder, QCoreApplication::applicationName())) {
        case FolderLockFile::Result::Locked:
            return Result::Locked;
        case FolderLockFile::Result::Link:
            m_error = StoreFiles::LinkedFileMessage(folder, fileName());
            return Result::Failed;
        case FolderLockFile::Result::Unlocked:
            m_error = QStringLiteral("cannot make the lock file %1: %2").arg(m_lock.path(), m_lock.error());
            return Result::Failed;
        case FolderLockFile::Result::Held:
            break;
        }
        QString application;
        // Between another holder's lock and its writing of the file the file names no one: try again.
        if (m_lock.holder(&pid, &application)) {
            if (application != QCoreApplication::applicationName()) {
                m_holder = pid;
                return Result::HeldByProgram;
            }
            if (!told && waiting)
                waiting(pid);
            told = true;
        }
        // Checked after an attempt, so the lock is tried at least once even with waitMs 0. A lock
        // file whose holder cannot be read runs into this limit too.
        if (timer.elapsed() > waitMs) {
            m_error = QStringLiteral("another quillory-catalog (process %1) is still working on %2")
                          .arg(pid)
                          .arg(QDir::toNativeSeparators(folder));
            return Result::Failed;
        }
        QThread::msleep(100);
    }
}

void FolderLock::release() {
    m_lock.release();
}
