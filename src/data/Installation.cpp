// SPDX-License-Identifier: MIT
#include "data/Installation.h"

#include "data/PasswordFile.h"

#include <QDir>
#include <QFile>

// Both values come from the first lines of their files, and the key is trimmed before it
// unscrambles the password. The password line is left untrimmed, because each of its bytes pairs
// with a key position. An empty password or key gives std::nullopt.
std::optional<StoreSecrets> ReadStoreSecrets(const QString& folder) {
    QFile side(QDir(folder).filePath(QString::fromLatin1(kPasswordFileName)));
    QFile keyFile(QDir(folder).filePath(QString::fromLatin1(kKeyFileName)));
    if (!side.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<QByteArray> line = FirstLine(side.readAll());
    const QByteArray key = FirstLine(keyFile.readAll()).value_or(QByteArray()).trimmed();
    if (!line || line->isEmpty() || key.isEmpty())
        return std::nullopt;
    StoreSecrets s{UnscrambleText(*line, key), key};
    if (s.password.isEmpty())
        return std::nullopt;
    return s;
}
