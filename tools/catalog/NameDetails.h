// SPDX-License-Identifier: MIT
#pragma once

#include "catalog/CatalogWriter.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One record of us-name-details.sqlite read from its nameData JSON: the shown name, the gender code
// and the meaning entries with the language each one names.
struct NameDetails {
    struct Entry {
        QString origin;  // the language the entry names; empty when it names none
        QString meaning; // cleaned; may be empty
    };

    QString name;
    QString sex; // "B", "G", or empty when the record tells neither
    QList<Entry> entries;
    // For an entry that names no language: the record's own language, else its first country, else "Unknown".
    QString fallbackOrigin;
    QString language;      // the record's own language field, cleaned; may be empty
    QStringList countries; // the record's countries, cleaned, in its order
    QString pronunciation; // as the data gives it
    QString notes;
    QStringList native;   // spellings of the name in its own script that the entries name
    bool readable = true; // false when nameData is not a JSON object

    // Reads a record. The meaning entries come in several shapes: {"English": "full of spirit"},
    // {"language": "English", "meaning": "..."}, plain texts, lists, whole records nested in the list.
    static NameDetails parse(const QString& rowName, const QString& rowSex, const QByteArray& nameData);

    // The catalogue rows of the record: one per entry with a meaning, the fallback origin where an entry
    // names no language; a record without any meaning gives one row with an empty meaning.
    QList<CatalogName> rows() const;
};
