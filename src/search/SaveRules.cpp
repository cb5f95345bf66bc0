// SPDX-License-Identifier: MIT
#include "search/SaveRules.h"

namespace SaveRules {
// The first check that fails decides the answer, so the order matters: with no rows shown and 5
// names selected the result is NoRows, and the limit is never compared.
SaveCheck CheckSave(int shownRows, qlonglong selected, qlonglong limit) {
    if (shownRows < 1)
        return SaveCheck::NoRows;
    // Zero would pass a limit of zero or more and come out as Ok, so it is caught first.
    if (selected == 0)
        return SaveCheck::NoneSelected;
    if (OverLimit(selected, limit))
        return SaveCheck::OverLimit;
    return SaveCheck::Ok;
}

// The limit itself is still allowed: with a limit of 50, 50 names pass and 51 are over.
bool OverLimit(qlonglong selected, qlonglong limit) {
    return limit < selected;
}

bool SaveGoesAhead(SaveCheck check) {
    return check == SaveCheck::Ok || check == SaveCheck::OverLimit;
}

QString SaveCheckMessage(SaveCheck check, const QString& limitText) {
    switch (check) {
    case SaveCheck::NoRows:
        return QStringLiteral("No record found!");
    case SaveCheck::NoneSelected:
        return QStringLiteral("No record selected!");
    case SaveCheck::OverLimit:
        return QStringLiteral("Warning: You have selected more than ") + limitText +
               QStringLiteral(" names.\r\nPlease limit your choices to less than or equal ") + limitText +
               QStringLiteral(" otherwise\r\nyou will have too many names to choose from.");
    // Ok leaves the switch for the empty string below.
    case SaveCheck::Ok:
        break;
    }
    return QString();
}
} // namespace SaveRules
