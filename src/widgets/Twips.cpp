// SPDX-License-Identifier: MIT
#include "widgets/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>

namespace {
// The dynamic property that keeps a widget's rectangle in twips. place() writes it and geometry()
// prefers it, so the setters change one side of the exact numbers instead of ones rounded back
// from pixels.
constexpr const char* kProperty = "twipsGeometry";

double dpi(const QWidget* w) {
    if (w)
        return w->logicalDpiX();
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchX() : 96.0;
}
} // namespace

namespace Twips {
int toPixels(int twips, const QWidget* w) {
    // At 96 dpi a pixel is 15 twips: 100 twips give 6.67, rounded to 7 pixels, which would convert
    // back to 105.
    return qRound(twips * dpi(w) / 1440.0);
}
int fromPixels(int pixels, const QWidget* w) {
    return qRound(pixels * 1440.0 / dpi(w));
}

void place(QWidget* w, const QRect& t) {
    w->setProperty(kProperty, t);
    w->setGeometry(toPixels(t.x(), w), toPixels(t.y(), w), toPixels(t.width(), w), toPixels(t.height(), w));
}

void place(QWidget* w, int left, int top, int width, int height) {
    place(w, QRect(left, top, width, height));
}

QRect geometry(const QWidget* w) {
    const QVariant v = w->property(kProperty);
    // Once place() has run, the stored twips answer even if the widget's pixels were changed
    // directly since; a widget never placed has its pixels converted.
    if (v.isValid())
        return v.toRect();
    const QRect g = w->geometry();
    return {fromPixels(g.x(), w), fromPixels(g.y(), w), fromPixels(g.width(), w), fromPixels(g.height(), w)};
}

void setLeft(QWidget* w, int left) {
    QRect t = geometry(w);
    t.moveLeft(left);
    place(w, t);
}
void setTop(QWidget* w, int top) {
    QRect t = geometry(w);
    t.moveTop(top);
    place(w, t);
}
void setWidth(QWidget* w, int width) {
    QRect t = geometry(w);
    t.setWidth(width);
    place(w, t);
}
void setHeight(QWidget* w, int height) {
    QRect t = geometry(w);
    t.setHeight(height);
    place(w, t);
}
} // namespace Twips
