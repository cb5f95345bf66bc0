// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QRect>

class QWidget;

// How the controls of a window take the free space of a screen larger than its largest layout: each
// control grows or moves by the extra width and height, measured from where the layout put it, so
// that applying it again with other extras never adds up.
class LayoutGrowth {
public:
    enum Edge {
        Wider = 1,       // the width grows by the extra width
        Taller = 2,      // the height grows by the extra height
        Right = 4,       // moves right by the extra width
        Down = 8,        // moves down by the extra height
        HalfTaller = 16, // the height grows by half the extra height
        HalfDown = 32,   // moves down by half the extra height
    };

    void add(QWidget* control, int edges);
    bool isEmpty() const { return m_controls.isEmpty(); }

    // Forgets where the controls were: a new screen layout has placed them.
    void reset();
    // Grows and moves every control by the extras, in twips, from where it was at the first call after a
    // reset; extras of 0 put everything back there.
    void apply(int extraWidth, int extraHeight);

private:
    struct Control {
        QWidget* widget;
        int edges;
    };
    QList<Control> m_controls;
    QList<QRect> m_base;
};
