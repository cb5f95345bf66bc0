// SPDX-License-Identifier: MIT
#pragma once

#include "data/Prompter.h"
#include "data/Rowset.h"
#include "data/Sql.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

class AtProgramEnd;
class EarlyConnect;
class QTemporaryDir;
struct CipherSettings;
class Statement;
struct sqlite3;

// The one connection to the store and the procedures every statement goes through. A failing
// statement is reported here, once, through the Prompter, and the caller gets an empty answer.
class Database {
public:
    Database(Prompter& prompter, QString applicationFolder);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the database of the application folder. On failure shows its message and ends the
    // program; returns false when the program-end handler came back (tests).
    bool ConnectDatabase();
    void CloseDatabase();
    // A connect begun ahead for this folder; the next ConnectDatabase takes it over when it still fits.
    void useEarlyConnect(EarlyConnect* early) { m_early = early; }
    bool isOpen() const { return m_db != nullptr; }

    // The unscrambled password of the side file; "-1" when its first line is empty or unscrambles
    // to nothing; "" for a file of zero bytes; std::nullopt when the side file or key can't be read.
    std::optional<QString> ReadDatabasePassword() const;

    QString GetFieldValue(const Sql& sql);
    std::optional<Rowset> OpenRecordset(const Sql& sql);
    bool ExecuteSQL(const Sql& sql);
    // Runs a read and drops its rows, reporting nothing: it brings the store's pages into the cache
    // before the user asks for them. False when it failed.
    bool Prefetch(const Sql& sql);
    // The number of rows the last statement changed.
    int changes() const;
    // Every statement stops after this many milliseconds with kTooComplexMessage and an empty answer.
    void setStatementBudget(int milliseconds) { m_budgetMs = milliseconds; }
    int statementBudget() const { return m_budgetMs; }
    // Whether the last statement was stopped by its budget.
    bool lastStatementTimedOut() const { return m_timedOut; }
    static constexpr int kDefaultStatementBudgetMs = 3000;
    // The text of the numeric value of the topn setting ("10"; "0" when it spells no number).
    QString GetTopN();

    // Runs body inside one transaction: committed when body answers true, rolled back otherwise
    // (failures inside body have been reported by the procedures above).
    bool RunInTransaction(const std::function<bool()>& body);
    // Whether a transaction is open on the connection.
    bool inTransaction() const;
    // Runs one or more statements without values or rows (pragmas, a schema, BEGIN and COMMIT); reports
    // nothing, and the store's error text goes to *error.
    bool runScript(const QByteArray& sql, QString* error = nullptr);

    // Opens a database file by path; used by the installation builder and by tools. Creates the
    // file only when create is set. Reports nothing: the error text goes to *error. A store whose log,
    // index or folder lock is a link is not opened. In a read-only folder whose store has a log to play
    // back, a private copy of the two is read instead, as unchanging as the folder.
    bool openFile(const QString& path, const QByteArray& password, bool create, QString* error);
    // Whether the last open found a log beside the store that could not be played back whole, or one
    // that a read-only folder kept it from reading.
    bool logDamaged() const { return m_logDamaged; }
    bool logUnread() const { return m_logUnread; }
    // True when the open store was written with SQLCipher 3's default settings (the first catalogues).
    bool legacyCipher() const { return m_legacyCipher; }

    Prompter& prompter() const { return m_prompter; }
    const QString& applicationFolder() const { return m_folder; }
    QString databasePath() const;

    // Called by the store while a statement runs: answers true when its budget is spent, and
    // lets the window paint now and then meanwhile.
    bool statementTick();

private:
    friend class EarlyConnect;
    // The statements reach the connection; nothing else is handed it.
    friend class Statement;
    // The program's own connection writes ahead into a log: a tick's commit is then one sync of the
    // log instead of a journal's create, sync and delete, and still survives a kill or a power cut.
    void useWriteAheadLog();
    // What the open found about the store's log, told once after a connect.
    void tellAboutLog();
    // Reads the store at path with the present cipher settings, else with SQLCipher 3's.
    int openEither(const QString& path, const QByteArray& password, bool create, bool unchanging);
    // Copies the store and its log of a read-only folder into a private folder and plays the log into
    // the copy; the path of the copy on success.
    std::optional<QString> playLogIntoCopy(const QString& path, const QByteArray& password);
    void closeHandle();
    int open(const QString& path, const QByteArray& password, bool create, const CipherSettings& cipher,
             bool unchanging);
    // The kept statement of the text with the values bound, or nullptr with the error text.
    Statement* prepare(const Sql& sql, QString* error);
    // Steps a prepared statement to its end under the budget; rows go to onRow. The error text
    // is set when it answers false.
    bool run(Statement& st, const std::function<void(const Statement&)>& onRow, QString* error);
    bool hasSettingsTable();
    void finalizeAll();

    Prompter& m_prompter;
    QString m_folder;
    sqlite3* m_db = nullptr;
    bool m_legacyCipher = false;
    std::unordered_map<QString, std::unique_ptr<Statement>> m_statements;
    int m_budgetMs = kDefaultStatementBudgetMs;
    QElapsedTimer m_clock;   // runs while a statement steps
    qint64 m_lastPumpMs = 0; // when the window last painted during the statement
    bool m_running = false;
    bool m_pumping = false;
    bool m_timedOut = false;
    EarlyConnect* m_early = nullptr;
    QString m_refusal; // why the last open refused the store
    bool m_logDamaged = false;
    bool m_logUnread = false;
    std::unique_ptr<QTemporaryDir> m_readCopy; // the private copy read instead of a read-only folder's store
    std::unique_ptr<AtProgramEnd> m_closeAtEnd;
};

// The connect of a folder's store begun on a worker thread while the window system starts, since
// the key derivation is the longest step of a start. It only reads, so it may begin before the
// instance lock is held: Database::ConnectDatabase takes the connection over only when the file it
// opened is still the folder's store, and otherwise connects as usual, with the usual messages.
class EarlyConnect {
public:
    explicit EarlyConnect(const QString& applicationFolder);
    ~EarlyConnect();
    EarlyConnect(const EarlyConnect&) = delete;
    EarlyConnect& operator=(const EarlyConnect&) = delete;
    // Calls then on context's thread once the connect has ended, whether or not it opened the store.
    void whenDone(QObject* context, std::function<void()> then);
    // Whether the connect has already ended; never waits.
    bool finished();
    // Whether it opened the store; waits for the connect to end.
    bool opened();
    // The catalogue version of the store it opened, -1 when it opened none; waits for the connect to end.
    int catalogVersion();
    // Closes what it opened, for a store that is about to be rebuilt; waits for the connect to end.
    void close();

private:
    friend class Database;
    struct Opened {
        sqlite3* db = nullptr;
        bool legacyCipher = false;
        bool logDamaged = false;
        bool logUnread = false;
        std::unique_ptr<QTemporaryDir> readCopy;
        int catalogVersion = -1;
        unsigned long long device = 0;
        unsigned long long inode = 0;
    };
    static Opened connect(const QString& applicationFolder);
    Opened& result();
    // Gives the open connection to database when it is still the store at path; otherwise closes it.
    bool take(const QString& path, Database* database);

    std::future<Opened> m_opened;
    std::optional<Opened> m_result;
    std::mutex m_mutex;
    bool m_finished = false;
    std::function<void()> m_whenDone;
};

// What the user reads when a statement ran out of its budget.
extern const QString kTooComplexMessage;

// The leading number that a text spells, 0 when it spells none ("7 picks" gives 7).
qlonglong LeadingNumber(const QString& text);
