// SPDX-License-Identifier: MIT
#include "shell/frmSplash.h"

#include "data/Database.h"
#include "data/ProgramEnd.h"
#include "shell/ProgramFont.h"
#include "shell/ProgramPicture.h"
#include "shell/VersionLine.h"
#include "widgets/LayoutUtils.h"
#include "widgets/Twips.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QPushButton>

frmSplash::frmSplash(Database& db, QWidget* parent) : QDialog(parent), m_db(db) {
    setObjectName(QStringLiteral("frmSplash"));
    // Fixed single border without a control box: the splash cannot be closed from its frame.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(ProgramFont(true));
    setFixedSize(Twips::toPixels(9285, this), Twips::toPixels(5880, this));

    m_picture = ProgramPicture::Build(this, db.applicationFolder(), {{240, 600}, {360, 720}, {3360, 360}});

    cmdOK = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    Twips::place(cmdOK, 7200, 5400, 975, 375);
    connect(cmdOK, &QPushButton::clicked, this, &frmSplash::cmdOK_Click);

    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    Twips::place(cmdExit, 8280, 5400, 975, 375);
    connect(cmdExit, &QPushButton::clicked, this, &frmSplash::cmdExit_Click);
}

bool frmSplash::Form_Load() {
    if (!m_db.ConnectDatabase())
        return false;
    const QString versionno = m_db.GetFieldValue("select versionno from tblsetup ");
    const QString versiondate = m_db.GetFieldValue("select versiondate from tblsetup ");
    m_picture.lblVersion->setText(VersionLine(versionno, versiondate));
    setWindowTitle(ProgramTitle(versionno));
    CenterForm(this);
    return true;
}

void frmSplash::cmdOK_Click() {
    Form_Unload();
}

void frmSplash::cmdExit_Click() {
    // Closed as the main window closes it: the log is played into the store and removed.
    m_db.CloseDatabase();
    EndProgram(0);
}

void frmSplash::Form_Unload() {
    // The open connection goes over to the main window, whose load uses it instead of deriving the
    // key a second time; no statement runs between the two, so nothing can tell the difference.
    emit mainWindowRequested();
    hide();
}

void frmSplash::closeEvent(QCloseEvent* event) {
    event->ignore();
}
