// SPDX-License-Identifier: MIT
#include "ideas/SameStyle.h"

#include "data/Database.h"
#include "data/Statement.h"

#include <QtEndian>
#include <cstring>

// Reads the packed neighbours of one name and keeps those that tblmaster lists for the same sex,
// in stored order. Names that are not listed do not count towards the limit. Pack and Unpack are
// the two halves of one byte layout and have to change together, or stored values can no longer be
// read.
QList<SameStyle::Neighbour> SameStyle::Nearest(Database& db, const QString& name, const QString& sex, int count) {
    QList<Neighbour> out;
    if (!db.isOpen() || count <= 0)
        return out;
    // A store without the table answers no statement, and the card then shows no line.
    Statement st(db, "SELECT style_near FROM tblstyle WHERE style_name = ? AND style_sex = ?");
    if (!st.isValid() || !st.bind({name, sex.toUpper()}) || !st.next())
        return out;
    const QList<Neighbour> stored = Unpack(st.blob(0));
    // Only names the catalogue lists: each of them opens a card and can be ticked.
    Statement listed(db, "SELECT 1 FROM tblmaster WHERE name_desc = ? AND name_sex = ? LIMIT 1");
    if (!listed.isValid())
        return out;
    for (const Neighbour& n : stored) {
        if (out.size() >= count)
            break;
        if (listed.bind({n.name, sex.toUpper()}) && listed.next())
            out.append(n);
    }
    return out;
}

QByteArray SameStyle::Pack(const QList<Neighbour>& neighbours) {
    QByteArray out;
    for (const Neighbour& n : neighbours) {
        const float score = float(n.score);
        quint32 bits = 0;
        std::memcpy(&bits, &score, sizeof bits);
        char le[4];
        qToLittleEndian(bits, le);
        out.append(le, 4);
        out.append(n.name.toUtf8());
        out.append('\0');
    }
    return out;
}

QList<SameStyle::Neighbour> SameStyle::Unpack(const QByteArray& packed) {
    QList<Neighbour> out;
    qsizetype at = 0;
    while (at < packed.size()) {
        // The search skips the four score bytes because they may hold zeros themselves: a score of
        // 1.0 is stored as 00 00 80 3F.
        const qsizetype end = packed.indexOf('\0', at + 4);
        // One incomplete entry discards the whole value, including the neighbours already read.
        if (at + 4 > packed.size() || end < 0)
            return {};
        const quint32 bits = qFromLittleEndian<quint32>(packed.constData() + at);
        float score = 0;
        std::memcpy(&score, &bits, sizeof score);
        // For "Ada" at offset 0 the zero byte is at 7, so the name has 7 - 0 - 4 = 3 bytes and the
        // next entry starts at 8.
        out.append({QString::fromUtf8(packed.constData() + at + 4, end - at - 4), double(score)});
        at = end + 1;
    }
    return out;
}
