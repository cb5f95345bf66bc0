// SPDX-License-Identifier: MIT
#include "widgets/ContextMenuGuard.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QWidget>

namespace {
class ContextMenuFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override { return opensMenu(event) && IsHtmlPane(watched); }

private:
    // A menu may open on the right button's press as well as on its release, so the press (and its
    // double-click form) is held back as well as the release.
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
    const auto* widget = static_cast<const QWidget*>(target);
    // A text browser takes its mouse events on its viewport.
    if (qobject_cast<const QTextBrowser*>(widget))
        return true;
    const auto* browser = qobject_cast<const QTextBrowser*>(widget->parentWidget());
    return browser && browser->viewport() == widget;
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
