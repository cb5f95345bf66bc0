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
} // namespace

QString InitialsOf(const QString& first, const QString& middle, const QString& last, const QString& other) {
    return FirstChar(first) + FirstChar(middle) + FirstChar(last) + other;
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
