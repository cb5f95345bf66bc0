// SPDX-License-Identifier: MIT
#include "data/Database.h"

#include "data/AccessDialect.h"
#include "data/CipherSettings.h"
#include "data/PasswordFile.h"
#include "data/ProgramEnd.h"
#include "data/Statement.h"
#include "data/StoreFiles.h"
#include "data/StoreKey.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <sqlcipher/sqlite3.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <tuple>
#include <utility>
#include <vector>

const QString kTooComplexMessage = QStringLiteral("This search is too complex; try fewer % signs.");

namespace {
const QString kConnectFailed = QStringLiteral("Failed to connect database!");
const QString kCorrupted = QStringLiteral("Database is corrupted!");
const QString kUnreadLog = QStringLiteral(
    "This folder is read-only, and your last changes are still in the log beside the store (Tovin.db-wal), which "
    "Quillory cannot read back here: your latest ticks and lists are not shown. Make the folder writable again "
    "and start Quillory to see them.");
// Enough page cache to hold the whole catalogue: scans of the encrypted file are then decrypted once.
constexpr int kCacheKiB = 128 * 1024;
constexpr int kBusyTimeoutMs = 5000;

// The store's own error text, preceded by what it means for the user where the code says more.
QString describe(const Statement& st) {
    const QString& store = st.error();
    QString plain;
    switch (st.errorCode() & 0xFF) {
    case SQLITE_READONLY:
        plain = QStringLiteral("The database file is read-only, so nothing was changed.");
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        plain = QStringLiteral("The database is in use by another program (perhaps a second copy of Quillory), "
                               "so nothing was changed. Close the other program and try again.");
        break;
    case SQLITE_FULL:
        plain = QStringLiteral("The disk is full, so nothing was changed. Free some space and try again.");
        break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        plain = QStringLiteral("The database file is damaged.");
        break;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        plain = QStringLiteral("The database file could not be read or written.");
        break;
    default:
        return store;
    }
    return plain + QStringLiteral("\n\n") + store;
}

// The connections of this process by the store file they opened, so that nothing reads a store's files
// beside a connection of its own (a descriptor closed here would end that connection's locks).
struct OpenStores {
    std::mutex mutex;
    QHash<sqlite3*, QString> paths;
};

OpenStores& openStores() {
    // Never destroyed: a store held in a static closes after every other static is gone.
    static OpenStores* stores = new OpenStores;
    return *stores;
}

QString storeKey(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}

void noteOpened(sqlite3* db, const QString& path) {
    const std::lock_guard<std::mutex> hold(openStores().mutex);
    openStores().paths.insert(db, storeKey(path));
}

void closeConnection(sqlite3* db) {
    {
        const std::lock_guard<std::mutex> hold(openStores().mutex);
        openStores().paths.remove(db);
    }
    sqlite3_close_v2(db);
}

bool openHere(const QString& path) {
    const QString key = storeKey(path);
    const std::lock_guard<std::mutex> hold(openStores().mutex);
    for (const QString& p : std::as_const(openStores().paths))
        if (p == key)
            return true;
    return false;
}

// The store checks the budget every this many steps of its program.
constexpr int kProgressSteps = 1000;
// The window paints at this interval while a statement runs.
constexpr qint64 kPumpIntervalMs = 100;

// The device and inode of a file, both 0 when it cannot be read.
std::pair<unsigned long long, unsigned long long> fileIdentity(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {0, 0};
    return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
}

int progress(void* database) {
    return static_cast<Database*>(database)->statementTick() ? 1 : 0;
}

// One character of UTF-8, as the store reads it.
uint32_t readUtf8(const unsigned char*& z, const unsigned char* end) {
    uint32_t c = *z++;
    if (c >= 0xC0) {
        static const unsigned char lead[] = {
            0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f,
            0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x1b, 0x1c, 0x1d, 0x1e, 0x1f,
            0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f,
            0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x00, 0x01, 0x02, 0x03, 0x00, 0x01, 0x00, 0x00};
        c = lead[c - 0xC0];
        while (z < end && (*z & 0xC0) == 0x80)
            c = (c << 6) + (0x3F & *z++);
        if (c < 0x80 || (c & 0xFFFFF800) == 0xD800 || (c & 0xFFFFFFFE) == 0xFFFE)
            c = 0xFFFD;
    }
    return c;
}

// The characters of a text, ASCII letters folded to lower case, as "like" compares them.
void likeForm(sqlite3_value* v, std::vector<uint32_t>& out) {
    out.clear();
    const auto* z = sqlite3_value_text(v);
    const auto* end = z + sqlite3_value_bytes(v);
    while (z && z < end) {
        uint32_t c = readUtf8(z, end);
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
        out.push_back(c);
    }
}

// A pattern as likeFunction reads it, kept with the statement while the pattern stays the same.
struct LikePattern {
    // A pattern of ASCII text with "%" at neither, one or both ends and no other wildcard: matched on
    // the bytes. An ASCII character of a text is always its own byte and every other character is
    // made of bytes above 127, so the bytes match exactly where the characters do.
    bool literal = false;
    bool anyStart = false; // opens with "%"
    bool anyEnd = false;   // ends with "%"
    std::string text;      // the literal part, folded to lower case
    std::vector<uint32_t> chars;
};

char lowerAscii(unsigned char c) {
    return char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
}

LikePattern* likePattern(sqlite3_context* context, sqlite3_value* pattern) {
    if (auto* kept = static_cast<LikePattern*>(sqlite3_get_auxdata(context, 0)))
        return kept;
    auto* p = new LikePattern;
    likeForm(pattern, p->chars);
    const auto* z = reinterpret_cast<const char*>(sqlite3_value_text(pattern));
    std::string_view bytes(z ? z : "", size_t(sqlite3_value_bytes(pattern)));
    p->anyStart = !bytes.empty() && bytes.front() == '%';
    if (p->anyStart)
        bytes.remove_prefix(1);
    p->anyEnd = !bytes.empty() && bytes.back() == '%';
    if (p->anyEnd)
        bytes.remove_suffix(1);
    p->literal =
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return c != '%' && c != '_' && (unsigned char)c < 0x80; });
    if (p->literal)
        for (const char c : bytes)
            p->text += lowerAscii((unsigned char)c);
    sqlite3_set_auxdata(context, 0, p, [](void* kept) { delete static_cast<LikePattern*>(kept); });
    // The store may drop what it was given at once; then it is asked for again on the next row.
    if (auto* kept = static_cast<LikePattern*>(sqlite3_get_auxdata(context, 0)))
        return kept;
    return nullptr;
}

