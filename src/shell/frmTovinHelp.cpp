// SPDX-License-Identifier: MIT
#include "shell/frmTovinHelp.h"

frmTovinHelp::frmTovinHelp(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("frmTovinHelp")); }
