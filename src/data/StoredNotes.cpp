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

namespace {
// A deflate state ready for its first byte: set up and given the dictionary.
bool prime(z_stream& z, const QByteArray& dictionary) {
    z = z_stream{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, kRawDeflate, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    if (!dictionary.isEmpty())
        deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(dictionary.constData()), uInt(dictionary.size()));
    return true;
}

// Deflates the note from the primed state z, and ends z.
QByteArray finish(z_stream& z, const QString& note) {
    const QByteArray in = note.toUtf8();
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
} // namespace

QByteArray StoredNotes::Pack(const QString& note, const QByteArray& dictionary) {
    if (note.isEmpty())
        return {};
    z_stream z;
    if (!prime(z, dictionary))
        return {};
    return finish(z, note);
}

StoredNotes::Packer::Packer(const QByteArray& dictionary) : m_dictionary(dictionary), m_primed(new z_stream_s) {
    m_ready = prime(*m_primed, m_dictionary);
}

StoredNotes::Packer::~Packer() {
    if (m_ready)
        deflateEnd(m_primed.get());
}

QByteArray StoredNotes::Packer::pack(const QString& note) {
    if (note.isEmpty())
        return {};
    // Copying the primed state costs a few memory copies; taking the dictionary in again hashes all of it.
    z_stream z;
    if (!m_ready || deflateCopy(&z, m_primed.get()) != Z_OK)
        return Pack(note, m_dictionary);
    return finish(z, note);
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
