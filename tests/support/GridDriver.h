// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

class FlexGrid;
class QComboBox;

// Drives a grid as the user does: a click on a cell, the editor's drop-down list and its items,
// typing into a cell; and reads its rows. A step that cannot be done fails the running test.
class GridDriver {
public:
    explicit GridDriver(FlexGrid* grid) : m_grid(grid) {}

    FlexGrid* grid() const { return m_grid; }

    // Clicks the middle of cell (row, col), scrolled into view first.
    void clickCell(int row, int col) const;
    // Clicks a cell whose edit offers a drop-down list; answers the items of the open list, or
    // {"<no open list>"} when no list opened.
    QStringList openList(int row, int col) const;
    // Clicks an item of the open list, which ends the edit.
    void choose(const QString& item) const;
    // Opens the list of cell (row, col) and chooses item; answers what the list offered.
    QStringList choose(int row, int col, const QString& item) const;

    // How a typed edit ends: as the program ends it, or by the user's Enter.
    enum class End { Finish, Enter };
    // Clicks a free-text cell, types text in place of what it held and ends the edit.
    void type(int row, int col, const QString& text, End end = End::Finish) const;

    // The drop-down editor of the running edit, or nullptr.
    QComboBox* combo() const;

    // The data rows, each row's cells firstCol..lastCol (-1: the last column) joined by "|".
    QStringList rows(int firstCol = 0, int lastCol = -1) const;
    QStringList column(int col) const { return rows(col, col); }

private:
    FlexGrid* m_grid;
};