// The literal pattern against the bytes of a text; -1 when the budget ran out.
int literalMatch(const LikePattern& p, std::string_view v, Database* owner, unsigned& steps) {
    const std::string& t = p.text;
    const auto at = [&](size_t from) {
        for (size_t k = 0; k < t.size(); ++k)
            if (lowerAscii((unsigned char)v[from + k]) != t[k])
                return false;
        return true;
    };
    if (v.size() < t.size())
        return 0;
    if (!p.anyStart && !p.anyEnd)
        return v.size() == t.size() && at(0) ? 1 : 0;
    if (!p.anyStart)
        return at(0) ? 1 : 0;
    if (!p.anyEnd)
        return at(v.size() - t.size()) ? 1 : 0;
    if (t.empty())
        return 1;
    const char first = t.front();
    const char firstUpper = first >= 'a' && first <= 'z' ? char(first - ('a' - 'A')) : first;
    for (size_t i = 0; i + t.size() <= v.size(); ++i) {
        if ((++steps & 0xFFFF) == 0 && owner->statementTick())
            return -1;
        if ((v[i] == first || v[i] == firstUpper) && at(i))
            return 1;
    }
    return 0;
}

// "like" with the store's meaning ("%" any run of characters, "_" one character, ASCII case
// ignored), matched greedily with one way back: the time grows with the product of the two
// lengths, never with the number of "%", and the statement's budget is checked as it goes.
void likeFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    sqlite3_value* pattern = argv[0];
    sqlite3_value* text = argv[1];
    sqlite3* db = sqlite3_context_db_handle(context);
    if (sqlite3_value_bytes(pattern) > sqlite3_limit(db, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1)) {
        sqlite3_result_error(context, "LIKE or GLOB pattern too complex", -1);
        return;
    }
    if (sqlite3_value_type(pattern) == SQLITE_NULL || sqlite3_value_type(text) == SQLITE_NULL)
        return;
    auto* owner = static_cast<Database*>(sqlite3_user_data(context));
    unsigned steps = 0;
    thread_local LikePattern single;
    LikePattern* kept = likePattern(context, pattern);
    if (!kept) {
        single = LikePattern();
        likeForm(pattern, single.chars);
        kept = &single;
    }
    if (kept->literal) {
        const auto* z = reinterpret_cast<const char*>(sqlite3_value_text(text));
        const int found =
            literalMatch(*kept, std::string_view(z ? z : "", size_t(sqlite3_value_bytes(text))), owner, steps);
        if (found < 0)
            sqlite3_interrupt(db);
        sqlite3_result_int(context, found > 0 ? 1 : 0);
        return;
    }
    const std::vector<uint32_t>& p = kept->chars;
    thread_local std::vector<uint32_t> v;
    likeForm(text, v);
    size_t i = 0, j = 0, mark = 0;
    ptrdiff_t star = -1;
    while (i < v.size()) {
        if ((++steps & 0xFFFF) == 0 && owner->statementTick()) {
            sqlite3_interrupt(db);
            sqlite3_result_int(context, 0);
            return;
        }
        if (j < p.size() && (p[j] == '_' || (p[j] != '%' && p[j] == v[i]))) {
            ++i;
            ++j;
        } else if (j < p.size() && p[j] == '%') {
            star = ptrdiff_t(j++);
            mark = i;
        } else if (star >= 0) {
            j = size_t(star) + 1;
            i = ++mark;
        } else {
            sqlite3_result_int(context, 0);
            return;
        }
    }
    while (j < p.size() && p[j] == '%')
        ++j;
    sqlite3_result_int(context, j == p.size() ? 1 : 0);
}

} // namespace

