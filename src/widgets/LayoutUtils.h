// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class FlexGrid;
class QFontMetrics;
class QLabel;
class QWidget;

// The screen's size in pixels; on any error width and height keep what the caller passed in.
void GetScreenResolution(short& width, short& height);
// Moves a window so that its left and top edges sit at (screen size - inside size) / 2: the inside
// (client) size is used, so a framed window ends up slightly right of and below the exact centre.
// The window is then kept inside the screen's available area; one larger than that area keeps its
// top-left corner, and so its title bar, inside it.
void CenterForm(QWidget* form);
// Keeps a label's place in twips but draws its text on the line of the control beside it: the label
// takes the control's top and height with its text centred vertically, and a label left of the
// control ends its text a few pixels before it, reaching further left where its text needs that.
void AlignLabelWith(QLabel* label, const QWidget* control);
// Fits each data row of rows first..last (-1 for either: the whole grid) to its tallest word-wrapped
// cell plus one fifth of the height of "Wg" in the window's font. The current cell stays as it was,
// and the grid is redrawn once, when its redrawing was on before.
void FitRowHeights(FlexGrid* grid, QWidget* window, int first = -1, int last = -1);
// The larger of runningMax and the height, in twips, that the text of cell (row, col) needs when it
// is wrapped at words at the column's width in the cell's font, as plain text.
int MeasureCellHeight(int row, int col, FlexGrid* grid, int runningMax);
// The height in pixels of text wrapped at words at widthPx in the font of fm, as plain text; an empty
// text needs one line.
int WrappedTextHeight(const QFontMetrics& fm, const QString& text, int widthPx);
