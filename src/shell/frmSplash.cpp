// SPDX-License-Identifier: MIT
#include "shell/frmSplash.h"

#include "data/Database.h"
#include "data/InstalledFiles.h"
#include "data/ProgramEnd.h"
#include "shell/ProgramFont.h"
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

    lblImageBK = new QLabel(this);
    lblImageBK->setObjectName(QStringLiteral("lblImageBK"));
    lblImageBK->setAutoFillBackground(true);
    QPalette shadow = lblImageBK->palette();
    shadow.setColor(QPalette::Window, palette().color(QPalette::Dark));
    lblImageBK->setPalette(shadow);
    Twips::place(lblImageBK, 360, 720, 2655, 4095);

    ImgImage = new QLabel(this);
    ImgImage->setObjectName(QStringLiteral("ImgImage"));
    ImgImage->setScaledContents(true);
    ImgImage->setPixmap(QPixmap(InstalledFiles::FindPage(db.applicationFolder(), QStringLiteral("splash.jpg"))));
    Twips::place(ImgImage, 240, 600, 2655, 4095);

    lblProgramName = new QLabel(QStringLiteral("Quillory"), this);
    lblProgramName->setObjectName(QStringLiteral("lblProgramName"));
    Twips::place(lblProgramName, 3360, 360, 4575, 255);

    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    // The version line is read from the store.
    lblVersion->setTextFormat(Qt::PlainText);
    Twips::place(lblVersion, 3360, 720, 4575, 255);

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
    lblVersion->setText(VersionLine(versionno, versiondate));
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
