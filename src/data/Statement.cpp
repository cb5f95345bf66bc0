// SPDX-License-Identifier: MIT
#include "data/Statement.h"

#include "data/Database.h"

#include <QStringDecoder>
#include <sqlcipher/sqlite3.h>
#include <utility>

// Carries one SQLite statement through its life: the constructors prepare it, bind() rewinds it
// and sets its parameters, next() steps, and the column reads look at the row that step reached.
// exec() chains bind, steps and reset for statements whose rows are not wanted. Failures of these
// steps go through the two fail() overloads, which record the state and return false. Without a
// statement, bind() and next() fail, while column reads give Null, zero or empty values.
Statement::Statement(Database& db, const QByteArray& sql) {
    if (!db.m_db) {
        fail(QStringLiteral("The database is not open."));
        return;
    }
    prepare(db.m_db, sql);
}

Statement::Statement(sqlite3* connection, const QByteArray& sql) {
    if (!connection) {
        fail(QStringLiteral("The database is not open."));
        return;
    }
    prepare(connection, sql);
}

void Statement::prepare(sqlite3* connection, const QByteArray& sql) {
    m_db = connection;
    // For a text of blanks SQLite itself reports no error, so errorCode() is then SQLITE_OK and
    // failed() is what tells.
    if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &m_st, nullptr) != SQLITE_OK || !m_st) {
        // A text of only blanks or comments prepares to no statement; it fails too.
        fail();
        sqlite3_finalize(m_st);
        m_st = nullptr;
    }
}

Statement::~Statement() {
    sqlite3_finalize(m_st);
}

// The handles are taken out of other, so its destructor finalizes a null pointer, which does
// nothing, and one object owns the statement.
Statement::Statement(Statement&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_st(std::exchange(other.m_st, nullptr)), m_failed(other.m_failed),
      m_error(std::move(other.m_error)), m_code(other.m_code) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    // Assigned to itself, the object would finalize its statement and then keep the dead pointer.
    if (this != &other) {
        sqlite3_finalize(m_st);
        m_db = std::exchange(other.m_db, nullptr);
        m_st = std::exchange(other.m_st, nullptr);
        m_failed = other.m_failed;
        m_error = std::move(other.m_error);
        m_code = other.m_code;
    }
    return *this;
}

// Reads the connection's latest error, so it must directly follow the call that failed.
bool Statement::fail() {
    m_failed = true;
    m_code = m_db ? sqlite3_errcode(m_db) : SQLITE_MISUSE;
    m_error = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("The database is not open.");
    return false;
}

bool Statement::fail(const QString& text) {
    m_failed = true;
    m_code = SQLITE_MISUSE;
    m_error = text;
    return false;
}

int Statement::parameterCount() const {
    return m_st ? sqlite3_bind_parameter_count(m_st) : 0;
}

