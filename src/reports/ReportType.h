// SPDX-License-Identifier: MIT
#pragma once

#include <QMetaType>

// Which report a preview shows: the Top-N names, the full names with their initials, or the
// comparison of both parents' choices.
enum class ReportType { TopN, Initial, Together };

// Carried by the preview signals, so QSignalSpy and queued connections can hold it in a QVariant.
Q_DECLARE_METATYPE(ReportType)
