// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// A statement as the program writes it, with every outside value bound as a parameter.
// Where the written form has a quoted literal, text() has "?" and values() holds the value.
class Sql {
public:
    Sql() = default;
    // A piece of statement text. Literal pieces convert by themselves so that statements read as
    // written; a QString must be made a piece on purpose, so that outside text is never spliced in.
    explicit Sql(const QString& text) : m_text(text) {}
    Sql(const char* text) : m_text(QString::fromUtf8(text)) {} // NOLINT

    // A quoted text literal of the written statement: "'" + value + "'".
    static Sql value(const QString& v);

    Sql& operator+=(const Sql& other);
    friend Sql operator+(Sql a, const Sql& b) { return a += b; }

    const QString& text() const { return m_text; }
    const QStringList& values() const { return m_values; }
    bool isEmpty() const { return m_text.isEmpty(); }

    // The literal form: every value written as a quoted literal with its apostrophes doubled.
    QString rendered() const;

private:
    QString m_text;
    QStringList m_values;
};

// Puts insert in front of every occurrence of find; with "'" and "'" it doubles every apostrophe.
QString ReplaceChar(const QString& text, QChar find, const QString& insert);
