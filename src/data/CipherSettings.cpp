// SPDX-License-Identifier: MIT
#include "data/CipherSettings.h"

QByteArray CipherPragmas(const CipherSettings& s) {
    // SQLCipher 3 has only SHA1 and ignores the two algorithm statements, which SQLCipher 4 needs.
    return "PRAGMA cipher_page_size = " + QByteArray::number(s.pageSize) +
           "; PRAGMA kdf_iter = " + QByteArray::number(s.kdfIterations) +
           "; PRAGMA cipher_hmac_algorithm = " + s.hmacAlgorithm + "; PRAGMA cipher_kdf_algorithm = " + s.kdfAlgorithm +
           ";";
}
