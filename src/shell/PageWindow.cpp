// SPDX-License-Identifier: MIT
#include "shell/PageWindow.h"

#include "shell/ProgramFont.h"
#include "widgets/HtmlPane.h"
#include "widgets/Twips.h"

// Builds the window from the subclass's Design: name, title, font and size first, then the page
// pane as a child that goes when the window is deleted. Sizes come in twips and are converted for
// this window.
PageWindow::PageWindow(QWidget* owner, const Design& design) : QWidget(owner, design.flags) {
    setObjectName(QString::fromLatin1(design.name));
    // Closing unloads the window; the next request loads a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(design.title);
    setFont(ProgramFont());
    const QSize size(Twips::toPixels(design.twips.width(), this), Twips::toPixels(design.twips.height(), this));
    if (design.fixedSize)
        setFixedSize(size);
    else
        resize(size);

    m_pane = new HtmlPane(this);
    m_pane->setObjectName(QString::fromLatin1(design.paneName));
    m_pane->setAccessibleName(windowTitle());
    Twips::place(m_pane, design.paneTwips);
}

// show() alone would not lift a window that is already open behind others, so raising and
// activating follow it.
void PageWindow::bringForward() {
    show();
    raise();
    activateWindow();
}
