// SPDX-License-Identifier: MIT
#include "widgets/FrameBox.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegion>
#include <QStyle>
#include <qdrawutil.h>

namespace {
// The caption starts a little way in from the border's left end, with a blank on either side.
constexpr int kCaptionIndent = 6;
constexpr int kCaptionPadding = 2;
} // namespace

QRect FrameBox::captionRect() const {
    if (title().isEmpty())
        return {};
    const QFontMetrics fm(font());
    const int w = fm.horizontalAdvance(QString(title()).remove(QLatin1Char('&'))) + 2 * kCaptionPadding;
    return {kCaptionIndent, 0, qMin(w, qMax(0, width() - 2 * kCaptionIndent)), fm.height()};
}

QRect FrameBox::borderRect() const {
    const QRect caption = captionRect();
    const int top = caption.isNull() ? 0 : caption.center().y();
    return rect().adjusted(0, top, 0, 0);
}

void FrameBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRegion area(rect());
    // A frame inside a frame never draws across the outer border, where a layout makes it overhang.
    if (const auto* outer = qobject_cast<const FrameBox*>(parentWidget()))
        area &= QRegion(outer->borderRect().adjusted(2, 2, -2, -2).translated(-pos()));
    const QRect caption = captionRect();
    // The caption's gap: the border is not drawn behind it, whatever lies under the frame shows.
    if (!caption.isNull())
        area -= QRegion(caption);
    p.setClipRegion(area);
    // Etched: a dark line with a light one beside it, two pixels in all.
    qDrawShadeRect(&p, borderRect(), palette(), true, 1, 0);
    if (caption.isNull())
        return;
    p.setClipRegion(QRegion(rect()));
    style()->drawItemText(&p, caption, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), title(),
                          QPalette::WindowText);
}
