// SPDX-License-Identifier: MIT
#include "reports/ReportFindings.h"

#include "wholename/WholeNameChecker.h"

// Checks the rows one by one with the caller's checker, passing a Null part as empty text, so line
// i describes row i.
QStringList ReportFindings(WholeNameChecker& checker, const QList<InitialReportRow>& rows) {
    QStringList lines;
    lines.reserve(rows.size());
    for (const InitialReportRow& r : rows)
        lines << WholeName::ReportLine(
            checker.check(r.first.value_or(QString()), r.middle.value_or(QString()), r.last.value_or(QString())));
    return lines;
}