bool Statement::bind(const QVariantList& values) {
    // After a failed prepare the store's own error is kept; the general text is for an object that
    // never had a statement or was moved from.
    if (!m_st)
        return m_failed ? false : fail(QStringLiteral("The statement is not prepared."));
    m_failed = false;
    // SQLite refuses to bind a statement that has been stepped and not reset. A reset keeps the
    // old values, so they are cleared too: two values for three parameters leave the third Null,
    // not what the last run had there.
    sqlite3_reset(m_st);
    sqlite3_clear_bindings(m_st);
    if (values.size() > sqlite3_bind_parameter_count(m_st))
        return fail(QStringLiteral("The statement has %1 values for %2 parameters.")
                        .arg(values.size())
                        .arg(sqlite3_bind_parameter_count(m_st)));
    for (int i = 0; i < values.size(); ++i) {
        // SQLite counts parameters from 1, so value 0 goes to parameter 1.
        const QVariant& v = values.at(i);
        int rc;
        switch (v.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            rc = sqlite3_bind_null(m_st, i + 1);
            break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
            rc = sqlite3_bind_int64(m_st, i + 1, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_st, i + 1, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob(m_st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            // A variant with a type but no value, such as an unset date, binds Null; a QString
            // without a value goes on and binds the empty text.
            if (v.isNull() && v.typeId() != QMetaType::QString) {
                rc = sqlite3_bind_null(m_st, i + 1);
                break;
            }
            const QByteArray t = v.toString().toUtf8();
            rc = sqlite3_bind_text(m_st, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK)
            return fail();
    }
    return true;
}

bool Statement::next() {
    if (!m_st)
        return m_failed ? false : fail(QStringLiteral("The statement is not prepared."));
    // Once the end is reached, a further step would run the statement again from its start, so a
    // loop must stop at the first false.
    const int rc = sqlite3_step(m_st);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        fail();
    return false;
}

bool Statement::exec(const QVariantList& values) {
    if (!bind(values))
        return false;
    while (next()) {
    }
    // Ends the run so that the statement holds no lock on the store; the error text, if there is
    // one, was already copied by fail().
    reset();
    // bind() cleared the flag, so it speaks of this run alone.
    return !m_failed;
}

void Statement::reset() {
    if (m_st)
        sqlite3_reset(m_st);
}

int Statement::columnCount() const {
    return m_st ? sqlite3_column_count(m_st) : 0;
}

QString Statement::columnName(int index) const {
    return m_st ? QString::fromUtf8(sqlite3_column_name(m_st, index)) : QString();
}

int Statement::columnIndex(const QString& name) const {
    const int n = columnCount();
    for (int i = 0; i < n; ++i)
        if (columnName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    // The reads by name pass this on as an index, and isNull() takes -1 for Null, so an unknown
    // column reads as Null.
    return -1;
}

bool Statement::isNull(int index) const {
    return !m_st || index < 0 || index >= columnCount() || sqlite3_column_type(m_st, index) == SQLITE_NULL;
}

QVariant Statement::value(int index) const {
    if (isNull(index))
        return {};
    // The type is that of the stored value in this row, not the declared one, so one column can
    // give different types from row to row.
    switch (sqlite3_column_type(m_st, index)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_st, index)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_st, index));
    case SQLITE_BLOB:
        return QVariant(blob(index));
    default:
        return QVariant(text(index));
    }
}

QString Statement::text(int index) const {
    if (isNull(index))
        return QString();
    // QString::fromUtf8 would drop a leading byte order mark; a stored text keeps every character.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    // The text is asked for before its length, because this call may convert the value and the
    // length must be that of the UTF-8 form.
    const auto* z = reinterpret_cast<const char*>(sqlite3_column_text(m_st, index));
    return utf8(QByteArrayView(z, sqlite3_column_bytes(m_st, index)));
}

// SQLite converts other types: a stored text "12" reads as 12, and a text without a leading number
// as 0.
qlonglong Statement::integer(int index) const {
    return isNull(index) ? 0 : qlonglong(sqlite3_column_int64(m_st, index));
}

QByteArray Statement::blob(int index) const {
    if (isNull(index))
        return QByteArray();
    const auto* data = static_cast<const char*>(sqlite3_column_blob(m_st, index));
    return QByteArray(data, sqlite3_column_bytes(m_st, index));
}

// This belongs to the connection, so an insert by another statement changes it; read it right
// after the insert it is for.
qlonglong Statement::lastInsertId() const {
    return m_db ? qlonglong(sqlite3_last_insert_rowid(m_db)) : 0;
}

int Statement::changes() const {
    return m_db ? sqlite3_changes(m_db) : 0;
}

// The last argument 0 leaves the counter running, so the figure adds up over repeated runs; -1
// means there is no statement.
int Statement::machineSteps() const {
    return m_st ? sqlite3_stmt_status(m_st, SQLITE_STMTSTATUS_VM_STEP, 0) : -1;
}

bool Statement::ReplaceLike(Database& db, Like like) {
    if (!db.m_db)
        return false;
    // It captures nothing, so that it converts to the plain function pointer SQLite takes; the
    // answer comes in through the user data. SQLite calls like() with the pattern first and the
    // text second.
    const auto call = [](sqlite3_context* context, int, sqlite3_value** argv) {
        const auto text = [](sqlite3_value* v) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
        };
        const auto& answer = *static_cast<Like*>(sqlite3_user_data(context));
        const std::variant<bool, QString> result = answer(text(argv[0]), text(argv[1]));
        if (const QString* failure = std::get_if<QString>(&result))
            sqlite3_result_error(context, failure->toUtf8().constData(), -1);
        else
            sqlite3_result_int(context, std::get<bool>(result) ? 1 : 0);
    };
    // SQLite owns the heap copy of like and deletes it through the last callback when the function
    // is replaced, the connection closes or the registration fails. Only the form with two
    // arguments is replaced; LIKE with ESCAPE calls the one with three.
    return sqlite3_create_function_v2(db.m_db, "like", 2, SQLITE_UTF8, new Like(std::move(like)), call, nullptr,
                                      nullptr, [](void* kept) { delete static_cast<Like*>(kept); }) == SQLITE_OK;
}
