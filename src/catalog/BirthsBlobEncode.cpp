// SPDX-License-Identifier: MIT
#include "catalog/BirthsBlobEncode.h"

namespace {
// Writes seven bits per byte, lowest first, the high bit marking that more follow: 300 becomes AC
// 02, and 0 still takes one byte.
void put(QByteArray& out, quint32 v) {
    do {
        const char byte = char(v & 0x7F);
        v >>= 7;
        out += v ? char(byte | 0x80) : byte;
    } while (v);
}
} // namespace

QByteArray BirthsBlob::Encode(const QList<Year>& years) {
    QByteArray out;
    out.reserve(years.size() * 6);
    int previous = kBaseYear;
    for (const Year& y : years) {
        // Only the gap is stored; a falling year would wrap to a five-byte number.
        put(out, quint32(y.year - previous));
        put(out, quint32(y.births));
        put(out, quint32(y.rank));
        previous = y.year;
    }
    return out;
}
