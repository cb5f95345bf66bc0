// SPDX-License-Identifier: MIT
#include "data/PasswordFile.h"

namespace {
QByteArray shift(const QByteArray& text, const QByteArray& rawKey, int sign) {
    const QByteArray key = rawKey.toUpper();
    // With an empty key, i % L below would divide by zero, so the text goes back unchanged.
    if (key.isEmpty())
        return text;
    const qsizetype L = key.size();
    QByteArray out(text.size(), '\0');
    for (qsizetype i = 1; i <= text.size(); ++i) {
        const int c = static_cast<unsigned char>(text.at(i - 1));
        // With a key of three bytes, i = 1, 2, 3 picks indexes 1, 2, 0: the key's first byte is
        // used last.
        const int k = static_cast<unsigned char>(key.at(i % L));
        // Adding 256 keeps the sum from going negative: c = 10 less k = 75 gives 191, and
        // scrambling 191 gives 10 again.
        out[i - 1] = static_cast<char>((c + sign * k + 256) & 0xFF);
    }
    return out;
}
} // namespace

QByteArray UnscrambleText(const QByteArray& text, const QByteArray& key) {
    return shift(text, key, -1);
}

QByteArray ScrambleText(const QByteArray& text, const QByteArray& key) {
    return shift(text, key, +1);
}

std::optional<QByteArray> FirstLine(const QByteArray& content) {
    if (content.isEmpty())
        return std::nullopt;
    qsizetype end = 0;
    while (end < content.size() && content.at(end) != '\r' && content.at(end) != '\n')
        ++end;
    return content.left(end);
}
