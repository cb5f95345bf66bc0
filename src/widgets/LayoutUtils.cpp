// SPDX-License-Identifier: MIT
#include "widgets/LayoutUtils.h"

#include "widgets/FlexGrid.h"
#include "widgets/Twips.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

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
    // Placing the frame at the centred position of the inside area, as the window is known to sit.
    form->move(s.x() + (s.width() - form->width()) / 2, s.y() + (s.height() - form->height()) / 2);
}

int MeasureCellHeight(int row, int col, FlexGrid* grid, QLabel* label, int runningMax) {
    const QTableWidgetItem* it = grid->item(row - 1, col);
    label->setFont(it && it->data(Qt::FontRole).isValid() ? it->font() : grid->font());
    label->setWordWrap(true);
    const int widthPx = Twips::toPixels(grid->colWidth(col), grid);
    label->setText(grid->textMatrix(row, col));
    const int heightPx = widthPx > 0 ? label->heightForWidth(widthPx) : label->sizeHint().height();
    const int h = Twips::fromPixels(qMax(0, heightPx), grid);
    return h > runningMax ? h : runningMax;
}

void FitRowHeights(FlexGrid* grid, QLabel* label, QWidget* window, int first, int last) {
    grid->setRedraw(false);
    const int keepRow = grid->currentRow();
    const int keepCol = grid->currentColumn();
    const int a = first == -1 ? 0 : first;
    const int z = last == -1 ? grid->rows() - 1 : last;
    const QFontMetrics fm(window->font());
    const int margin = qRound(Twips::fromPixels(fm.boundingRect(QStringLiteral("Wg")).height(), window) / 5.0);
    for (int r = qMax(1, a); r <= z; ++r) {
        int running = 0;
        for (int c = 0; c < grid->cols(); ++c)
            running = MeasureCellHeight(r, c, grid, label, running);
        grid->setRowHeight(r, margin + running);
    }
    if (keepRow >= 0 || keepCol >= 0)
        grid->setCurrentCell(keepRow, keepCol);
    grid->setRedraw(true);
}
