// SPDX-License-Identifier: MIT
#pragma once

#include "shell/PageWindow.h"

// The help window opened by F1: tovinhelp.htm. Exists once, modeless, centred when it loads.
class frmTovinHelp : public PageWindow {
    Q_OBJECT
public:
    // Shows the open help window, or loads a new one with folder + "/tovinhelp.htm".
    static frmTovinHelp* ShowHelp(const QString& folder, QWidget* owner);
    // The open help window, or nullptr.
    static frmTovinHelp* instance();

private:
    frmTovinHelp(const QString& folder, QWidget* owner);
    void Form_Load(const QString& folder);
};
