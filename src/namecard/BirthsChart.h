// SPDX-License-Identifier: MIT
#pragma once

#include "namecard/BirthsSeries.h"

#include <QColor>
#include <QWidget>

// The births of a name year by year, drawn by hand: a year axis, a births axis in round steps scaled to
// the card's sex, its line and its peak, and, when the name is given to both sexes, the other sex's line
// dashed and cut at the top of the axis, with a legend for both. The mouse and the arrow keys move a
// marker along the years (Left, Right, Page Up, Page Down by ten years, Home, End); the readout tells
// the marked year's births and rank of each sex drawn.
class BirthsChart : public QWidget {
    Q_OBJECT
public:
    explicit BirthsChart(QWidget* parent = nullptr);

    // boy: the line's colour follows the card's sex.
    void setSeries(const BirthsSeries& own, const BirthsSeries& other, bool boy);
    const BirthsSeries& series() const { return m_own; }

    int currentYear() const { return m_year; }
    void setCurrentYear(int year);
    // "1963: no boys; 512 girls, rank 301": the card's sex first, the other sex when its line is drawn.
    QString readout() const;
    // What the legend below the years names, the card's sex first; empty when only one line is drawn.
    QStringList legend() const;
    // The label at the peak: "peak 73 babies in 2004".
    QString peakLabel() const { return m_own.peakText(); }

    // The births axis: its top and its step; the card's own sex decides.
    int axisTop() const { return m_top; }
    int axisStep() const { return m_step; }
    // Where a year lies across the widget, and the year nearest to an x position.
    int xOf(int year) const;
    int yearAt(int x) const;
    // Where a number of births lies down the widget.
    int yOf(int births) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void currentYearChanged(int year, const QString& readout);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QRect plotArea() const;
    bool showsOther() const { return !m_other.isEmpty(); }

    BirthsSeries m_own;
    BirthsSeries m_other;
    QColor m_colour;
    bool m_boy = true;
    int m_year = 0;
    int m_top = 1;
    int m_step = 1;
};
