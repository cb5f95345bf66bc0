// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <variant>

class Database;
struct sqlite3;
struct sqlite3_stmt;

// One prepared statement of a connection, finalized with the object. It is prepared once and may run
// many times: bind its values, step through its rows, reset. It reports nothing: a failure leaves the
// store's error text in error(). The text goes to the store as it is (no dialect, no budget): the
// Database procedures add those. It holds the connection that was open when it was made: closed
// meanwhile, the store ends that connection when the statement goes.
class Statement {
public:
    Statement() = default;
    Statement(Database& db, const QByteArray& sql);
    Statement(Database& db, const QString& sql) : Statement(db, sql.toUtf8()) {}
    Statement(Database& db, const char* sql) : Statement(db, QByteArray(sql)) {}
    // A statement of a connection that no Database holds (a plain file of the names data).
    Statement(sqlite3* connection, const QByteArray& sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Whether it was prepared.
    bool isValid() const { return m_st != nullptr; }
    int parameterCount() const;

    // Resets the statement and binds values to its parameters in order, the others left Null. A Null
    // QVariant binds Null, a whole number an integer, a real number a real, a QByteArray a blob and
    // anything else its text. False when the store refuses a value or there are more values than parameters.
    bool bind(const QVariantList& values);
    // Steps once: true while a row is there to read; false at the end or on a failure (see failed()).
    bool next();
    // Binds values, steps to the end and resets: true when the statement ran to its end.
    bool exec(const QVariantList& values = {});
    // Ready to run again from the first row; the values stay bound.
    void reset();

    // Whether the last prepare, bind or step failed; its text and the store's result code.
    bool failed() const { return m_failed; }
    const QString& error() const { return m_error; }
    int errorCode() const { return m_code; }

    // The columns of the current row, by index or by name (without case; the first column of the name).
    int columnCount() const;
    QString columnName(int index) const;
    int columnIndex(const QString& name) const;
    bool isNull(int index) const;
    // The value as stored: Null reads as an invalid QVariant, a blob as a QByteArray.
    QVariant value(int index) const;
    QVariant value(const QString& name) const { return value(columnIndex(name)); }
    // The text of the column, every character kept (a leading byte order mark too); Null reads "".
    QString text(int index) const;
    QString text(const QString& name) const { return text(columnIndex(name)); }
    qlonglong integer(int index) const;
    qlonglong integer(const QString& name) const { return integer(columnIndex(name)); }
    QByteArray blob(int index) const;

    // The row id of the last row the connection inserted, and the rows its last statement changed.
    qlonglong lastInsertId() const;
    int changes() const;
    // The steps the store's virtual machine took since the statement was prepared: a measure of the
    // rows it read, for tests and benchmarks.
    int machineSteps() const;

    // Test seam: the like() of db's connection answers through like from now on (called after the
    // connection's first statement, which sets the program's own), a match or the error text that
    // stops the statement, so that a test can make the store fail on one row as a damaged page would.
    using Like = std::function<std::variant<bool, QString>(const QString& pattern, const QString& text)>;
    static bool ReplaceLike(Database& db, Like like);

private:
    void prepare(sqlite3* connection, const QByteArray& sql);
    bool fail();
    bool fail(const QString& text);

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_st = nullptr;
    bool m_failed = false;
    QString m_error;
    int m_code = 0;
};
