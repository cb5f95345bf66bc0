// SPDX-License-Identifier: MIT
#include "data/BirthsBlob.h"

namespace {
// Reads a births blob back into years. Decode calls get three times an entry; each call moves at
// past one number, seven bits a byte with the lowest first, so AC 02 gives 44 + 2 * 128 = 300.
bool get(const QByteArray& in, qsizetype& at, quint32* v) {
    quint32 value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        if (at >= in.size())
            return false;
        const auto byte = quint8(in.at(at++));
        value |= quint32(byte & 0x7F) << shift;
        if (!(byte & 0x80)) {
            *v = value;
            return true;
        }
    }
    return false;
}
} // namespace

QList<BirthsBlob::Year> BirthsBlob::Decode(const QByteArray& blob) {
    QList<Year> out;
    qsizetype at = 0;
    int year = kBaseYear;
    while (at < blob.size()) {
        quint32 step = 0, births = 0, rank = 0;
        // One bad entry discards the years already read.
        if (!get(blob, at, &step) || !get(blob, at, &births) || !get(blob, at, &rank) || step == 0 || step > 10000)
            return {};
        year += int(step);
        out.append({year, int(births), int(rank)});
    }
    return out;
}
