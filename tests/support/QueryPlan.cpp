// SPDX-License-Identifier: MIT
#include "support/QueryPlan.h"

#include "data/AccessDialect.h"
#include "data/Sql.h"
#include "data/Statement.h"

namespace {
Statement prepared(Database& db, const QString& text, const Sql& sql) {
    Statement st(db, text);
    // The values go in as one list, in the order the Sql holds them. The EXPLAIN prefix adds no
    // parameter, so the same list fits the plan and the real run.
    st.bind(QVariantList(sql.values().cbegin(), sql.values().cend()));
    return st;
}
} // namespace

QStringList QueryPlan(Database& db, const Sql& sql) {
    Statement st = prepared(db, QStringLiteral("EXPLAIN QUERY PLAN ") + AccessToSqlite(sql.text()), sql);
    if (!st.isValid())
        return {st.error()};
    QStringList out;
    while (st.next())
        out << st.text(QStringLiteral("detail"));
    return out;
}

int MachineSteps(Database& db, const Sql& sql) {
    Statement st = prepared(db, AccessToSqlite(sql.text()), sql);
    if (!st.isValid())
        return -1;
    // The rows are dropped: the count is complete only when the last has been stepped.
    while (st.next()) {
    }
    return st.machineSteps();
}
