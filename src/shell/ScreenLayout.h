// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// The three layouts of the main window: as designed for 800 x 600, enlarged for screens of at
// least 1024 x 768, rearranged for screens less than 600 pixels high.
enum class ScreenLayout { Designed, Large, Small };

// The layout for a screen of width x height pixels (the counts as the 16-bit values read).
ScreenLayout ChooseScreenLayout(short width, short height);
// Moves and sizes the controls of the main window, found by name below it, from their current
// twips; controls that are not there are passed over.
void ApplyLargeLayout(QWidget* window);
void ApplySmallLayout(QWidget* window);
