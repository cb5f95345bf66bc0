// SPDX-License-Identifier: MIT
#include "data/BirthsBlob.h"

namespace {
void put(QByteArray& out, quint32 v) {
    do {
        const char byte = char(v & 0x7F);
        v >>= 7;
        out += v ? char(byte | 0x80) : byte;
    } while (v);
}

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

QByteArray BirthsBlob::Encode(const QList<Year>& years) {
    QByteArray out;
    out.reserve(years.size() * 6);
    int previous = kBaseYear;
    for (const Year& y : years) {
        put(out, quint32(y.year - previous));
        put(out, quint32(y.births));
        put(out, quint32(y.rank));
        previous = y.year;
    }
    return out;
}

QList<BirthsBlob::Year> BirthsBlob::Decode(const QByteArray& blob) {
    QList<Year> out;
    qsizetype at = 0;
    int year = kBaseYear;
    while (at < blob.size()) {
        quint32 step = 0, births = 0, rank = 0;
        if (!get(blob, at, &step) || !get(blob, at, &births) || !get(blob, at, &rank) || step == 0 || step > 10000)
            return {};
        year += int(step);
        out.append({year, int(births), int(rank)});
    }
    return out;
}
