// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

class QWidget;

// Positions stay in twips (1440 per logical inch) in the code and become pixels only here, so
// that the designed numbers can be compared as they are written.
namespace Twips {
int toPixels(int twips, const QWidget* w = nullptr);
int fromPixels(int pixels, const QWidget* w = nullptr);

// Places a widget at left, top, width, height in twips inside its parent and remembers the twips.
void place(QWidget* w, int left, int top, int width, int height);
void place(QWidget* w, const QRect& twips);
QRect geometry(const QWidget* w);

void setLeft(QWidget* w, int left);
void setTop(QWidget* w, int top);
void setWidth(QWidget* w, int width);
void setHeight(QWidget* w, int height);
} // namespace Twips
