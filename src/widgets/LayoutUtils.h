// SPDX-License-Identifier: MIT
#pragma once

class FlexGrid;
class QLabel;
class QWidget;

// The screen's size in pixels; on any error width and height keep what the caller passed in.
void GetScreenResolution(short& width, short& height);
// Moves a window so that its inside (client) area is centred on the screen.
void CenterForm(QWidget* form);
// Fits each data row of rows first..last (-1 for the whole grid) to its tallest word-wrapped cell
// plus one fifth of the height of "Wg" in the window's font.
void FitRowHeights(FlexGrid* grid, QLabel* label, QWidget* window, int first = -1, int last = -1);
// The larger of runningMax and the height, in twips, that the cell's text needs at its column's width.
int MeasureCellHeight(int row, int col, FlexGrid* grid, QLabel* label, int runningMax);
