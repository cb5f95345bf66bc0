// SPDX-License-Identifier: MIT
#include "data/StoreKey.h"

#include "data/CipherSettings.h"

// The SHA_CTX calls are the fast path here: a copied context per round instead of a MAC object.
#define OPENSSL_API_COMPAT 0x10100000L
#include <openssl/sha.h>

#include <QFile>
#include <array>
#include <cstring>
#include <future>
#include <vector>

namespace {
// Derives the raw key of an encrypted store from its password. RawKey takes the salt from the head
// of the file and passes it to Pbkdf2HmacSha1, which computes one Block per 20 bytes of output and
// joins them in index order. The blocks share no state, so they can run at the same time. Within a
// block each round needs the result of the round before it.
constexpr int kBlock = SHA_DIGEST_LENGTH;
constexpr int kSaltBytes = 16; // SQLCipher keeps the salt in the first bytes of the file
constexpr int kKeyBytes = 32;  // AES-256

using Digest = std::array<unsigned char, kBlock>;

Digest Block(const QByteArray& password, const QByteArray& salt, int iterations, quint32 index) {
    // HMAC wants a key of exactly one 64-byte hash block, so a shorter password is followed by the
    // zeros set here.
    std::array<unsigned char, SHA_CBLOCK> key{};
    // Only a password over 64 bytes is hashed first; one of exactly 64 bytes is used as it is.
    if (password.size() > SHA_CBLOCK)
        SHA1(reinterpret_cast<const unsigned char*>(password.constData()), size_t(password.size()), key.data());
    else
        std::memcpy(key.data(), password.constData(), size_t(password.size()));
    std::array<unsigned char, SHA_CBLOCK> inner, outer;
    for (int i = 0; i < SHA_CBLOCK; ++i) {
        inner[size_t(i)] = key[size_t(i)] ^ 0x36;
        outer[size_t(i)] = key[size_t(i)] ^ 0x5c;
    }
    // Both states have already taken in their 64-byte pad. Each HMAC starts from copies of them,
    // which saves hashing the two pads again in every round.
    SHA_CTX innerStart, outerStart;
    SHA1_Init(&innerStart);
    SHA1_Update(&innerStart, inner.data(), inner.size());
    SHA1_Init(&outerStart);
    SHA1_Update(&outerStart, outer.data(), outer.size());

    // The result is built in a local digest, so data may point into u while the caller assigns the
    // answer to u.
    const auto hmac = [&](const unsigned char* data, size_t size, const unsigned char* more, size_t moreSize) {
        Digest out;
        SHA_CTX ctx = innerStart;
        SHA1_Update(&ctx, data, size);
        if (moreSize)
            SHA1_Update(&ctx, more, moreSize);
        SHA1_Final(out.data(), &ctx);
        ctx = outerStart;
        SHA1_Update(&ctx, out.data(), out.size());
        SHA1_Final(out.data(), &ctx);
        return out;
    };
    // The block index follows the salt as four bytes, highest first: index 2 gives 0, 0, 0, 2.
    const unsigned char bigEndian[4] = {static_cast<unsigned char>(index >> 24),
                                        static_cast<unsigned char>(index >> 16), static_cast<unsigned char>(index >> 8),
                                        static_cast<unsigned char>(index)};
    Digest u = hmac(reinterpret_cast<const unsigned char*>(salt.constData()), size_t(salt.size()), bigEndian, 4);
    Digest t = u;
    // Starts at 1 because the first HMAC is already in t; with one iteration t is returned
    // unchanged.
    for (int round = 1; round < iterations; ++round) {
        u = hmac(u.data(), u.size(), nullptr, 0);
        for (int i = 0; i < kBlock; ++i)
            t[size_t(i)] ^= u[size_t(i)];
    }
    return t;
}
} // namespace

namespace StoreKey {
QByteArray Pbkdf2HmacSha1(const QByteArray& password, const QByteArray& salt, int iterations, int length) {
    if (length <= 0 || iterations <= 0)
        return {};
    // Rounds up to whole blocks: 32 bytes give (32 + 19) / 20 = 2 blocks, 20 bytes give 1.
    const int blocks = (length + kBlock - 1) / kBlock;
    std::vector<std::future<Digest>> later;
    // Block indexes count from 1. Block 1 runs on the calling thread, so a 32-byte key starts one
    // extra thread.
    for (int b = 2; b <= blocks; ++b)
        later.push_back(std::async(std::launch::async, Block, password, salt, iterations, quint32(b)));
    QByteArray out;
    const auto append = [&out](const Digest& d) { out.append(reinterpret_cast<const char*>(d.data()), kBlock); };
    append(Block(password, salt, iterations, 1));
    // Results are collected in index order, whichever thread finishes first; another order would
    // give a different key.
    for (auto& f : later)
        append(f.get());
    // The last block may be used in part: two blocks make 40 bytes, of which a 32-byte key keeps
    // the first 32.
    out.truncate(length);
    return out;
}

std::optional<QByteArray> RawKey(const QString& storePath, const QByteArray& password, const CipherSettings& cipher) {
    if (password.isEmpty() || std::strcmp(cipher.kdfAlgorithm, "PBKDF2_HMAC_SHA1") != 0)
        return std::nullopt;
    QFile file(storePath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray salt = file.read(kSaltBytes);
    // A plain SQLite file begins with its header text, never with a salt.
    if (salt.size() != kSaltBytes || salt.startsWith("SQLite format 3"))
        return std::nullopt;
    const QByteArray key = Pbkdf2HmacSha1(password, salt, cipher.kdfIterations, kKeyBytes);
    // The 32 bytes become 64 hex digits. Upper case is applied before the prefix is added, so the
    // x stays lower case.
    return "x'" + key.toHex().toUpper() + "'";
}
} // namespace StoreKey
