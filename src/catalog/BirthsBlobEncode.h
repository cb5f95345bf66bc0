// SPDX-License-Identifier: MIT
#pragma once

#include "data/BirthsBlob.h"

#include <QByteArray>
#include <QList>

namespace BirthsBlob {
// The blob of the years, for the catalogue. Years must rise and lie after kBaseYear; counts must not be
// negative.
QByteArray Encode(const QList<Year>& years);
} // namespace BirthsBlob
