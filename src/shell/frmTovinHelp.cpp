// SPDX-License-Identifier: MIT
#include "shell/frmTovinHelp.h"

#include "shell/ProgramFont.h"
#include "widgets/HtmlPane.h"
#include "widgets/LayoutUtils.h"
#include "widgets/Twips.h"

#include <QPointer>

namespace {
QPointer<frmTovinHelp>& openHelp() {
    static QPointer<frmTovinHelp> window;
    return window;
}
} // namespace

frmTovinHelp::frmTovinHelp(const QString& folder, QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmTovinHelp"));
    // Closing unloads the window; the next F1 loads a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Tovin Names Library Help"));
    setFont(ProgramFont());
    setFixedSize(Twips::toPixels(6330, this), Twips::toPixels(8055, this));

    webHelp = new HtmlPane(this);
    webHelp->setObjectName(QStringLiteral("webHelp"));
    webHelp->setAccessibleName(windowTitle());
    // The pane fills the inside of the window exactly, so that the page's scroll bar stays in view.
    Twips::place(webHelp, 0, 0, 6330, 8055);
    Form_Load(folder);
}

frmTovinHelp* frmTovinHelp::instance() {
    return openHelp();
}

frmTovinHelp* frmTovinHelp::ShowHelp(const QString& folder, QWidget* owner) {
    QPointer<frmTovinHelp>& window = openHelp();
    if (!window)
        window = new frmTovinHelp(folder, owner);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void frmTovinHelp::Form_Load(const QString& folder) {
    webHelp->showPage(folder, QStringLiteral("tovinhelp.htm"));
    CenterForm(this);
}
