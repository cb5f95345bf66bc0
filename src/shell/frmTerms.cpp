// SPDX-License-Identifier: MIT
#include "shell/frmTerms.h"

frmTerms::frmTerms(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("frmTerms")); }
