// SPDX-License-Identifier: MIT
#pragma once

#include <QTabBar>

// A row of tabs over a framed pane that fills the rest of the control, the frames of the tabs
// lying in front of the pane. Each tab carries its key as its tab data.
class TabStrip : public QTabBar {
    Q_OBJECT
public:
    explicit TabStrip(QWidget* parent = nullptr);

    int addTab(const QString& caption, const QString& key);
    QString key(int index) const { return tabData(index).toString(); }
    // The height of the row of tabs in pixels.
    int rowHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
