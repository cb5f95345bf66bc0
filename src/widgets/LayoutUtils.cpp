// SPDX-License-Identifier: MIT
#include "widgets/LayoutUtils.h"

#include "widgets/FlexGrid.h"
#include "widgets/Twips.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>

void GetScreenResolution(short& width, short& height) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize size = screen->size();
    if (size.isEmpty())
        return;
    height = static_cast<short>(size.height());
    width = static_cast<short>(size.width());
}

void CenterForm(QWidget* form) {
    const QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect s = screen->geometry();
    // move() places the outer frame, width() and height() are the inside: the frame lands there.
    QPoint at(s.x() + (s.width() - form->width()) / 2, s.y() + (s.height() - form->height()) / 2);
    // The window stays inside the available area, its title bar first: a window above the screen can
    // be neither moved nor closed. Before the first show the frame is not known; the inside size is used.
    const QRect a = screen->availableGeometry();
    const QSize outer = form->frameGeometry().size().expandedTo(form->size());
    at.setX(qMax(a.left(), qMin(at.x(), a.x() + a.width() - outer.width())));
    at.setY(qMax(a.top(), qMin(at.y(), a.y() + a.height() - outer.height())));
    form->move(at);
}

void AlignLabelWith(QLabel* label, const QWidget* control) {
    if (!label || !control || label->parentWidget() != control->parentWidget())
        return;
    const QRect designed = Twips::geometry(label);
    int left = Twips::toPixels(designed.left(), label);
    int right = left + Twips::toPixels(designed.width(), label);
    const int gap = 4;
    if (left < control->x() && right > control->x() - gap) {
        // The text is drawn as its own, whatever the label's width; it ends the gap before the control.
        const int text = label->fontMetrics().horizontalAdvance(label->text()) + 2 * label->margin();
        right = control->x() - gap;
        left = qMax(0, qMin(left, right - text));
    }
    label->setAlignment((label->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    label->setGeometry(left, control->y(), qMax(1, right - left), control->height());
}

int MeasureCellHeight(int row, int col, FlexGrid* grid, QLabel* label, int runningMax) {
    const QTableWidgetItem* it = row >= 1 ? grid->item(row - 1, col) : nullptr;
    label->setFont(it && it->data(Qt::FontRole).isValid() ? it->font() : grid->font());
    label->setWordWrap(true);
    // Cell texts are typed or stored: measured as markup, "<br>" or "<img>" would size the row, or worse.
    label->setTextFormat(Qt::PlainText);
    // The cell draws its text inside a margin on either side; the label wraps at the same width,
    // so that no line the cell needs is left out of the row.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const int widthPx = qMax(1, Twips::toPixels(grid->colWidth(col), grid) - 2 * margin);
    const QString text = grid->textMatrix(row, col);
    // An empty cell still needs one line, as an empty caption does.
    label->setText(text.isEmpty() ? QStringLiteral(" ") : text);
    label->resize(widthPx, label->heightForWidth(widthPx));
    const int h = Twips::fromPixels(label->height(), grid);
    return h > runningMax ? h : runningMax;
}

void FitRowHeights(FlexGrid* grid, QLabel* label, QWidget* window, int first, int last) {
    grid->setRedraw(false);
    const int a = first == -1 ? 0 : first;
    const int z = last == -1 ? grid->rows() - 1 : last;
    // The window's text height of "Wg" is the height of one line of its font.
    const double lineTwips = QFontMetricsF(window->font()).height() * 1440.0 / window->logicalDpiY();
    for (int r = qMax(1, a); r <= z && r < grid->rows(); ++r) {
        int running = 0;
        for (int c = 0; c < grid->cols(); ++c)
            running = MeasureCellHeight(r, c, grid, label, running);
        grid->setRowHeight(r, qRound(lineTwips / 5.0 + running));
    }
    grid->setRedraw(true);
}
