// SPDX-License-Identifier: MIT
#include "namecard/BirthsChart.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {
// Draws one name's yearly births as a line chart and lets the mouse or the keys move a marker over
// the years. setSeries() stores both series and fixes the births axis, from which plotArea(),
// xOf() and yOf() turn years and births into pixels. Painting and mouse hits both go through
// plotArea(), so a change to its margins moves the drawing and the hit test together. Mouse and
// key input ends in setCurrentYear(), which clamps the year, asks for a repaint and emits the
// readout.
const QColor kBoy(31, 95, 168);
const QColor kGirl(184, 51, 106);
constexpr int kGap = 6;

QString number(int n) {
    // Fixed to US English, so the thousands commas do not change with the system's locale: 16029
    // becomes 16,029.
    static const QLocale en(QLocale::English, QLocale::UnitedStates);
    return en.toString(n);
}
} // namespace

BirthsChart::BirthsChart(QWidget* parent) : QWidget(parent), m_colour(kBoy) {
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events would arrive only while a button is held, and the marker would
    // not follow a hovering mouse.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(QStringLiteral("Babies given the name each year"));
}

void BirthsChart::setSeries(const BirthsSeries& own, const BirthsSeries& other, bool boy) {
    m_own = own;
    m_other = other;
    m_boy = boy;
    m_colour = boy ? kBoy : kGirl;
    // The other sex may be given the name a hundred times as often: scaled to both, this sex's line
    // would lie flat at 0 on its own card.
    const int highest = own.peak().births;
    m_step = BirthsSeries::AxisStep(highest);
    m_top = BirthsSeries::AxisTop(highest);
    setAccessibleDescription(own.summary());
    // A year of -1 differs from the clamped last year, so setCurrentYear() cannot return early:
    // the signal goes out for the new name even when its last year equals the old one's. The call
    // must follow the fields above, since readout() reads them.
    m_year = -1;
    setCurrentYear(own.lastYear());
    update();
}

void BirthsChart::setCurrentYear(int year) {
    // std::clamp needs its low bound at or below its high one. A default series runs from 0 to -1,
    // so the upper bound is raised to the first year and the result is 0.
    year = std::clamp(year, m_own.firstYear(), std::max(m_own.firstYear(), m_own.lastYear()));
    if (year == m_year)
        return;
    m_year = year;
    update();
    emit currentYearChanged(m_year, readout());
}

QString BirthsChart::readout() const {
    QString text = QStringLiteral("%1: %2").arg(m_year).arg(m_own.figure(m_year, m_boy));
    if (showsOther())
        text += QStringLiteral("; ") + m_other.figure(m_year, !m_boy);
    return text;
}

QStringList BirthsChart::legend() const {
    if (!showsOther())
        return {};
    QString other = m_boy ? QStringLiteral("Girls") : QStringLiteral("Boys");
    // With an own peak of 73 the axis tops at 80, so girls peaking at 9,000 are named "Girls (cut
    // at 80)".
    if (m_other.peak().births > m_top)
        other += QStringLiteral(" (cut at %1)").arg(number(m_top));
    return {m_boy ? QStringLiteral("Boys") : QStringLiteral("Girls"), other};
}

QSize BirthsChart::sizeHint() const {
    return {440, 220};
}

QSize BirthsChart::minimumSizeHint() const {
    return {260, 140};
}

QRect BirthsChart::plotArea() const {
    const QFontMetrics fm(font());
    // No births label has more digits than the axis top, so its width sets the left margin.
    const int left = fm.horizontalAdvance(number(m_top)) + 2 * kGap;
    const int legendRow = showsOther() ? fm.height() + kGap : 0;
    // The two points are the top left and bottom right corners, not a position and a size. The
    // bottom margin holds the year labels and the legend row, if there is one.
    return QRect(QPoint(left, fm.height() + kGap),
                 QPoint(width() - 2 * kGap, height() - fm.height() - 2 * kGap - legendRow));
}

