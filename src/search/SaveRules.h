// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The checks of the shortlist Save over numbers: the data rows the results grid shows, the selected
// count and the selection limit.
namespace SaveRules {
// In their order: nothing shown, nothing selected, more selected than the limit. The limit is
// advisory: over it the user is warned and the save still goes ahead.
enum class SaveCheck { Ok, NoRows, NoneSelected, OverLimit };
SaveCheck CheckSave(int shownRows, qlonglong selected, qlonglong limit);
// Whether selected names are more than the limit allows: Save's over-limit check, and the warning of
// every other way a name joins the shortlist.
bool OverLimit(qlonglong selected, qlonglong limit);

// Whether the save goes ahead after the check.
bool SaveGoesAhead(SaveCheck check);

// The words of a check's message; limitText is the selection limit as the setting holds it.
// Empty for Ok.
QString SaveCheckMessage(SaveCheck check, const QString& limitText);
} // namespace SaveRules
