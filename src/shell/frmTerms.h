// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class Prompter;
class QPushButton;
class WebEngine;

// The terms window: terms.htm and an "&Ok" button. Exists once, modeless, centred when it loads.
class frmTerms : public QWidget {
    Q_OBJECT
public:
    // Asks the window's page for folder + "/terms.htm", then shows the window: the open one, or a
    // new one that loads (and centres itself) as it is first shown. Without the browser engine (told
    // through prompter) the window shows no page.
    static frmTerms* ShowTerms(const QString& folder, Prompter& prompter, QWidget* owner);
    // The open terms window, or nullptr.
    static frmTerms* instance();

private:
    frmTerms(WebEngine* web, QWidget* owner);
    void Form_Load();
    void cmdOK_Click();

    WebEngine* m_web;
    QWidget* WebBrowser1 = nullptr; // a browser pane of m_web
    QPushButton* cmdOK;
};
