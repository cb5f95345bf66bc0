// SPDX-License-Identifier: MIT
#include "worksheets/Initials.h"

namespace {
QString Entry(const char* alignedText, int trailingBlanks) {
    return QString::fromLatin1(alignedText) + QString(trailingBlanks, QLatin1Char(' '));
}

// The first character as the user sees it: both halves of a surrogate pair (an emoji, say).
QString FirstChar(const QString& text) {
    return text.left(!text.isEmpty() && text.at(0).isHighSurrogate() ? 2 : 1);
}

// Characters that no name holds: they move the text to another line or column, show as boxes, or
// reverse what follows them.
bool IsForeignToNames(QChar c) {
    const char16_t u = c.unicode();
    return c.category() == QChar::Other_Control || u == 0x2028 || u == 0x2029 || (u >= 0x202A && u <= 0x202E) ||
           (u >= 0x2066 && u <= 0x2069);
}
} // namespace

QString InitialsOf(const QString& first, const QString& middle, const QString& last, const QString& other) {
    return FirstChar(first) + FirstChar(middle) + FirstChar(last) + other.trimmed();
}

QString CleanNameText(const QString& text) {
    QString clean;
    clean.reserve(text.size());
    for (QChar c : text) {
        if (!IsForeignToNames(c))
            clean += c;
    }
    return clean;
}

QString CutNameText(const QString& text, bool* cut) {
    if (cut)
        *cut = text.size() > kNameCellLength;
    if (text.size() <= kNameCellLength) {
        // An editor that cut a paste at the length may have split a character of two halves: its first
        // half alone goes.
        if (!text.isEmpty() && text.back().isHighSurrogate())
            return text.chopped(1);
        return text;
    }
    qsizetype keep = kNameCellLength;
    if (text.at(keep - 1).isHighSurrogate() && text.at(keep).isLowSurrogate())
        --keep;
    return text.left(keep);
}

QString InitialFormatString() {
    return QStringList{Entry("^No", 3),    Entry("<First", 32),         Entry("<Middle", 36),
                       Entry("<Last", 36), Entry("<Other Initial", 21), Entry("<Initials", 23)}
        .join(QLatin1Char('|'));
}

QString GetInitialiseList(const QStringList& firstCells, bool withEmpty, const QString& oldValue) {
    QString list = withEmpty ? QStringLiteral(" ") : QString();
    const auto append = [&list](const QString& item) {
        if (!list.isEmpty())
            list += QLatin1Char('|');
        list += item;
    };
    for (const QString& t : firstCells) {
        if (!t.trimmed().isEmpty() && t != oldValue)
            append(t);
    }
    if (!oldValue.trimmed().isEmpty())
        append(oldValue);
    return list;
}
