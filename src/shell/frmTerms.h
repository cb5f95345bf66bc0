// SPDX-License-Identifier: MIT
#pragma once

#include "shell/PageWindow.h"

class QPushButton;

// The terms window: terms.htm and an "&Ok" button. Exists once, modeless, centred when it loads.
class frmTerms : public PageWindow {
    Q_OBJECT
public:
    // Asks the window's page for folder + "/terms.htm", then shows the window: the open one, or a
    // new one that loads (and centres itself) as it is first shown.
    static frmTerms* ShowTerms(const QString& folder, QWidget* owner);
    // The open terms window, or nullptr.
    static frmTerms* instance();

private:
    explicit frmTerms(QWidget* owner);
    void Form_Load();
    void cmdOK_Click();

    QPushButton* cmdOK;
};
