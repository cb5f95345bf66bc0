// SPDX-License-Identifier: MIT
#pragma once

#include "shell/ProgramPicture.h"

#include <QDialog>

class Database;
class QPushButton;

// The first window: picture, name and version; "&Ok" hands over to the main window.
class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(Database& db, QWidget* parent = nullptr);

    // Connects and reads the version; false when the connection failed and the program ended.
    bool Form_Load();

signals:
    // Emitted by the unload, the connection still open for the main window: show the main window.
    void mainWindowRequested();

protected:
    // Neither Esc nor the frame closes the splash: only its two buttons leave it.
    void reject() override {}
    void closeEvent(QCloseEvent* event) override;

private:
    void cmdOK_Click();
    void cmdExit_Click();
    void Form_Unload();

    Database& m_db;
    ProgramPicture m_picture;
    QPushButton* cmdOK;
    QPushButton* cmdExit;
};
