// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

// Tahoma 8.25 point, the font the windows are laid out for. Where Tahoma is missing, a font of about
// its widths takes its place, so that captions fit the designed sizes.
QFont ProgramFont(bool bold = false);
