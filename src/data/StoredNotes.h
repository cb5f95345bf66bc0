// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

struct z_stream_s;

// The card's notes as the store keeps them: each note deflated on its own against one preset dictionary
// that the catalogue stores beside them (tblnotesdictionary), so a short note still shrinks to about a
// third. A note stored as text is read as it is.
namespace StoredNotes {
// At most the 32 KB deflate can look back: notes spread evenly over the whole list, so that the words and
// phrases most notes share are in it. The same notes always give the same dictionary.
QByteArray Dictionary(const QList<QString>& notes);
// The note deflated (raw, no header) against the dictionary; empty for an empty note.
QByteArray Pack(const QString& note, const QByteArray& dictionary);
// Packs many notes against one dictionary, each exactly as Pack would: the dictionary is taken into a
// deflate state once, and each note starts from a copy of that state. One Packer per thread.
class Packer {
public:
    explicit Packer(const QByteArray& dictionary);
    ~Packer();
    Packer(const Packer&) = delete;
    Packer& operator=(const Packer&) = delete;
    QByteArray pack(const QString& note);

private:
    QByteArray m_dictionary;
    std::unique_ptr<z_stream_s> m_primed;
    bool m_ready = false;
};
// The note of a stored value: text as it is, a blob inflated against the dictionary; empty for a blob
// that does not inflate whole.
QString Unpack(const QVariant& stored, const QByteArray& dictionary);
} // namespace StoredNotes
