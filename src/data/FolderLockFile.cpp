// SPDX-License-Identifier: MIT
#include "data/FolderLockFile.h"

#include "data/ProgramEnd.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool sameFile(int fd, const QByteArray& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.constData(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}
} // namespace

FolderLockFile::~FolderLockFile() {
    release();
}

FolderLockFile::Result FolderLockFile::tryLock(const QString& folder, const QString& owner) {
    release();
    m_path = QDir(folder).filePath(fileName());
    m_error.clear();
    const QByteArray path = QFile::encodeName(m_path);
    // A holder that lets go removes the file while it still holds it; one that opened the old file
    // meanwhile finds it gone after its own flock and opens again.
    for (int attempt = 0; attempt < 10; ++attempt) {
        bool writable = true;
        int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
            // A read-only folder: an existing lock can still be shared with a copy that is open.
            writable = false;
            fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        }
        if (fd < 0) {
            const int e = errno;
            if (e == ELOOP)
                return Result::Link;
            m_error = QString::fromLocal8Bit(std::strerror(e));
            return Result::Unlocked;
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return Result::Link;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int e = errno;
            ::close(fd);
            if (e == EWOULDBLOCK)
                return Result::Held;
            m_error = QString::fromLocal8Bit(std::strerror(e));
            return Result::Unlocked;
        }
        if (!sameFile(fd, path)) {
            ::close(fd);
            continue;
        }
        if (writable) {
            // Owner-only whatever the umask; a full disk leaves the holder unnamed, which is no fault.
            if (st.st_uid == ::geteuid())
                ::fchmod(fd, 0600);
            // The holder's name is only read while the flock is held, so it need not outlive a power cut:
            // no sync, which would keep the splash waiting on the disk.
            const QByteArray text =
                QByteArray::number(QCoreApplication::applicationPid()) + '\n' + owner.toUtf8() + '\n';
            const bool named =
                ::ftruncate(fd, 0) == 0 && ::pwrite(fd, text.constData(), size_t(text.size()), 0) == text.size();
            Q_UNUSED(named);
        }
        m_fd = fd;
        m_writable = writable;
        m_atEnd = std::make_unique<AtProgramEnd>([this] { release(); });
        return Result::Locked;
    }
    m_error = QStringLiteral("the lock file keeps changing");
    return Result::Unlocked;
}

void FolderLockFile::release() {
    if (m_fd < 0)
        return;
    const QByteArray path = QFile::encodeName(m_path);
    if (m_writable && sameFile(m_fd, path))
        ::unlink(path.constData());
    ::close(m_fd);
    m_fd = -1;
    // Dropped last: release may run from inside the program end's own work.
    std::unique_ptr<AtProgramEnd> atEnd = std::move(m_atEnd);
}

bool FolderLockFile::holder(qint64* pid, QString* program) const {
    QFile f;
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 || !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    const QList<QByteArray> lines = f.read(4096).split('\n');
    bool ok = false;
    const qint64 id = lines.value(0).toLongLong(&ok);
    if (!ok || id <= 0 || lines.size() < 2)
        return false;
    *pid = id;
    *program = QString::fromUtf8(lines.at(1));
    return true;
}
