// SPDX-License-Identifier: MIT
#pragma once
// Where floor_x puts its controls, in its windows' coordinates; bench/ui clicks them there.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace FloorX {
inline constexpr QSize kSplashSize{619, 392};
inline constexpr QRect kSplashOk{480, 360, 65, 25};
inline constexpr QPoint kGridAt{8, 48};
inline constexpr QRect kPrevious{8, 8, 40, 28};
inline constexpr QRect kNext{56, 8, 40, 28};
inline constexpr QRect kPrintPreview{112, 8, 120, 28};
} // namespace FloorX
