// SPDX-License-Identifier: MIT
#include "reports/TempTopN.h"

#include "data/Database.h"

namespace {
// The values go through Sql::value, but select is appended as raw SQL. It must be a fixed literal
// that brings its own quotes and the closing parenthesis, such as "'Y') ".
Sql insertRow(const QString& name, const QString& origin, const QString& sex, const QString& mid, const char* select) {
    return Sql("insert into ") + "TEMPTOPN" + "(name_desc, name_orgid, name_sex, name_mid, name_select) values(" +
           Sql::value(name) + ", " + Sql::value(origin) + ", " + Sql::value(sex) + ", " + Sql::value(mid) + ", " +
           select;
}
} // namespace

bool FillTempTopN(Database& db, const QString& topN) {
    // A half-filled table would print a report that looks complete, so any failure undoes the fill.
    const bool filled = db.RunInTransaction([&db] {
        // The old rows are deleted inside the transaction, so each failing step has to return
        // false for them to come back.
        if (!db.ExecuteSQL(Sql("delete from ") + "TEMPTOPN"))
            return false;
        std::optional<Rowset> saved = db.OpenRecordset("select * from tblresult ");
        if (!saved)
            return false;
        // Counts only the names without a rank. If the saved names are A with rank 3, then B and C
        // without one, A gets 3, B gets 1 and C gets 2.
        int counter = 0;
        for (; !saved->isEOF(); saved->moveNext()) {
            const QString name = saved->text(QStringLiteral("name_desc"));
            const QString sex = saved->text(QStringLiteral("name_sex"));
            const QString origin = saved->text(QStringLiteral("name_orgid"));
            // A failed lookup has been reported and reads as an unranked name.
            const QString rank = db.GetFieldValue(Sql("select t10_id, t10_name, t10_sex, t10_orgid from tbltopn ") +
                                                  "where t10_name = " + Sql::value(name.trimmed()) + " " +
                                                  "and t10_sex = " + Sql::value(sex.trimmed()) + " " +
                                                  "and t10_orgid = " + Sql::value(origin.trimmed()) + " ");
            // Only the chosen side of the conditional is evaluated, so the counter does not move
            // for a ranked name. A ranked name is stored as it was read, an unranked one trimmed.
            const Sql insert = !rank.isEmpty() ? insertRow(name, origin, sex, rank, "'T') ")
                                               : insertRow(name.trimmed(), origin.trimmed(), sex.trimmed(),
                                                           QString::number(++counter), "'Y') ");
            if (!db.ExecuteSQL(insert))
                return false;
        }
        saved->close();
        return true;
    });
    // The message comes after the transaction has ended, so the tables are not held while the user
    // reads it.
    if (!filled)
        db.prompter().critical(QStringLiteral("Failed to print top ") + topN + QStringLiteral(" report!"));
    return filled;
}
