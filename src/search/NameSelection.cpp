// SPDX-License-Identifier: MIT
#include "search/NameSelection.h"

#include "data/Database.h"

// Keeps the ticks in tblmaster.name_select and copies the ticked names into tblresult. The
// statement builders compose SQL with bound values, and the functions that take a Database run it.
// Setting a tick takes two steps: the origin text is resolved to its org_id, then the update finds
// its rows by that id. The shortlist is a snapshot, so a later tick changes tblmaster alone until
// SaveShortlist runs again.
Sql NameSelection::OriginIdQuery(const QString& origin) {
    return Sql("select org_id from tblorg where org_desc = ") + Sql::value(origin);
}

Sql NameSelection::UpdateStatement(const QString& value, const QString& name, const QString& originId,
                                   const QString& sex) {
    return Sql("update tblmaster set name_select = ") + Sql::value(value) + " " +
           "where name_desc = " + Sql::value(name) + " " + "and   name_orgid = " + Sql::value(originId) + " " +
           "and   name_sex = " + Sql::value(sex) + " ";
}

Sql NameSelection::SelectedCountQuery() {
    return Sql("select count(*) from tblmaster ") + "where name_select = " + Sql::value(QStringLiteral("Y")) + " ";
}

Sql NameSelection::DeleteShortlist() {
    return Sql("delete from tblresult");
}

Sql NameSelection::InsertShortlist() {
    // Columns are filled by position, so both lists must keep the same order; name_orgid and
    // name_meaning of tblresult receive the origin and meaning texts, not ids.
    return Sql("insert into tblresult(name_desc, name_orgid, name_sex, name_meaning, name_first, name_select) ") +
           "select name_desc, org_desc, name_sex, meaning_name, name_first, name_select from tblmaster, tblmeaning, "
           "tblorg " +
           "where name_mid = meaning_id " + "and name_orgid = org_id " +
           "and name_select = " + Sql::value(QStringLiteral("Y")) + " ";
}

bool NameSelection::SetSelected(Database& db, const QString& name, const QString& origin, const QString& sex,
                                bool ticked) {
    const QString originId = db.GetFieldValue(OriginIdQuery(origin));
    // An update that matched no row stored nothing: the caller must not show the tick as kept.
    return db.ExecuteSQL(UpdateStatement(ticked ? QStringLiteral("Y") : QStringLiteral("N"), name, originId, sex)) &&
           db.changes() > 0;
}

QString NameSelection::SelectedCount(Database& db) {
    return db.GetFieldValue(SelectedCountQuery());
}

bool NameSelection::SaveShortlist(Database& db) {
    // The delete runs first, or the new rows would join the old ones; if it fails, the insert is
    // skipped and the lambda returns false.
    return db.RunInTransaction([&db] { return db.ExecuteSQL(DeleteShortlist()) && db.ExecuteSQL(InsertShortlist()); });
}

QStringList NameSelection::TickedOrigins(Database& db, const QString& name, const QString& sex) {
    QStringList origins;
    std::optional<Rowset> rs = db.OpenRecordset(Sql("select org_desc from tblmaster, tblorg where name_orgid = org_id "
                                                    "and name_select = 'Y' and name_desc = ") +
                                                Sql::value(name) + " and name_sex = " + Sql::value(sex) + " ");
    // A recordset that did not open skips the loop, giving the same empty list as a name without
    // ticks.
    for (; rs && !rs->isEOF(); rs->moveNext())
        origins << rs->text(0);
    return origins;
}
