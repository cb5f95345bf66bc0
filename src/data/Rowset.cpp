// SPDX-License-Identifier: MIT
#include "data/Rowset.h"

// Reads the current row by index or by name; past the last row, or for an unknown column, both
// give an invalid QVariant.
QVariant Rowset::field(int index) const {
    if (isEOF() || index < 0 || index >= m_columns.size())
        return {};
    return m_rows.at(m_pos).at(index);
}

QVariant Rowset::field(const QString& name) const {
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return field(int(i));
    return {};
}
