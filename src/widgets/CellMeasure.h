// SPDX-License-Identifier: MIT
#pragma once

class FlexGrid;
class QLabel;
class QWidget;

// The hidden word-wrapping label that a window's grid fills measure their cells with
// (FitRowHeights), one for each window that fills grids, so that no window borrows another's.
class CellMeasure {
public:
    // The label is a hidden child of parent, which owns it.
    explicit CellMeasure(QWidget* parent);

    QLabel* label() const { return m_label; }
    // FitRowHeights of rows first..last (-1 for either: the whole grid), in the font of window.
    void fitRows(FlexGrid* grid, QWidget* window, int first = -1, int last = -1) const;

private:
    QLabel* m_label;
};
