// SPDX-License-Identifier: MIT
#pragma once

#include <QGroupBox>

// A frame as the windows are designed with: an etched border round the frame's whole rectangle,
// whose top line runs through the middle of the caption, the caption cutting a gap in it. A frame
// without a caption has its top line at its top edge, with no gap. The controls inside keep the
// designed positions, which lie inside that border.
class FrameBox : public QGroupBox {
    Q_OBJECT
public:
    explicit FrameBox(QWidget* parent = nullptr) : QGroupBox(parent) {}
    explicit FrameBox(const QString& caption, QWidget* parent = nullptr) : QGroupBox(caption, parent) {}

    // The rectangle the border is drawn on, in the frame's own pixels.
    QRect borderRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect captionRect() const;
};