Database::Database(Prompter& prompter, QString applicationFolder)
    : m_prompter(prompter), m_folder(std::move(applicationFolder)) {}

Database::~Database() {
    CloseDatabase();
}

QString Database::databasePath() const {
    return QDir(m_folder).filePath(QString::fromLatin1(kDatabaseFileName));
}

std::optional<QString> Database::ReadDatabasePassword() const {
    QFile side(QDir(m_folder).filePath(QString::fromLatin1(kPasswordFileName)));
    QFile keyFile(QDir(m_folder).filePath(QString::fromLatin1(kKeyFileName)));
    if (!side.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<QByteArray> line = FirstLine(side.readAll());
    const QByteArray key = FirstLine(keyFile.readAll()).value_or(QByteArray()).trimmed();
    if (!line)
        return QString();
    if (line->isEmpty())
        return QStringLiteral("-1");
    const QByteArray plain = UnscrambleText(*line, key);
    return plain.isEmpty() ? QStringLiteral("-1") : QString::fromLatin1(plain);
}

bool Database::openFile(const QString& path, const QByteArray& password, bool create, QString* error) {
    CloseDatabase();
    m_refusal.clear();
    m_logDamaged = false;
    m_logUnread = false;
    const QString folder = QFileInfo(path).absolutePath();
    if (const QString linked = StoreFiles::LinkedFile(path); !linked.isEmpty()) {
        m_refusal = StoreFiles::LinkedFileMessage(folder, linked);
        if (error)
            *error = m_refusal;
        return false;
    }
    // Read before the open, which plays the log back and may drop what could not be played.
    if (!create && !openHere(path))
        m_logDamaged = StoreFiles::InspectLog(path) == StoreFiles::LogState::Damaged;
    const bool readOnlyFolder = !create && QFile::exists(path) && !QFileInfo(folder).isWritable();
    int rc = SQLITE_CANTOPEN;
    if (readOnlyFolder && QFileInfo(StoreFiles::LogPath(path)).size() > 0) {
        // A log needs an index that this folder cannot hold, and read as an unchanging file the store
        // would skip it: the changes in it are read from a private copy instead.
        if (const std::optional<QString> copy = playLogIntoCopy(path, password))
            rc = openEither(*copy, password, false, true);
        // An unchanging store is read through the descriptor it was opened with: the copy can go at once,
        // so that nothing of it stays behind however the program ends.
        m_readCopy.reset();
        if (rc != SQLITE_OK) {
            closeHandle();
            m_readCopy.reset();
            m_logUnread = true;
            rc = openEither(path, password, false, true);
        }
    } else {
        // A store that writes ahead keeps its log's index in a file beside it. Where none can be made (a
        // read-only folder) the store is read as a file that nothing changes, and every write is refused.
        rc = open(path, password, create, kStoreCipher, false);
        bool unchanging = false;
        if ((rc & 0xFF) == SQLITE_CANTOPEN && readOnlyFolder) {
            closeHandle();
            unchanging = true;
            rc = open(path, password, false, kStoreCipher, true);
        }
        // A store states its cipher settings; the first catalogues were written with SQLCipher 3's
        // defaults, which are tried when the present ones do not read the file.
        if (rc == SQLITE_NOTADB && !password.isEmpty()) {
            closeHandle();
            rc = open(path, password, false, kLegacyCipher, unchanging);
            m_legacyCipher = rc == SQLITE_OK;
        }
    }
    if (rc != SQLITE_OK) {
        if (error)
            *error = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
        CloseDatabase();
        return false;
    }
    sqlite3_exec(m_db, QByteArray("PRAGMA cache_size = -" + QByteArray::number(kCacheKiB)).constData(), nullptr,
                 nullptr, nullptr);
    return true;
}

int Database::openEither(const QString& path, const QByteArray& password, bool create, bool unchanging) {
    int rc = open(path, password, create, kStoreCipher, unchanging);
    if (rc == SQLITE_NOTADB && !password.isEmpty()) {
        closeHandle();
        rc = open(path, password, false, kLegacyCipher, unchanging);
        m_legacyCipher = rc == SQLITE_OK;
    }
    return rc;
}

std::optional<QString> Database::playLogIntoCopy(const QString& path, const QByteArray& password) {
    // QTemporaryDir makes its folder owner-only; the copies are owner-only and writable, to play the log.
    auto dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quillory-read-XXXXXX"));
    if (!dir->isValid())
        return std::nullopt;
    const QString copy = dir->filePath(QString::fromLatin1(kDatabaseFileName));
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    for (const auto& [from, to] :
         {std::pair{path, copy}, std::pair{StoreFiles::LogPath(path), StoreFiles::LogPath(copy)}})
        if (!QFile::copy(from, to) || !QFile::setPermissions(to, ownerOnly))
            return std::nullopt;
    const int rc = openEither(copy, password, false, false);
    const bool played = rc == SQLITE_OK &&
                        sqlite3_exec(m_db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr) == SQLITE_OK;
    closeHandle();
    if (!played)
        return std::nullopt;
    m_readCopy = std::move(dir);
    return copy;
}

int Database::open(const QString& path, const QByteArray& password, bool create, const CipherSettings& cipher,
                   bool unchanging) {
    m_legacyCipher = false;
    int rc;
    if (unchanging) {
        const QByteArray uri = QUrl::fromLocalFile(path).toEncoded() + "?immutable=1";
        rc = sqlite3_open_v2(uri.constData(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    } else {
        const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
        rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr);
    }
    if (m_db)
        noteOpened(m_db, path);
    // Set before the first read: a second copy that opens while the first is saving waits for it.
    if (rc == SQLITE_OK)
        sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    if (rc == SQLITE_OK && !password.isEmpty()) {
        // An existing store's key is derived here, faster than SQLCipher derives it; the same key.
        const std::optional<QByteArray> raw = create ? std::nullopt : StoreKey::RawKey(path, password, cipher);
        const QByteArray& key = raw ? *raw : password;
        rc = sqlite3_key(m_db, key.constData(), int(key.size()));
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(m_db, CipherPragmas(cipher).constData(), nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    return rc;
}

bool Database::ConnectDatabase() {
    if (EarlyConnect* early = std::exchange(m_early, nullptr)) {
        if (early->take(databasePath(), this)) {
            useWriteAheadLog();
            tellAboutLog();
            return true;
        }
    }
    const std::optional<QString> password = ReadDatabasePassword();
    if (password && *password == QLatin1String("-1")) {
        m_prompter.critical(kCorrupted);
        EndProgram(1);
        return false;
    }
    // The database is never created here: a missing file must not become an empty new one.
    if (!password || !QFile::exists(databasePath()) ||
        !openFile(databasePath(), password->toLatin1(), false, nullptr) || !hasSettingsTable()) {
        const QString refusal = m_refusal;
        CloseDatabase();
        m_prompter.critical(refusal.isEmpty() ? kConnectFailed : refusal);
        EndProgram(1);
        return false;
    }
    useWriteAheadLog();
    tellAboutLog();
    return true;
}

void Database::useWriteAheadLog() {
    // Once set it is kept in the file. A store that cannot switch (a read-only file) keeps its journal.
    sqlite3_exec(m_db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    // The process may end at once: the store is closed first, so that its log is played in and removed.
    m_closeAtEnd = std::make_unique<AtProgramEnd>([this] { CloseDatabase(); });
}

void Database::tellAboutLog() {
    if (std::exchange(m_logDamaged, false))
        m_prompter.show({StoreFiles::kDamagedLogMessage, QStringLiteral("Quillory"), MessageIcon::Warning});
    else if (std::exchange(m_logUnread, false))
        m_prompter.show({kUnreadLog, QStringLiteral("Quillory"), MessageIcon::Warning});
}

EarlyConnect::EarlyConnect(const QString& applicationFolder) {
    // Qt takes the first thread that asks for its thread data as the main one: the caller asks before
    // the worker can, since the connect may begin before the application is made.
    QThread::currentThread();
    m_opened = std::async(std::launch::async, [this, applicationFolder] {
        Opened opened = connect(applicationFolder);
        const std::lock_guard<std::mutex> hold(m_mutex);
        m_finished = true;
        if (m_whenDone)
            m_whenDone();
        return opened;
    });
}

EarlyConnect::~EarlyConnect() {
    close();
}

void EarlyConnect::whenDone(QObject* context, std::function<void()> then) {
    const std::lock_guard<std::mutex> hold(m_mutex);
    QPointer<QObject> guard(context);
    auto post = [guard, then = std::move(then)] {
        if (guard)
            QMetaObject::invokeMethod(guard.data(), then, Qt::QueuedConnection);
    };
    if (m_finished)
        post();
    else
        m_whenDone = std::move(post);
}

bool EarlyConnect::finished() {
    const std::lock_guard<std::mutex> hold(m_mutex);
    return m_finished;
}

EarlyConnect::Opened EarlyConnect::connect(const QString& applicationFolder) {
    Opened opened;
    SilentPrompter silent;
    Database probe(silent, applicationFolder);
    const std::optional<QString> password = probe.ReadDatabasePassword();
    const QString path = probe.databasePath();
    if (!password || password->isEmpty() || *password == QLatin1String("-1") || !QFile::exists(path) ||
        !probe.openFile(path, password->toLatin1(), false, nullptr) || !probe.hasSettingsTable())
        return opened;
    // Read after the open: a store renamed away meanwhile shows as a different file.
    std::tie(opened.device, opened.inode) = fileIdentity(path);
    bool numeric = false;
    const int version = probe.GetFieldValue("PRAGMA user_version ").toInt(&numeric);
    opened.catalogVersion = numeric ? version : -1;
    opened.legacyCipher = probe.legacyCipher();
    opened.logDamaged = probe.m_logDamaged;
    opened.logUnread = probe.m_logUnread;
    opened.readCopy = std::move(probe.m_readCopy);
    opened.db = std::exchange(probe.m_db, nullptr);
    return opened;
}

EarlyConnect::Opened& EarlyConnect::result() {
    if (!m_result)
        m_result = m_opened.get();
    return *m_result;
}

bool EarlyConnect::opened() {
    return result().db != nullptr;
}

int EarlyConnect::catalogVersion() {
    return opened() ? result().catalogVersion : -1;
}

void EarlyConnect::close() {
    take(QString(), nullptr);
}

bool EarlyConnect::take(const QString& path, Database* database) {
    Opened& opened = result();
    sqlite3* db = std::exchange(opened.db, nullptr);
    std::unique_ptr<QTemporaryDir> readCopy = std::move(opened.readCopy);
    if (!db)
        return false;
    if (!database || path.isEmpty() || opened.inode == 0 ||
        fileIdentity(path) != std::pair{opened.device, opened.inode}) {
        closeConnection(db);
        return false;
    }
    database->CloseDatabase();
    database->m_db = db;
    database->m_legacyCipher = opened.legacyCipher;
    database->m_logDamaged = opened.logDamaged;
    database->m_logUnread = opened.logUnread;
    database->m_readCopy = std::move(readCopy);
    return true;
}

bool Database::hasSettingsTable() {
    // An empty or foreign file opens as a database too; the settings table tells it is ours.
    Statement st(*this, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'tblsetup'");
    return st.next();
}

void Database::finalizeAll() {
    m_statements.clear();
}

void Database::closeHandle() {
    finalizeAll();
    if (m_db) {
        // The last connection's close plays the log into the store and removes the log and its index.
        closeConnection(m_db);
        m_db = nullptr;
    }
}

void Database::CloseDatabase() {
    closeHandle();
    m_readCopy.reset();
    m_closeAtEnd.reset();
}

Statement* Database::prepare(const Sql& sql, QString* error) {
    if (!m_db) {
        *error = QStringLiteral("The database is not open.");
        return nullptr;
    }
    // A statement asked for while another one lets the window paint would run inside the first.
    if (m_running) {
        *error = QStringLiteral("The database is still busy with the last search.");
        return nullptr;
    }
    if (m_statements.empty()) {
        // The first statement of a connection. The store's own like() can take time that grows with
        // every "%", inside a single row where the budget is never looked at; this one keeps to it.
        sqlite3_create_function_v2(m_db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, this, likeFunction, nullptr,
                                   nullptr, nullptr);
    }
    const QString text = AccessToSqlite(sql.text());
    auto found = m_statements.find(text);
    if (found == m_statements.end()) {
        auto st = std::make_unique<Statement>(*this, text);
        if (!st->isValid()) {
            *error = describe(*st);
            return nullptr;
        }
        found = m_statements.emplace(text, std::move(st)).first;
    }
    Statement& st = *found->second;
    const QStringList& values = sql.values();
    if (values.size() != st.parameterCount()) {
        *error = QStringLiteral("The statement has %1 values for %2 parameters.")
                     .arg(values.size())
                     .arg(st.parameterCount());
        return nullptr;
    }
    if (!st.bind(QVariantList(values.cbegin(), values.cend()))) {
        *error = describe(st);
        return nullptr;
    }
    return &st;
}

std::optional<Rowset> Database::OpenRecordset(const Sql& sql) {
    QString error;
    Statement* st = prepare(sql, &error);
    if (!st) {
        m_prompter.critical(error);
        return std::nullopt;
    }
    const int n = st->columnCount();
    QStringList columns;
    for (int i = 0; i < n; ++i)
        columns << st->columnName(i);
    QVector<QVector<QVariant>> rows;
    const bool ok = run(
        *st,
        [&](const Statement& row) {
            QVector<QVariant> values(n);
            for (int i = 0; i < n; ++i)
                values[i] = row.value(i);
            rows.append(std::move(values));
        },
        &error);
    if (!ok) {
        m_prompter.critical(error);
        return std::nullopt;
    }
    return Rowset(std::move(columns), std::move(rows));
}

QString Database::GetFieldValue(const Sql& sql) {
    std::optional<Rowset> rs = OpenRecordset(sql);
    if (!rs)
        return QString();
    QString value;
    if (!rs->isEOF() && !rs->field(0).isNull())
        value = rs->field(0).toString();
    rs->close();
    return value.trimmed();
}

bool Database::ExecuteSQL(const Sql& sql) {
    QString error;
    Statement* st = prepare(sql, &error);
    if (!st || !run(*st, {}, &error)) {
        m_prompter.critical(error);
        return false;
    }
    return true;
}

bool Database::Prefetch(const Sql& sql) {
    QString error;
    Statement* st = prepare(sql, &error);
    return st && run(*st, {}, &error);
}

bool Database::run(Statement& st, const std::function<void(const Statement&)>& onRow, QString* error) {
    m_timedOut = false;
    m_running = true;
    m_lastPumpMs = 0;
    m_clock.start();
    sqlite3_progress_handler(m_db, kProgressSteps, progress, this);
    while (st.next())
        if (onRow)
            onRow(st);
    sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
    m_running = false;
    if (st.failed())
        *error = m_timedOut ? kTooComplexMessage : describe(st);
    st.reset();
    return !st.failed();
}

bool Database::statementTick() {
    if (!m_running)
        return false;
    const qint64 elapsed = m_clock.elapsed();
    if (elapsed >= m_budgetMs) {
        m_timedOut = true;
        return true;
    }
    // Painting only: no input reaches a handler, so nothing can start a statement of its own here.
    if (elapsed - m_lastPumpMs >= kPumpIntervalMs && !m_pumping && QCoreApplication::instance() &&
        QThread::currentThread() == QCoreApplication::instance()->thread()) {
        m_pumping = true;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
        m_pumping = false;
        m_lastPumpMs = m_clock.elapsed();
    }
    return false;
}

int Database::changes() const {
    return m_db ? sqlite3_changes(m_db) : 0;
}

QString Database::GetTopN() {
    return QString::number(LeadingNumber(GetFieldValue("select topn from tblsetup ")));
}

bool Database::RunInTransaction(const std::function<bool()>& body) {
    if (!ExecuteSQL("BEGIN IMMEDIATE"))
        return false;
    if (body() && ExecuteSQL("COMMIT"))
        return true;
    if (inTransaction())
        runScript("ROLLBACK");
    return false;
}

bool Database::inTransaction() const {
    return m_db && !sqlite3_get_autocommit(m_db);
}

bool Database::runScript(const QByteArray& sql, QString* error) {
    char* message = nullptr;
    const int rc = m_db ? sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, &message) : SQLITE_MISUSE;
    if (rc != SQLITE_OK && error)
        *error = message ? QString::fromUtf8(message)
                 : m_db  ? QString::fromUtf8(sqlite3_errmsg(m_db))
                         : QStringLiteral("The database is not open.");
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

qlonglong LeadingNumber(const QString& text) {
    // Like the numeric value of a text: leading blanks skipped, then the digits that follow.
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+')))
        negative = t.at(i++) == QLatin1Char('-');
    qlonglong value = 0;
    for (; i < t.size() && t.at(i).isDigit() && value < 1'000'000'000'000LL; ++i)
        value = value * 10 + t.at(i).digitValue();
    return negative ? -value : value;
}
