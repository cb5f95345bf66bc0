// SPDX-License-Identifier: MIT
#pragma once

#include "data/Sql.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

class Database;

// One entry of the hand-checked etymologies of the most given names: the origin as a language, the
// meaning as a short gloss (empty where none is known), the source form it comes from, whether the
// origin is uncertain or a modern coinage, and a short note (required for those two).
struct ReviewedEtymology {
    QString name;
    QString sex; // "B" or "G"
    QString origin;
    QString meaning;
    QString source;
    QString status; // empty, "uncertain" or "modern"
    QString note;
    int line = 0; // where it stands in its table, the header being line 1

    bool uncertain() const { return status == QLatin1String("uncertain"); }
    bool modern() const { return status == QLatin1String("modern"); }
    // What the card says below the entry's origin and meaning, in plain words: "From Hebrew Kalev; often
    // explained as ...", "Origin uncertain: ...", "A modern coinage: ...". Empty when there is nothing to add.
    QString explanation() const;
};

namespace ReviewedEtymologies {
inline constexpr const char* kHeader = "name\tsex\torigin\tmeaning\tsource\tstatus\tnote";

struct Table {
    QList<ReviewedEtymology> entries;
    QString error; // "line 7: ...", empty when the table was read whole
    bool ok() const { return error.isEmpty(); }
};

// Reads the tab-separated UTF-8 table: the header line, then seven fields a line. Refuses the whole table,
// naming the first faulty line, on a wrong header, a line of another number of fields, an empty name or
// origin, a sex other than B or G, an unknown status, an uncertain or modern entry without a note, or a
// name and sex given twice (compared without case).
Table Parse(const QByteArray& utf8);

// The statements of tblreviewed.
Sql CreateStatement();
Sql InsertStatement(const ReviewedEtymology& e);
Sql SelectQuery(const QString& name, const QString& sex);

// Writes the entries into tblreviewed of an open store; false with the store's refusal.
bool Write(Database& db, const QList<ReviewedEtymology>& entries);
// The reviewed entry of a name and sex, when the store holds one (a store without the table holds none).
std::optional<ReviewedEtymology> Load(Database& db, const QString& name, const QString& sex);
} // namespace ReviewedEtymologies
