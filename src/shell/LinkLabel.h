// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

// A label that acts as a link: a hand pointer, a click or Space or Enter raises clicked(), it takes
// the keyboard focus in the tab order, and assistive technology sees a link with a press action.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

public slots:
    void click();

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
