// SPDX-License-Identifier: MIT
#include "data/StoreFiles.h"

#include "data/FolderLockFile.h"
#include "data/PasswordFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QtEndian>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace StoreFiles {
const QString kDamagedLogMessage = QStringLiteral(
    "The log of your last changes beside the store (Tovin.db-wal) is damaged or cut short, so Quillory could not "
    "read all of it back: your latest ticks, shortlist, ranking or full names may be missing. Please check them.");

QString LogPath(const QString& storePath) {
    return storePath + QStringLiteral("-wal");
}

QString IndexPath(const QString& storePath) {
    return storePath + QStringLiteral("-shm");
}

QString LinkedFile(const QString& storePath) {
    const QString lock = QDir(QFileInfo(storePath).absolutePath()).filePath(FolderLockFile::fileName());
    for (const QString& path : {LogPath(storePath), IndexPath(storePath), lock}) {
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode))
            return QFileInfo(path).fileName();
    }
    return QString();
}

QString LinkedFileMessage(const QString& folder, const QString& name) {
    return QStringLiteral("%1 in %2 is a link (or something other than a file), so Quillory does not open its "
                          "store: your changes would be written wherever it leads. Remove %1 and start Quillory "
                          "again.")
        .arg(name, QDir::toNativeSeparators(folder));
}

