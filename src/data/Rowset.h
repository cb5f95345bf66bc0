// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// A static, read-only snapshot of a query's rows in the query's order. A Null field reads as
// an invalid QVariant.
class Rowset {
public:
    Rowset() = default;
    Rowset(QStringList columns, QVector<QVector<QVariant>> rows)
        : m_columns(std::move(columns)), m_rows(std::move(rows)) {}

    bool isEOF() const { return m_pos >= m_rows.size(); }
    void moveNext() { ++m_pos; }
    void close() {
        m_rows.clear();
        m_pos = 0;
    }

    QVariant field(int index) const;
    // By name without case, as the store's column names are; the first column of that name wins.
    QVariant field(const QString& name) const;
    // The field as text, Null written as the empty string.
    QString text(int index) const { return field(index).toString(); }
    QString text(const QString& name) const { return field(name).toString(); }

    int columnCount() const { return int(m_columns.size()); }
    int rowCount() const { return int(m_rows.size()); }

private:
    QStringList m_columns;
    QVector<QVector<QVariant>> m_rows;
    qsizetype m_pos = 0;
};
