// SPDX-License-Identifier: MIT
#pragma once

#include "reports/ReportRows.h"

#include <QStringList>

class Database;
class WholeNameChecker;

// How each full name of the full-name report reads, as one short line a row (the whole-name check's
// report line), in the order of rows.
QStringList ReportFindings(WholeNameChecker& checker, const QList<InitialReportRow>& rows);
