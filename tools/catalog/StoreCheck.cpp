// SPDX-License-Identifier: MIT
#include "catalog/StoreCheck.h"

#include "data/Database.h"
#include "data/Installation.h"
#include "data/PasswordFile.h"
#include "data/Statement.h"

#include <QDir>
#include <QFileInfo>

namespace {
// The first column of the first row as text; std::nullopt when the statement fails.
std::optional<QString> value(Database& db, const char* sql, QString* error = nullptr) {
    Statement st(db, sql);
    if (st.next())
        return st.text(0);
    // A statement that runs but has no row gives an empty string, not std::nullopt. Callers that
    // use value_or(QString()) treat a failure and a missing row alike.
    if (st.failed()) {
        if (error)
            *error = st.error();
        return std::nullopt;
    }
    return QString();
}

// The tables a store must have to count as complete. They are looked for in this order, and the
// first one missing is named in the detail.
const char* const kTables[] = {"tblsetup",  "tblmaster", "tblmeaning", "tblorg",
                               "tblresult", "tbltopn",   "tblinitial", "tbltemp"};
} // namespace

// Runs its tests in order and returns at the first that fails, with the state and the reason.
// Later tests lean on earlier ones: rows are counted only once the file has opened, passed its
// check and shown its tables. Fields not reached keep their defaults.
StoreCheck StoreCheck::of(const QString& folder) {
    StoreCheck c;
    const QString path = QDir(folder).filePath(QString::fromLatin1(kDatabaseFileName));
    if (!QFileInfo::exists(path))
        return c;
    const std::optional<StoreSecrets> secrets = ReadStoreSecrets(folder);
    if (!secrets) {
        c.state = StoreState::Incomplete;
        c.detail = QStringLiteral("it has no password side file %1 with its key %2")
                       .arg(QString::fromLatin1(kPasswordFileName), QString::fromLatin1(kKeyFileName));
        return c;
    }
    // Declared before db, which is built on it, so that it is destroyed after db.
    SilentPrompter prompter;
    Database db(prompter, folder);
    QString error;
    if (!db.openFile(path, secrets->password, false, &error)) {
        c.state = StoreState::Unreadable;
        c.detail = QStringLiteral("it does not open with its password side file (%1)").arg(error);
        return c;
    }
    QString failure;
    const std::optional<QString> check = value(db, "PRAGMA quick_check", &failure);
    // Sound content gives the single row "ok". Otherwise the first row describes the damage and
    // becomes the detail; if the statement itself fails, its error text does.
    if (!check || *check != QLatin1String("ok")) {
        c.state = StoreState::Unreadable;
        c.detail = QStringLiteral("it is damaged (%1)").arg(check ? *check : failure);
        return c;
    }
    // Read before the tables are looked for, so a store reported as lacking one still carries its
    // version.
    c.version = value(db, "PRAGMA user_version").value_or(QString()).toInt();
    for (const char* table : kTables) {
        const QByteArray sql = QByteArray("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '") +
                               table + "' COLLATE NOCASE";
        // SQLite ignores case in table names but not in a plain text comparison, hence NOCASE in
        // the query. A failed lookup counts as a missing table too.
        if (value(db, sql.constData()).value_or(QString()) != QLatin1String("1")) {
            c.state = StoreState::Incomplete;
            c.detail = QStringLiteral("it has no table %1").arg(QString::fromLatin1(table));
            return c;
        }
    }
    c.names = value(db, "SELECT count(*) FROM tblmaster").value_or(QString()).toLongLong();
    // A store with neither settings nor names is reported for its settings row.
    if (value(db, "SELECT count(*) FROM tblsetup").value_or(QString()).toLongLong() == 0) {
        c.state = StoreState::Incomplete;
        c.detail = QStringLiteral("it has no settings row");
    } else if (c.names == 0) {
        c.state = StoreState::Incomplete;
        c.detail = QStringLiteral("its catalogue holds no names");
    } else {
        // Were kCatalogVersion 5, a store at 4 would be Older, at 5 Current and at 6 Newer; all
        // three count as complete.
        c.state = c.version < kCatalogVersion    ? StoreState::Older
                  : c.version == kCatalogVersion ? StoreState::Current
                                                 : StoreState::Newer;
    }
    return c;
}
