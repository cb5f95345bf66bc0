// SPDX-License-Identifier: MIT
#include "HtmlPane.h"

#include <QContextMenuEvent>
#include <QMenu>

// Builds a new menu for each request and shows it without blocking; the menu deletes itself on
// closing, and Copy is enabled only while something is selected.
void HtmlPane::contextMenuEvent(QContextMenuEvent* event) {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = menu->addAction(QStringLiteral("&Copy"), this, [this] { triggerPageAction(QWebEnginePage::Copy); });
    copy->setEnabled(hasSelection());
    menu->addAction(QStringLiteral("Select &All"), this, [this] { triggerPageAction(QWebEnginePage::SelectAll); });
    menu->popup(event->globalPos());
    event->accept();
}
