// SPDX-License-Identifier: MIT
#include "shell/ProgramFont.h"

#include <QStringList>

// Lists the families in order of preference, and Qt takes the first one installed; only the weight
// varies.
QFont ProgramFont(bool bold) {
    QFont f;
    f.setFamilies(QStringList{QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                              QStringLiteral("Arial"), QStringLiteral("Nimbus Sans")});
    f.setPointSizeF(8.25);
    f.setBold(bold);
    return f;
}
