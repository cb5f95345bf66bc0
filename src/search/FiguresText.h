// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <optional>

class Database;

// A name's figures (tblfigures) as the windows show them, read by its name and sex.
namespace FiguresText {
struct Figures {
    std::optional<int> rank; // among its sex in the latest year
    qint64 births = 0;       // in the latest year
    QString trend;           // "rising", ... as stored; empty when too few births
    int year = 0;            // the latest year of the births
};
// None when the store has no figures of the name and sex (or none at all); a store without the table is
// not an error to tell.
std::optional<Figures> Read(Database& db, const QString& name, const QString& sex);
// "Rank 12 of girls' names in 2024 · 4,512 babies · Rising"; "Not given in 2024" when it had no births.
QString CardLine(const Figures& f, const QString& sex);
// The grid row's tip: "Rank 12 of girls' names in 2024 · Rising".
QString RowTip(Database& db, const QString& name, const QString& sex);
// "Rising" for "rising".
QString TrendText(const QString& stored);
} // namespace FiguresText
