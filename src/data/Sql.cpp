// SPDX-License-Identifier: MIT
#include "data/Sql.h"

// Builds a statement in pieces: value() gives a "?" with its text kept aside, += joins texts and
// values in one order, and rendered() relies on that order to put them back.
Sql Sql::value(const QString& v) {
    Sql s(QStringLiteral("?"));
    s.m_values.append(v);
    return s;
}

Sql& Sql::operator+=(const Sql& other) {
    m_text += other.m_text;
    m_values += other.m_values;
    return *this;
}

QString Sql::rendered() const {
    QString out;
    out.reserve(m_text.size() + 16 * m_values.size());
    qsizetype next = 0;
    for (QChar c : m_text) {
        if (c == QLatin1Char('?') && next < m_values.size()) {
            out += QLatin1Char('\'') + ReplaceChar(m_values.at(next++), QLatin1Char('\''), QStringLiteral("'")) +
                   QLatin1Char('\'');
        } else {
            out += c;
        }
    }
    return out;
}

QString ReplaceChar(const QString& text, QChar find, const QString& insert) {
    QString out;
    out.reserve(text.size() + 4);
    for (QChar c : text) {
        // The character itself still follows, so with "'" for both, it's becomes it''s.
        if (c == find)
            out += insert;
        out += c;
    }
    return out;
}