int BirthsChart::xOf(int year) const {
    const QRect r = plotArea();
    // At least 1, so a series of one year does not divide by zero. For 1880 to 2024 on a plot 432
    // pixels wide, a year takes 3 pixels and 1890 lies 30 pixels right of the left edge.
    const int span = std::max(1, m_own.lastYear() - m_own.firstYear());
    return r.left() + int(std::lround(double(year - m_own.firstYear()) * r.width() / span));
}

int BirthsChart::yearAt(int x) const {
    const QRect r = plotArea();
    const int span = std::max(1, m_own.lastYear() - m_own.firstYear());
    // The inverse of xOf(): on that same plot, 31 pixels from the left edge is 10.33 years, which
    // rounds to 1890. Positions in the margins are clamped to the first or last year.
    const int year = m_own.firstYear() + int(std::lround(double(x - r.left()) * span / std::max(1, r.width())));
    return std::clamp(year, m_own.firstYear(), std::max(m_own.firstYear(), m_own.lastYear()));
}

int BirthsChart::yOf(int births) const {
    const QRect r = plotArea();
    // Births above m_top give a position above the plot, so a caller must clip or test for them,
    // as paintEvent() does for the other series.
    return r.bottom() - int(std::lround(double(births) * r.height() / std::max(1, m_top)));
}

void BirthsChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette().base());
    const QRect r = plotArea();
    const QFontMetrics fm(font());
    if (m_own.lastYear() < m_own.firstYear() || r.width() < 10 || r.height() < 10)
        return;

    // The births axis: gridlines at round steps.
    const QColor text = palette().color(QPalette::Text);
    QColor grid = text;
    grid.setAlpha(40);
    // The step is at least 1, so the loop ends; the top is a multiple of it, so the last gridline
    // falls on the top.
    for (int v = 0; v <= m_top; v += m_step) {
        const int y = yOf(v);
        p.setPen(grid);
        p.drawLine(r.left(), y, r.right(), y);
        p.setPen(text);
        const QString label = number(v);
        p.drawText(QRect(0, y - fm.height() / 2, r.left() - kGap, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                   label);
    }
    // The year axis: every twenty years, or forty on a narrow chart.
    const int every = r.width() < 320 ? 40 : 20;
    p.setPen(text);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    // Rounds the first year up to a multiple of the spacing: in steps of 20, 1881 gives 1900,
    // while 1880 stays 1880.
    for (int year = (m_own.firstYear() + every - 1) / every * every; year <= m_own.lastYear(); year += every) {
        const int x = xOf(year);
        p.drawLine(x, r.bottom(), x, r.bottom() + 3);
        const int w = fm.horizontalAdvance(QStringLiteral("0000"));
        p.drawText(QRect(x - w, r.bottom() + 3, 2 * w, fm.height() + kGap), Qt::AlignHCenter | Qt::AlignTop,
                   QString::number(year));
    }

    auto line = [&](const BirthsSeries& s) {
        QPainterPath path;
        // A year without births still gets a point, so the line drops to 0 there instead of
        // bridging the gap.
        for (int year = s.firstYear(); year <= s.lastYear(); ++year) {
            const QPointF pt(xOf(year), yOf(s.births(year)));
            if (year == s.firstYear())
                path.moveTo(pt);
            else
                path.lineTo(pt);
        }
        return path;
    };
    const QColor otherColour = m_boy ? kGirl : kBoy;
    const QPen otherPen(otherColour, 1.5, Qt::DashLine);
    if (showsOther()) {
        // Dashed, so that the two lines differ without their colours; cut at the top of the axis.
        p.save();
        // Two pixels of slack keep the pen's width whole at the edges; restore() lifts the clip
        // before the own line and the labels are drawn.
        p.setClipRect(r.adjusted(-2, -2, 2, 2));
        p.setPen(otherPen);
        p.drawPath(line(m_other));
        p.restore();
    }
    if (!m_own.isEmpty()) {
        p.setPen(QPen(m_colour, 2.25));
        p.drawPath(line(m_own));
        // The peak: a dot and its year and births above it.
        const BirthsBlob::Year peak = m_own.peak();
        const QPoint pt(xOf(peak.year), yOf(peak.births));
        // Set only after the curve is drawn: drawPath() fills with the current brush, which would
        // colour in the area along the line.
        p.setBrush(m_colour);
        p.setPen(Qt::NoPen);
        p.drawEllipse(pt, 4, 4);
        p.setPen(text);
        const QString label = peakLabel();
        const int w = fm.horizontalAdvance(label);
        // Centred on the peak but kept inside the plot; a label wider than the plot starts at its
        // left edge.
        const int x = std::clamp(pt.x() - w / 2, r.left(), std::max(r.left(), r.right() - w));
        // The baseline stays at least one ascent down, so a peak near the top does not push the
        // text off the widget.
        p.drawText(QPoint(x, std::max(fm.ascent(), pt.y() - kGap)), label);
    }

    // The marked year: a line across and the point on the curve.
    QColor mark = text;
    mark.setAlpha(hasFocus() ? 160 : 90);
    const int x = xOf(m_year);
    p.setPen(QPen(mark, 1, hasFocus() ? Qt::SolidLine : Qt::DashLine));
    p.drawLine(x, r.top(), x, r.bottom());
    p.setBrush(palette().base());
    // Above m_top the other line is cut, so a marker there would sit on no line.
    if (showsOther() && m_other.births(m_year) <= m_top) {
        p.setPen(QPen(otherColour, 1.5));
        p.drawEllipse(QPoint(x, yOf(m_other.births(m_year))), 3, 3);
    }
    p.setPen(QPen(m_colour, 2));
    p.drawEllipse(QPoint(x, yOf(m_own.births(m_year))), 3, 3);

    // The legend, in a row below the years: a stretch of each line and what it counts.
    if (const QStringList names = legend(); !names.isEmpty()) {
        const int swatch = 3 * fm.horizontalAdvance(QLatin1Char('0'));
        const int y = height() - kGap - fm.height() / 2;
        int lx = r.left();
        // In the order of legend(): the card's sex first, then the other.
        const QPen pens[] = {QPen(m_colour, 2.25), otherPen};
        for (int i = 0; i < names.size(); ++i) {
            p.setPen(pens[i]);
            p.drawLine(lx, y, lx + swatch, y);
            lx += swatch + kGap;
            p.setPen(text);
            p.drawText(QRect(lx, y - fm.height() / 2, r.right() - lx, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       fm.elidedText(names.at(i), Qt::ElideRight, std::max(0, r.right() - lx)));
            // Moves on by the unshortened name, so a following entry may start beyond the right
            // edge; its text width is then held at 0.
            lx += fm.horizontalAdvance(names.at(i)) + 3 * kGap;
        }
    }
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void BirthsChart::mouseMoveEvent(QMouseEvent* event) {
    setCurrentYear(yearAt(event->position().toPoint().x()));
}

void BirthsChart::mousePressEvent(QMouseEvent* event) {
    // Takes the focus, so the keys carry on from the clicked year.
    setFocus(Qt::MouseFocusReason);
    setCurrentYear(yearAt(event->position().toPoint().x()));
}

void BirthsChart::keyPressEvent(QKeyEvent* event) {
    // Alt+Left and Alt+Right belong to the card's Back and Forward, even where one has nowhere to go.
    if (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Steps past either end are clamped by setCurrentYear(), which does nothing when the year
    // stays the same.
    switch (event->key()) {
    case Qt::Key_Left:
        setCurrentYear(m_year - 1);
        break;
    case Qt::Key_Right:
        setCurrentYear(m_year + 1);
        break;
    case Qt::Key_PageUp:
        setCurrentYear(m_year - 10);
        break;
    case Qt::Key_PageDown:
        setCurrentYear(m_year + 10);
        break;
    case Qt::Key_Home:
        setCurrentYear(m_own.firstYear());
        break;
    case Qt::Key_End:
        setCurrentYear(m_own.lastYear());
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void BirthsChart::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // paintEvent() draws the marker stronger and adds a frame while the chart has the focus.
    update();
}

void BirthsChart::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}
