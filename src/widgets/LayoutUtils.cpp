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
    form->move(s.x() + (s.width() - form->width()) / 2, s.y() + (s.height() - form->height()) / 2);
}

int MeasureCellHeight(int row, int col, FlexGrid* grid, QLabel* label, int runningMax) {
    const QTableWidgetItem* it = row >= 1 ? grid->item(row - 1, col) : nullptr;
    label->setFont(it && it->data(Qt::FontRole).isValid() ? it->font() : grid->font());
    label->setWordWrap(true);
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
