// SPDX-License-Identifier: MIT
#include "widgets/OriginCombo.h"

#include "data/Database.h"

#include <QComboBox>

// "All" goes in before the query runs, so it stays when no recordset opens; null values are
// skipped, while empty texts and duplicates are kept.
void FillOriginCombo(Database& db, const Sql& sql, QComboBox* combo) {
    combo->clear();
    combo->addItem(QStringLiteral("All"));
    std::optional<Rowset> rs = db.OpenRecordset(sql);
    if (!rs)
        return;
    QStringList items;
    for (; !rs->isEOF(); rs->moveNext())
        if (!rs->field(0).isNull())
            items << rs->text(0).trimmed();
    combo->addItems(items);
}
