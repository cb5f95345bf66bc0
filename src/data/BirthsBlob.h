// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>

// The births of one name and sex, year by year, in a compact form: for each year in rising order three
// unsigned LEB128 numbers, the years since the previous entry (since 1879 for the first), the births
// and the rank. About six bytes a year, against some forty for a table row.
namespace BirthsBlob {
struct Year {
    int year = 0;
    int births = 0;
    int rank = 0;
    bool operator==(const Year&) const = default;
};
inline constexpr int kBaseYear = 1879;

// The years of a blob; empty for a blob that is cut short or malformed. The catalogue writes them
// (catalog/BirthsBlobEncode.h).
QList<Year> Decode(const QByteArray& blob);
} // namespace BirthsBlob
