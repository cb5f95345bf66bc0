// SPDX-License-Identifier: MIT
#include "catalog/FolderLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>

FolderLock::Result FolderLock::acquire(const QString& folder, int waitMs,
                                       const std::function<void(qint64 pid)>& waiting) {
    m_lock = std::make_unique<QLockFile>(QDir(folder).filePath(fileName()));
    // Only a dead owner makes the lock stale, as for the program.
    m_lock->setStaleLockTime(0);
    QElapsedTimer timer;
    timer.start();
    bool told = false;
    for (;;) {
        if (m_lock->tryLock(0))
            return Result::Locked;
        if (m_lock->error() != QLockFile::LockFailedError) {
            m_error = QStringLiteral("cannot make the lock file %1").arg(QDir(folder).filePath(fileName()));
            return Result::Failed;
        }
        qint64 pid = 0;
        QString host;
        QString application;
        // Between another owner's write and read the file can be unreadable for a moment: try again.
        if (m_lock->getLockInfo(&pid, &host, &application)) {
            if (application != QCoreApplication::applicationName()) {
                m_holder = pid;
                return Result::HeldByProgram;
            }
            if (!told && waiting)
                waiting(pid);
            told = true;
        }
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
    if (m_lock)
        m_lock->unlock();
    m_lock.reset();
}
