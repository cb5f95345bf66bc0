// SPDX-License-Identifier: MIT
#include "widgets/LayoutUtils.h"

#include "widgets/FlexGrid.h"
#include "widgets/Twips.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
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

namespace {
// Pixels beside the text on either side of a cell: the delegate draws inside the focus frame's margin.
int cellTextMargin(const FlexGrid* grid) {
    return grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
}

// The font that the delegate draws the cell in: the cell's own where it has one, else the grid's.
QFont cellFont(const FlexGrid* grid, int row, int col) {
    const QTableWidgetItem* it = row >= 1 ? grid->item(row - 1, col) : nullptr;
    const QVariant f = it ? it->data(Qt::FontRole) : QVariant();
    return f.isValid() ? f.value<QFont>().resolve(grid->font()) : grid->font();
}

// Printable ASCII, which the font draws itself: such a text fits on one line of the font's own height
// when its advance does, and needs no layout to know it.
bool isPlainAscii(const QString& text) {
    for (const QChar ch : text)
        if (ch.unicode() < 0x20 || ch.unicode() > 0x7e)
            return false;
    return true;
}

// What one page's measuring needs of a font, worked out once.
struct FontMeasure {
    QFontMetrics fm;
    QFontMetricsF fmf;
    bool asciiInFont = true;
    int oneLine = 0;
    qreal widestChar = 0;
    explicit FontMeasure(const QFont& font, QPaintDevice* device) : fm(font, device), fmf(font, device) {
        for (ushort c = 0x20; c <= 0x7e && asciiInFont; ++c)
            asciiInFont = fm.inFont(QChar(c));
        oneLine = WrappedTextHeight(fm, QStringLiteral("Wg"), 100000);
        widestChar = fmf.maxWidth();
        fontKey = font.key() + QLatin1Char('@') + QString::number(device ? device->logicalDpiY() : 0);
    }
    int height(const QString& text, int widthPx) const {
        if (asciiInFont && isPlainAscii(text)) {
            // A text that fits even if every character were the font's widest needs no shaping: most
            // cells (numbers, sexes, short names) are such.
            if (qreal(text.size()) * widestChar + 1 < widthPx)
                return oneLine;
            // Short of the width by a pixel: the layout compares unrounded advances.
            if (fmf.horizontalAdvance(text) + 1 < widthPx)
                return oneLine;
        }
        return cachedHeight(text, widthPx);
    }

private:
    // The wrapped heights already measured, by font, width and text: a page shown again, or a meaning that
    // comes back on another page, costs no second layout. Dropped whole when it grows large.
    int cachedHeight(const QString& text, int widthPx) const {
        static QHash<QString, int> heights;
        const QString key = fontKey + QLatin1Char('\n') + QString::number(widthPx) + QLatin1Char('\n') + text;
        if (const auto found = heights.constFind(key); found != heights.constEnd())
            return *found;
        if (heights.size() > 20000)
            heights.clear();
        const int h = WrappedTextHeight(fm, text, widthPx);
        heights.insert(key, h);
        return h;
    }
    QString fontKey;
};

int cellWidthPx(const FlexGrid* grid, int col, int margin) {
    return qMax(1, Twips::toPixels(grid->colWidth(col), grid) - 2 * margin);
}
} // namespace

int WrappedTextHeight(const QFontMetrics& fm, const QString& text, int widthPx) {
    // The same layout as a word-wrapping plain-text label of that width: a text taller than the
    // rectangle's 2000 pixels still gets its whole height.
    return fm
        .boundingRect(QRect(0, 0, qMax(0, widthPx), 2000), Qt::AlignLeft | Qt::TextWordWrap | Qt::TextExpandTabs,
                      text.isEmpty() ? QStringLiteral(" ") : text)
        .height();
}

int MeasureCellHeight(int row, int col, FlexGrid* grid, int runningMax) {
    // The cell draws its text inside a margin on either side; the measure wraps at the same width,
    // so that no line the cell needs is left out of the row. Cell texts are typed or stored: they
    // are measured as text, so "<br>" or "<img>" size nothing.
    const QFont font = cellFont(grid, row, col);
    const int px = WrappedTextHeight(QFontMetrics(font, grid), grid->textMatrix(row, col),
                                     cellWidthPx(grid, col, cellTextMargin(grid)));
    const int h = Twips::fromPixels(px, grid);
    return h > runningMax ? h : runningMax;
}

void FitRowHeights(FlexGrid* grid, QWidget* window, int first, int last) {
    const bool redraw = grid->updatesEnabled();
    grid->setRedraw(false);
    const int a = first == -1 ? 0 : first;
    const int z = last == -1 ? grid->rows() - 1 : last;
    // The window's text height of "Wg" is the height of one line of its font.
    const double lineTwips = QFontMetricsF(window->font()).height() * 1440.0 / window->logicalDpiY();
    const int margin = cellTextMargin(grid);
    QVector<int> widths(grid->cols());
    for (int c = 0; c < grid->cols(); ++c)
        widths[c] = cellWidthPx(grid, c, margin);
    const FontMeasure gridFont(grid->font(), grid);
    for (int r = qMax(1, a); r <= z && r < grid->rows(); ++r) {
        int running = 0;
        for (int c = 0; c < grid->cols(); ++c) {
            const QTableWidgetItem* it = grid->item(r - 1, c);
            const QString text = it ? it->text() : QString();
            int px = 0;
            if (it && it->data(Qt::FontRole).isValid())
                px = FontMeasure(cellFont(grid, r, c), grid).height(text, widths[c]);
            else
                px = gridFont.height(text, widths[c]);
            running = qMax(running, Twips::fromPixels(px, grid));
        }
        grid->setRowHeight(r, qRound(lineTwips / 5.0 + running));
    }
    grid->setRedraw(redraw);
}
