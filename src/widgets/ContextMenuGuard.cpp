// SPDX-License-Identifier: MIT
#include "widgets/ContextMenuGuard.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace {
class ContextMenuFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override { return opensMenu(event) && IsHtmlPane(watched); }

private:
    // The page engine here opens its menu on the right button's press, not on its release, so
    // the press (and its double-click form) is held back as well as the release.
    static bool opensMenu(const QEvent* event) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            return static_cast<const QMouseEvent*>(event)->button() == Qt::RightButton;
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
        }
    }
};

QPointer<ContextMenuFilter>& filter() {
    static QPointer<ContextMenuFilter> f;
    return f;
}
} // namespace

bool IsHtmlPane(const QObject* target) {
    if (!target || !target->isWidgetType())
        return false;
    // The page draws into a child widget of the view (a text browser's viewport), which is where the
    // mouse events land. The browser engine's view is asked by name: it lives in a module that the
    // program does not link.
    for (const QWidget* w = static_cast<const QWidget*>(target); w; w = w->parentWidget()) {
        if (w->inherits("QWebEngineView") || w->inherits("QTextBrowser"))
            return true;
        if (w->isWindow())
            break;
    }
    return false;
}

void HookMouse() {
    if (filter() || !qApp)
        return;
    filter() = new ContextMenuFilter;
    filter()->setParent(qApp);
    qApp->installEventFilter(filter());
}

void UnhookMouse() {
    if (!filter())
        return;
    qApp->removeEventFilter(filter());
    delete filter().data();
}

bool IsMouseHooked() {
    return !filter().isNull();
}
