// SPDX-License-Identifier: MIT
#include "shell/TabStrip.h"

#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>

TabStrip::TabStrip(QWidget* parent) : QTabBar(parent) {
    // The pane below the tabs is drawn whole, so the bar's own base line would be a second edge.
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(false);
}

int TabStrip::addTab(const QString& caption, const QString& key) {
    const int i = QTabBar::addTab(caption);
    setTabData(i, key);
    return i;
}

int TabStrip::rowHeight() const {
    int h = 0;
    for (int i = 0; i < count(); ++i)
        h = qMax(h, tabRect(i).bottom() + 1);
    return h;
}

void TabStrip::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    const int row = rowHeight();
    QStyleOptionTabWidgetFrame pane;
    pane.initFrom(this);
    pane.shape = shape();
    pane.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
    const int top = qMax(0, row - overlap);
    pane.rect = QRect(0, top, width(), height() - top);
    pane.tabBarSize = QSize(count() ? tabRect(count() - 1).right() + 1 : 0, row);
    pane.tabBarRect = QRect(QPoint(0, 0), pane.tabBarSize);
    pane.selectedTabRect = currentIndex() >= 0 ? tabRect(currentIndex()) : QRect();
    p.drawPrimitive(QStyle::PE_FrameTabWidget, pane);

    // The tabs, the selected one last so that it lies over its neighbours and the pane's edge. A
    // style may draw a selected tab taller than its row, which a bar of one row's height would cut
    // off: the row is the clip here.
    p.setClipRect(QRect(0, 0, width(), row));
    auto drawTab = [&](int i) {
        QStyleOptionTab tab;
        initStyleOption(&tab, i);
        p.drawControl(QStyle::CE_TabBarTab, tab);
    };
    for (int i = 0; i < count(); ++i)
        if (i != currentIndex())
            drawTab(i);
    if (currentIndex() >= 0)
        drawTab(currentIndex());
}
