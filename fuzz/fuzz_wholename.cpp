// SPDX-License-Identifier: MIT
// The whole-name checks on any three names, each with any ARPAbet for its form. Whatever a parent types or
// pastes, the checks end, every finding has a sentence, and no sentence carries a control or direction
// character or more of a name than is checked.
#include "names/Arpabet.h"
#include "names/WholeName.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
[[noreturn]] void fail(const char* what, const QString& text) {
    std::fprintf(stderr, "%s\ntext: %s\n", what, text.toUtf8().constData());
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // first \0 middle \0 last \0 ARPAbet of first \0 ... of middle \0 ... of last
    const QStringList parts =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).split(QChar(0));
    auto at = [&](int i) { return i < parts.size() ? parts.at(i) : QString(); };
    WholeName::Input in;
    in.first = {at(0), Arpabet::ToForm(at(3)), {}};
    in.middle = {at(1), Arpabet::ToForm(at(4)), {}};
    in.last = {at(2), Arpabet::ToForm(at(5)), {}};
    WholeName::Lexicon lex;
    lex.words = {QStringLiteral("cat"), QStringLiteral("ram")};
    lex.offensive = {QStringLiteral("dick")};
    lex.nicknames.insert(QStringLiteral("richard"), {QStringLiteral("Dick")});
    for (const WholeName::Finding& f : WholeName::Check(in, lex)) {
        if (f.sentence.isEmpty() || f.kind.isEmpty())
            fail("a finding without its sentence", f.kind);
        if (f.sentence.size() > 6 * WholeName::kMaxPartLength + 200)
            fail("a sentence longer than the names it may hold", f.sentence);
        for (QChar c : f.sentence)
            if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
                fail("a control or direction character in a sentence", f.sentence);
    }
    if (WholeName::InitialsOf(in).size() > 6 * WholeName::kMaxPartLength)
        fail("initials longer than the names", WholeName::InitialsOf(in));
    return 0;
}
