// SPDX-License-Identifier: MIT
#include "worksheets/TopNStore.h"

#include "data/Database.h"
#include "worksheets/ReplaceRows.h"

namespace TopNStore {
Sql SelectRanking() {
    // ReadRanking fetches these columns by position, so a change to their order must be made there
    // too.
    return "select t10_name, t10_sex, t10_orgid, t10_mid, t10_id from tbltopn "
           "order by t10_id, t10_name, t10_orgid, t10_sex ";
}

Sql SelectShortlist() {
    return "select * from tblresult order by name_desc, name_orgid, name_sex ";
}

Sql CountRanking() {
    return "select count(*) from tbltopn ";
}

Sql CountShortlist() {
    return "select count(*) from tblresult ";
}

Sql DeleteRanking() {
    return "delete from tbltopn";
}

// Answers with the stored rank, not a count. CheckPreviousTopNExist tests that text for being
// non-empty, so a row counts as ranked only while its t10_id holds something.
Sql Exists(const QString& name, const QString& sex, const QString& origin) {
    return Sql("select t10_id from tbltopn ") + "where t10_name = " + Sql::value(name) + " " +
           "and t10_orgid = " + Sql::value(origin) + " " + "and t10_sex = " + Sql::value(sex) + " ";
}

Sql Insert(const TopNRow& row) {
    // The values must follow the column list named here, whose order differs from that of
    // SelectRanking.
    return Sql("insert into tbltopn(t10_id, t10_name, t10_orgid, t10_sex, t10_mid) values(") + Sql::value(row.rank) +
           ", " + Sql::value(row.name) + ", " + Sql::value(row.origin) + ", " + Sql::value(row.sex) + ", " +
           Sql::value(row.meaning) + ") ";
}

QList<TopNRow> ReadRanking(Database& db) {
    QList<TopNRow> rows;
    if (std::optional<Rowset> rs = db.OpenRecordset(SelectRanking())) {
        // Positions map to the fields of TopNRow in its declared order: 4 is the rank, 0 the name,
        // 2 the origin, 1 the sex and 3 the meaning.
        for (; !rs->isEOF(); rs->moveNext())
            rows.append({rs->text(4), rs->text(0), rs->text(2), rs->text(1), rs->text(3)});
    }
    return rows;
}

QList<TopNRow> ReadShortlist(Database& db) {
    QList<TopNRow> rows;
    if (std::optional<Rowset> rs = db.OpenRecordset(SelectShortlist())) {
        // Columns are fetched by name because the statement selects *. The rank stays empty here;
        // ListUnranked sets it to "--" for the names it lists.
        for (; !rs->isEOF(); rs->moveNext())
            rows.append({QString(), rs->text(QStringLiteral("name_desc")), rs->text(QStringLiteral("name_orgid")),
                         rs->text(QStringLiteral("name_sex")), rs->text(QStringLiteral("name_meaning"))});
    }
    return rows;
}

bool CheckPreviousTopNExist(Database& db, const QString& name, const QString& sex, const QString& origin) {
    return !db.GetFieldValue(Exists(name, sex, origin)).isEmpty();
}

bool SaveRanking(Database& db, const QList<TopNRow>& rows) {
    // Insert is handed over as a function and called once per row after the delete, inside the
    // same transaction.
    return ReplaceRows(db, DeleteRanking(), rows, Insert);
}
} // namespace TopNStore
