// SPDX-License-Identifier: MIT
#include "shell/frmTerms.h"

#include "shell/ProgramFont.h"
#include "widgets/HtmlPane.h"
#include "widgets/LayoutUtils.h"
#include "widgets/Twips.h"

#include <QPointer>
#include <QPushButton>

namespace {
// Keeps one modeless terms window for the whole program: ShowTerms creates it when there is none,
// loads terms.htm into its pane and brings it forward, while instance only looks it up through the
// same static pointer.
QPointer<frmTerms>& openTerms() {
    static QPointer<frmTerms> window;
    return window;
}
} // namespace

frmTerms::frmTerms(QWidget* owner)
    : PageWindow(owner, {"frmTerms", QStringLiteral("Terms And Conditions"), Qt::Window, QSize(7275, 8490), false,
                         "WebBrowser1", QRect(0, 0, 7215, 7815)}) {
    cmdOK = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setFont(ProgramFont(true));
    Twips::place(cmdOK, 6000, 7920, 1215, 375);
    connect(cmdOK, &QPushButton::clicked, this, &frmTerms::cmdOK_Click);
    Form_Load();
}

frmTerms* frmTerms::instance() {
    return openTerms();
}

frmTerms* frmTerms::ShowTerms(const QString& folder, QWidget* owner) {
    QPointer<frmTerms>& window = openTerms();
    // The QPointer turns null by itself when the window is destroyed, so the next call builds a
    // new one; owner matters only then, and an open window keeps its first.
    if (!window)
        window = new frmTerms(owner);
    window->pane()->showPage(folder, QStringLiteral("terms.htm"));
    window->bringForward();
    return window;
}

void frmTerms::Form_Load() {
    CenterForm(this);
}

void frmTerms::cmdOK_Click() {
    close();
}
