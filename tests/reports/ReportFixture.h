// SPDX-License-Identifier: MIT
#pragma once

#include "data/Database.h"
#include "reports/ReportRows.h"

#include <QTest>

// Rows of the worksheet tables, written as the program's own saves write them.
inline void AddSaved(Database& db, const QString& name, const QString& origin, const QString& sex,
                     const QString& meaning) {
    QVERIFY(db.ExecuteSQL(Sql("insert into tblresult(name_desc, name_orgid, name_sex, name_meaning, name_first, "
                              "name_select) values(") +
                          Sql::value(name) + ", " + Sql::value(origin) + ", " + Sql::value(sex) + ", " +
                          Sql::value(meaning) + ", " + Sql::value(name.left(1)) + ", 'Y')"));
}

inline void AddRank(Database& db, const QString& rank, const QString& name, const QString& origin, const QString& sex,
                    const QString& meaning) {
    QVERIFY(db.ExecuteSQL(Sql("insert into tbltopn(t10_id, t10_name, t10_orgid, t10_sex, t10_mid) values(") +
                          Sql::value(rank) + ", " + Sql::value(name) + ", " + Sql::value(origin) + ", " +
                          Sql::value(sex) + ", " + Sql::value(meaning) + ")"));
}

// A Null field is written as NULL, so that it stays apart from the empty text.
inline Sql NullOr(const ReportValue& v) {
    return v ? Sql::value(*v) : Sql("NULL");
}

inline void AddInitial(Database& db, const InitialReportRow& r) {
    QVERIFY(db.ExecuteSQL(Sql("insert into tblinitial(init_first, init_second, init_third, init_other, init_desc) "
                              "values(") +
                          NullOr(r.first) + ", " + NullOr(r.middle) + ", " + NullOr(r.last) + ", " + NullOr(r.other) +
                          ", " + NullOr(r.initials) + ")"));
}
