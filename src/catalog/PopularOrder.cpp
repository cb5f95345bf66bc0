// SPDX-License-Identifier: MIT
#include "catalog/PopularOrder.h"

#include "catalog/DeferredIndexes.h"
#include "data/Database.h"
#include "data/Statement.h"

#include <QList>

namespace {
// Answers false in every case, so that a caller can report and leave in one return.
bool fail(const Statement& st, QString* error) {
    if (error)
        *error = st.error();
    return false;
}
} // namespace

// Works in two passes: the whole order is read into memory, then each row is updated by its rowid.
// A return after the drop leaves it to the destructor of deferred to make the indexes again.
bool PopularOrder::Write(Database& db, QString* error) {
    if (!db.isOpen()) {
        if (error)
            *error = QStringLiteral("The database is not open.");
        return false;
    }
    bool figures = false;
    {
        Statement has(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'tblfigures'");
        // A count gives one row even when nothing matches, so no row here means that the query
        // failed.
        if (!has.next())
            return fail(has, error);
        figures = has.integer(0) > 0;
    }
    // The rows' order is the store's own, with the collations of the browse's ORDER BY.
    Statement order(db, figures ? "SELECT m.rowid, f.fig_latest_rank, f.fig_group_latest_rank, f.fig_births10, "
                                  "f.fig_group_births10, f.fig_trend, f.fig_sex_share, f.fig_syllables, f.fig_letters "
                                  "FROM tblmaster m JOIN tblmeaning e ON e.meaning_id = m.name_mid "
                                  "JOIN tblorg o ON o.org_id = m.name_orgid LEFT JOIN tblfigures f "
                                  "ON f.fig_name = m.name_desc AND f.fig_sex = m.name_sex "
                                  "ORDER BY coalesce(f.fig_latest_births, 0) DESC, m.name_fold, m.name_desc, "
                                  "m.name_sex, o.org_desc, e.meaning_name"
                                : "SELECT m.rowid FROM tblmaster m JOIN tblmeaning e ON e.meaning_id = m.name_mid "
                                  "JOIN tblorg o ON o.org_id = m.name_orgid "
                                  "ORDER BY m.name_fold, m.name_desc, m.name_sex, o.org_desc, e.meaning_name");
    // The number of figures after the rowid in the longer select. They come in the order of the
    // update's columns, so the two lists must change together.
    constexpr int kFigures = 8;
    QList<QVariantList> rows;
    // The rowid goes last because the update's WHERE takes the last value. Without tblfigures the
    // eight figures are null, which also clears any older ones; a name without a row there gets
    // nulls from the LEFT JOIN and sorts as 0 births.
    while (order.next()) {
        QVariantList row;
        for (int i = 1; i <= kFigures; ++i)
            row << (figures ? order.value(i) : QVariant());
        row << order.integer(0);
        rows.append(row);
    }
    // next answers false at the end and on an error alike; without this test a broken read would
    // number only part of the catalogue.
    if (order.failed())
        return fail(order, error);
    // Every row changes: the plain indexes over the columns written are made again after, not kept in step.
    DeferredIndexes deferred(db, "tblmaster",
                             {"name_rank", "name_grouprank", "name_births10", "name_groupbirths10", "name_trend",
                              "name_share", "name_syllables", "name_letters", "name_popular"});
    if (!deferred.drop(error))
        return false;
    Statement update(db, "UPDATE tblmaster SET name_rank = ?, name_grouprank = ?, name_births10 = ?, "
                         "name_groupbirths10 = ?, name_trend = ?, name_share = ?, name_syllables = ?, "
                         "name_letters = ?, name_popular = ? WHERE rowid = ?");
    qlonglong place = 0;
    for (QVariantList& row : rows) {
        // The place goes in at index 8, between the figures and the rowid, making ten values for
        // the ten placeholders. If the first row has rowid 57, its values end in 1, 57.
        row.insert(kFigures, ++place);
        if (!update.exec(row))
            return fail(update, error);
    }
    // With an empty catalogue exec never runs, so the statement's own failure is asked for once
    // more here. The indexes are made again explicitly so that an error in doing so reaches the
    // caller, which the destructor would drop.
    return (!update.failed() || fail(update, error)) && deferred.restore(error);
}
