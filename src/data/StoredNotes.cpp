// SPDX-License-Identifier: MIT
#include "data/StoredNotes.h"

#include <zlib.h>

#include <algorithm>

namespace {
constexpr qsizetype kDictionaryBytes = 32 * 1024;
constexpr int kRawDeflate = -15; // no zlib header: the dictionary and the store's own checks stand for it
} // namespace

QByteArray StoredNotes::Dictionary(const QList<QString>& notes) {
    QList<QByteArray> given;
    qsizetype total = 0;
    for (const QString& n : notes)
        if (!n.isEmpty()) {
            given.append(n.toUtf8());
            total += given.constLast().size() + 1;
        }
    if (given.isEmpty())
        return {};
    // Enough notes to fill the dictionary, taken at even steps through the list.
    const qsizetype wanted = kDictionaryBytes / std::max<qsizetype>(1, total / given.size()) + 1;
    const qsizetype step = std::max<qsizetype>(1, given.size() / wanted);
    QByteArray out;
    for (qsizetype i = 0; i < given.size() && out.size() < kDictionaryBytes; i += step)
        out += given.at(i) + ' ';
    return out.right(kDictionaryBytes);
}

QByteArray StoredNotes::Pack(const QString& note, const QByteArray& dictionary) {
    if (note.isEmpty())
        return {};
    const QByteArray in = note.toUtf8();
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, kRawDeflate, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    if (!dictionary.isEmpty())
        deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(dictionary.constData()), uInt(dictionary.size()));
    QByteArray out(qsizetype(deflateBound(&z, uLong(in.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    z.avail_in = uInt(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int rc = deflate(&z, Z_FINISH);
    out.truncate(qsizetype(z.total_out));
    deflateEnd(&z);
    return rc == Z_STREAM_END ? out : QByteArray();
}

QString StoredNotes::Unpack(const QVariant& stored, const QByteArray& dictionary) {
    if (stored.typeId() != QMetaType::QByteArray)
        return stored.toString();
    const QByteArray in = stored.toByteArray();
    if (in.isEmpty())
        return {};
    z_stream z{};
    if (inflateInit2(&z, kRawDeflate) != Z_OK)
        return {};
    if (!dictionary.isEmpty())
        inflateSetDictionary(&z, reinterpret_cast<const Bytef*>(dictionary.constData()), uInt(dictionary.size()));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    z.avail_in = uInt(in.size());
    QByteArray out;
    char buffer[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
        if (rc == Z_BUF_ERROR && z.avail_in == 0)
            break;
    }
    inflateEnd(&z);
    return rc == Z_STREAM_END ? QString::fromUtf8(out) : QString();
}
