// SPDX-License-Identifier: MIT
#pragma once

#include <QSize>

class QAbstractScrollArea;

// The three layouts of the windows: as designed for 800 x 600, enlarged for screens of at least
// 1024 x 768, rearranged for screens less than 600 pixels high.
enum class ScreenLayout { Designed, Large, Small };

// The layout for a screen of width x height pixels (the counts as the 16-bit values read).
ScreenLayout ChooseScreenLayout(short width, short height);

// The size in twips of the main window's HTML panes in a layout; the frames of the Search and
// Worksheet tabs take their sizes from it.
QSize LayoutPaneSize(ScreenLayout layout);

// The grids' further setting of the small layout: both scroll bars, shown when needed.
void SetScrollBarsBoth(QAbstractScrollArea* grid);
