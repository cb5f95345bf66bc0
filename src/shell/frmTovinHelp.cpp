// SPDX-License-Identifier: MIT
#include "shell/frmTovinHelp.h"

#include "widgets/HtmlPane.h"
#include "widgets/LayoutUtils.h"

#include <QPointer>

namespace {
// Keeps one help window for the whole program, held in a static QPointer that becomes null when
// the window is destroyed; ShowHelp creates it if needed and brings it forward.
QPointer<frmTovinHelp>& openHelp() {
    static QPointer<frmTovinHelp> window;
    return window;
}
} // namespace

// The pane fills the inside of the window exactly, so that the page's scroll bar stays in view.
frmTovinHelp::frmTovinHelp(const QString& folder, QWidget* owner)
    : PageWindow(owner, {"frmTovinHelp", QStringLiteral("Tovin Names Library Help"),
                         Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint,
                         QSize(6330, 8055), true, "webHelp", QRect(0, 0, 6330, 8055)}) {
    Form_Load(folder);
}

frmTovinHelp* frmTovinHelp::instance() {
    return openHelp();
}

frmTovinHelp* frmTovinHelp::ShowHelp(const QString& folder, QWidget* owner) {
    QPointer<frmTovinHelp>& window = openHelp();
    // Unlike the terms window, an open help window is not told its page again: showPage runs from
    // the constructor, so folder and owner count only when a new window is made.
    if (!window)
        window = new frmTovinHelp(folder, owner);
    window->bringForward();
    return window;
}

void frmTovinHelp::Form_Load(const QString& folder) {
    pane()->showPage(folder, QStringLiteral("tovinhelp.htm"));
    CenterForm(this);
}
