// SPDX-License-Identifier: MIT
#pragma once

#include "reports/ReportRows.h"
#include "reports/ReportType.h"

#include <QString>

// The text of a value on a report page: "&", "<" and ">" as character references, so that no
// stored or typed value is read as markup.
QString EscapeHtml(const QString& value);

// The form of the application folder that the report page puts in front of "\logocust.jpg": a
// file URL, which the preview resolves (the backslash reads as a path separator) whatever the
// page's own address; an apostrophe is percent-encoded since the path sits in a quoted attribute.
QString ReportLogoFolder(const QString& applicationFolder);

// The line under the Print button of both reports.
QString ReportFooterLine();

// The whole report page for reportType (the Top-N report, anything else the full-name report), built from
// rows; path is the folder in front of the logo's file name, topN the Top-N size.
QString BuildReportHtml(ReportType reportType, const QString& path, const QString& topN, const ReportRows& rows);

// The comparison report, "Our Top N together": under the logo, the first N names both parents
// chose in merged order with each parent's rank, then any further names both chose, then the names
// only one of them chose; a name this catalogue lacks says so after it. Escaped as the others.
QString BuildTogetherReportHtml(const QString& path, const QString& topN, const TogetherReport& report);
