// SPDX-License-Identifier: MIT
#include "ideas/SameStyle.h"

#include "data/Database.h"
#include "data/Statement.h"

QList<SameStyle::Neighbour> SameStyle::Nearest(Database& db, const QString& name, const QString& sex, int count) {
    QList<Neighbour> out;
    if (!db.isOpen() || count <= 0)
        return out;
    // Only names the catalogue lists: each of them opens a card and can be ticked. A store without the
    // table answers no statement, and the card then shows no line.
    Statement st(db, "SELECT style_other, style_score FROM tblstyle "
                     "WHERE style_name = ? AND style_sex = ? "
                     "AND EXISTS (SELECT 1 FROM tblmaster WHERE name_desc = style_other AND name_sex = style_sex) "
                     "ORDER BY style_rank LIMIT ?");
    if (!st.isValid() || !st.bind({name, sex.toUpper(), count}))
        return out;
    while (st.next())
        out.append({st.text(0), st.value(1).toDouble()});
    return out;
}
