// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

struct CipherSettings;

namespace StoreKey {
// PBKDF2 with HMAC-SHA1 (RFC 8018), each 20-byte block of the output on its own thread.
QByteArray Pbkdf2HmacSha1(const QByteArray& password, const QByteArray& salt, int iterations, int length);

// The key statement's text for an existing store: the raw key "x'...'" that SQLCipher would derive from the
// password and the salt at the head of the file. SQLCipher's own derivation runs its output blocks one
// after the other through a slower path; this one takes a third of the time, which the splash waits for.
// Empty when the file has no salt to read (a new or empty file) or the settings derive otherwise.
std::optional<QByteArray> RawKey(const QString& storePath, const QByteArray& password, const CipherSettings& cipher);
} // namespace StoreKey
