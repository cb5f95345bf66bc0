// SPDX-License-Identifier: MIT
// The password side file and key come from disk: any bytes must read without a fault, and
// unscrambling must invert scrambling.
#include "data/PasswordFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = bytes.isEmpty() ? 0 : static_cast<unsigned char>(bytes.at(0)) % (bytes.size() + 1);
    const QByteArray key = bytes.left(split);
    const QByteArray content = bytes.mid(split);
    const std::optional<QByteArray> line = FirstLine(content);
    if (line) {
        if (line->contains('\r') || line->contains('\n') || line->size() > content.size())
            std::abort();
        const QByteArray plain = UnscrambleText(*line, key);
        if (plain.size() != line->size() || ScrambleText(plain, key) != *line)
            std::abort();
    } else if (!content.isEmpty()) {
        std::abort();
    }
    return 0;
}
