// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class Prompter;
class WebEngine;

// The help window opened by F1: tovinhelp.htm. Exists once, modeless, centred when it loads.
class frmTovinHelp : public QWidget {
    Q_OBJECT
public:
    // Shows the open help window, or loads a new one with folder + "/tovinhelp.htm". Without the
    // browser engine (told through prompter) the window shows no page.
    static frmTovinHelp* ShowHelp(const QString& folder, Prompter& prompter, QWidget* owner);
    // The open help window, or nullptr.
    static frmTovinHelp* instance();

private:
    frmTovinHelp(const QString& folder, WebEngine* web, QWidget* owner);
    void Form_Load(const QString& folder);

    WebEngine* m_web;
    QWidget* webHelp = nullptr; // a browser pane of m_web
};
