// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

// The SQLCipher settings of a store, stated on every open so that the file reads the same under
// SQLCipher 3 and 4 (whose defaults differ).
struct CipherSettings {
    int pageSize;
    int kdfIterations;
    const char* hmacAlgorithm;
    const char* kdfAlgorithm;
};

// Stores made now: 4096-byte pages read a cold count of every name in about two thirds of the time
// that 1024-byte pages take. SHA1 keeps SQLCipher 3 able to open them.
inline constexpr CipherSettings kStoreCipher{4096, 64000, "HMAC_SHA1", "PBKDF2_HMAC_SHA1"};
// SQLCipher 3's defaults, with which the first catalogues were written without stating them.
inline constexpr CipherSettings kLegacyCipher{1024, 64000, "HMAC_SHA1", "PBKDF2_HMAC_SHA1"};

// The statements that set them, to run after the key and before the first read.
QByteArray CipherPragmas(const CipherSettings& settings);
