// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

// The help window opened by F1: tovinhelp.htm. Exists once, modeless, centred.
class frmTovinHelp : public QWidget {
    Q_OBJECT
public:
    explicit frmTovinHelp(QWidget* parent = nullptr);
};