void MakeOwnerOnly(const QString& folder) {
    const QByteArray dir = QFile::encodeName(folder);
    struct stat st {};
    if (::lstat(dir.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
        (st.st_mode & 077) != 0)
        ::chmod(dir.constData(), st.st_mode & 0700);
    const QString db = QString::fromLatin1(kDatabaseFileName);
    const QStringList names{db,
                            db + QStringLiteral("-wal"),
                            db + QStringLiteral("-shm"),
                            db + QStringLiteral("-journal"),
                            QString::fromLatin1(kPasswordFileName),
                            QString::fromLatin1(kKeyFileName),
                            FolderLockFile::fileName()};
    QStringList paths;
    for (const QString& n : names)
        paths << QDir(folder).filePath(n);
    // The dated backups the catalogue tool keeps ("Tovin.db.backup-...").
    QDirIterator backups(folder, {db + QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System);
    while (backups.hasNext())
        paths << backups.next();
    for (const QString& path : paths) {
        const QByteArray p = QFile::encodeName(path);
        // Changed by name, never through a link, and without a descriptor of its own: closing one would end
        // the locks an open connection of this process holds on the file.
        if (::lstat(p.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            (st.st_mode & 0177) != 0)
            ::fchmodat(AT_FDCWD, p.constData(), st.st_mode & 0600, AT_SYMLINK_NOFOLLOW);
    }
}

namespace {
constexpr int kWalHeader = 32;
constexpr int kFrameHeader = 24;

quint32 bigEndian(const unsigned char* p) {
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

quint32 nativeWord(const unsigned char* p) {
    quint32 v;
    std::memcpy(&v, p, 4);
    return v;
}

// SQLite's log checksum over n bytes (a multiple of 8), carried on from s.
void checksum(bool bigEndianWords, const unsigned char* data, qsizetype n, quint32 s[2]) {
    for (qsizetype i = 0; i + 8 <= n; i += 8) {
        quint32 x0, x1;
        if (bigEndianWords) {
            x0 = bigEndian(data + i);
            x1 = bigEndian(data + i + 4);
        } else {
            std::memcpy(&x0, data + i, 4);
            std::memcpy(&x1, data + i + 4, 4);
            if constexpr (QSysInfo::ByteOrder == QSysInfo::BigEndian) {
                x0 = qFromLittleEndian(x0);
                x1 = qFromLittleEndian(x1);
            }
        }
        s[0] += x0 + s[1];
        s[1] += x1 + s[0];
    }
}

// The header of the log's index, when it holds one of this log format that is whole.
struct IndexHeader {
    quint32 committedFrames = 0; // mxFrame: the frames up to the last commit
    quint32 backfilled = 0;      // nBackfill: the frames already copied into the store
    quint32 salt[2] = {0, 0};
};

// Whether another process has the log's index open: every connection holds a shared lock on its bytes
// 120..128 for as long as it has it open. Its log is then in use, not left behind.
bool indexInUse(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 120;
    probe.l_len = 9;
    const bool used = ::fcntl(fd, F_GETLK, &probe) != 0 || probe.l_type != F_UNLCK;
    ::close(fd);
    return used;
}

bool readIndexHeader(const QString& path, IndexHeader* out) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray h = f.read(136);
    if (h.size() < 100)
        return false;
    const auto* p = reinterpret_cast<const unsigned char*>(h.constData());
    // Two copies of the header; a writer stopped between them leaves them unequal, which tells nothing.
    if (std::memcmp(p, p + 48, 48) != 0 || nativeWord(p) != 3007000 || p[12] == 0)
        return false;
    out->committedFrames = nativeWord(p + 16);
    // The salts are kept as the log's header has them.
    out->salt[0] = bigEndian(p + 32);
    out->salt[1] = bigEndian(p + 36);
    out->backfilled = nativeWord(p + 96);
    return true;
}
} // namespace

LogState InspectLog(const QString& storePath) {
    if (indexInUse(IndexPath(storePath)))
        return LogState::None;
    IndexHeader index;
    const bool indexed = readIndexHeader(IndexPath(storePath), &index);
    // Commits that the index names and the store does not hold yet: these must be in the log.
    const bool pending = indexed && index.committedFrames > index.backfilled;

    QFile log(LogPath(storePath));
    if (!log.open(QIODevice::ReadOnly))
        return pending ? LogState::Damaged : LogState::None;
    const QByteArray header = log.read(kWalHeader);
    const auto* h = reinterpret_cast<const unsigned char*>(header.constData());
    const quint32 magic = header.size() == kWalHeader ? bigEndian(h) : 0;
    const quint32 pageSize = header.size() == kWalHeader ? bigEndian(h + 8) : 0;
    quint32 s[2] = {0, 0};
    const bool bigWords = (magic & 1) != 0;
    if (header.size() == kWalHeader)
        checksum(bigWords, h, 24, s);
    const bool headerOk = (magic & 0xFFFFFFFE) == 0x377f0682 && bigEndian(h + 4) == 3007000 && pageSize >= 512 &&
                          pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0 && s[0] == bigEndian(h + 24) &&
                          s[1] == bigEndian(h + 28);
    if (!headerOk) {
        // An empty log, or one cut inside its header, holds no commit of its own; frames behind a header
        // that does not read are all lost.
        return pending || log.size() > kWalHeader ? LogState::Damaged : LogState::None;
    }
    const quint32 salt1 = bigEndian(h + 16);
    const quint32 salt2 = bigEndian(h + 20);
    if (pending && (index.salt[0] != salt1 || index.salt[1] != salt2))
        return LogState::Damaged; // the log the index speaks of has been replaced

    const qsizetype frameSize = kFrameHeader + qsizetype(pageSize);
    QByteArray frame;
    quint32 frames = 0;     // frames read so far
    quint32 lastCommit = 0; // the last commit frame of the unbroken chain
    bool broken = false;
    while (true) {
        frame = log.read(frameSize);
        if (frame.size() < frameSize)
            break; // the end, or a frame a stopped writer left half-written
        ++frames;
        const auto* f = reinterpret_cast<const unsigned char*>(frame.constData());
        const bool ours = bigEndian(f + 8) == salt1 && bigEndian(f + 12) == salt2;
        const bool commit = bigEndian(f + 4) != 0;
        if (!broken) {
            quint32 next[2] = {s[0], s[1]};
            checksum(bigWords, f, 8, next);
            checksum(bigWords, f + kFrameHeader, qsizetype(pageSize), next);
            if (ours && bigEndian(f) != 0 && next[0] == bigEndian(f + 16) && next[1] == bigEndian(f + 20)) {
                s[0] = next[0];
                s[1] = next[1];
                if (commit)
                    lastCommit = frames;
                continue;
            }
            // Frames of an earlier round of the log (other salts), or an unfinished transaction's, follow
            // the last commit in a log that is whole; a commit of this round does not.
            if (ours && commit)
                return LogState::Damaged;
            broken = true;
        } else if (ours && commit) {
            return LogState::Damaged; // a commit of this round behind the break
        }
    }
    if (pending && lastCommit < index.committedFrames)
        return LogState::Damaged;
    return LogState::None;
}
} // namespace StoreFiles
