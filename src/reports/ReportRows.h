// SPDX-License-Identifier: MIT
#pragma once

#include "reports/ReportType.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Database;

// A field of a report row; std::nullopt stands for a Null in the store, kept apart from "".
using ReportValue = std::optional<QString>;

// A line of a Top-N report table.
struct TopNReportRow {
    ReportValue name;
    ReportValue origin;
    ReportValue sex;
    ReportValue meaning;
};

// A line of the full-name report table.
struct InitialReportRow {
    ReportValue first;
    ReportValue middle;
    ReportValue last;
    ReportValue other;
    ReportValue initials;
};

// The rows a report page is built from, in the order the page lists them.
struct ReportRows {
    QList<TopNReportRow> ranked;     // Top-N: the stored ranking, in rank order
    QList<TopNReportRow> saved;      // Top-N: the saved names that are not ranked, in name order
    QList<InitialReportRow> initial; // full names: every stored full name, in table order
    // Full names: how each of them reads (ReportFindings), a line a row of initial; none leaves them out.
    QStringList initialFindings;
};

// A line of the comparison report: a name with each parent's rank as shown ("--" for none).
struct TogetherReportRow {
    QString name;
    QString origin;
    QString sex;
    QString meaning;
    QString myRank;
    QString theirRank;
    bool inCatalogue = true;
};

// The comparison report: the other parent's label, the names both chose in merged order and the
// names only one of them chose, each in that parent's order.
struct TogetherReport {
    QString label;
    QList<TogetherReportRow> both;
    QList<TogetherReportRow> onlyMine;
    QList<TogetherReportRow> onlyTheirs;
};

// The stored comparison as the report shows it; std::nullopt when none is stored or the store
// failed (already reported).
std::optional<TogetherReport> ReadTogetherReport(Database& db);

// Reads the rows of the report of reportType (the Top-N report, anything else the full-name report);
// for the full-name report also how each name reads.
// std::nullopt when a query failed; the access layer has told the user.
std::optional<ReportRows> ReadReportRows(Database& db, ReportType reportType);
