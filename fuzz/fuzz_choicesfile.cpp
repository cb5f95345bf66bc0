// SPDX-License-Identifier: MIT
// A choices file comes from the other parent's disk: any bytes must be read without a fault. What is
// accepted keeps to the rules (limits, sex codes, no repeats), and writing it back and reading that
// again gives the same choices.
#include "together/ChoicesFile.h"

#include <QSet>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
// Given to both parse calls and checked against the result, so all three must use the same number.
constexpr int kMaxNames = 50;

// Aborting makes the fuzzer stop and keep the input; unlike assert, it also works in builds with
// NDEBUG.
[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Order counts: the same names in another sequence are not the same. A field added to ChosenName
// or Choices must be added here too, or its loss in the round trip goes unnoticed.
bool same(const Choices& a, const Choices& b) {
    if (a.label != b.label || a.catalogue != b.catalogue || a.names.size() != b.names.size())
        return false;
    for (qsizetype i = 0; i < a.names.size(); ++i) {
        const ChosenName &x = a.names.at(i), &y = b.names.at(i);
        if (x.name != y.name || x.sex != y.sex || x.origin != y.origin || x.meaning != y.meaning || x.rank != y.rank)
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The explicit length keeps zero bytes inside the input instead of ending at the first one.
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    const std::optional<Choices> choices = ChoicesFile::parse(bytes, kMaxNames, &error);
    // Refusing is a normal outcome for random bytes, but it must come with a message.
    if (!choices) {
        if (error.isEmpty())
            fail("a refusal without a message");
        return 0;
    }
    if (choices->label.isEmpty() || choices->label.size() > ChoicesFile::kMaxLabel || choices->names.size() > kMaxNames)
        fail("the label or the number of names breaks the limits");
    QSet<QString> keys;
    for (const ChosenName& n : choices->names) {
        // Meaning alone may be empty. Sizes count UTF-16 units, so an emoji outside the basic
        // plane takes two.
        if (n.name.isEmpty() || n.name.size() > ChoicesFile::kMaxName || n.origin.isEmpty() ||
            n.origin.size() > ChoicesFile::kMaxOrigin || n.meaning.size() > ChoicesFile::kMaxMeaning)
            fail("a text breaks the limits");
        if (n.sex != QLatin1String("B") && n.sex != QLatin1String("G"))
            fail("a sex other than B or G");
        if (n.rank < 0 || n.rank > ChoicesFile::kMaxRank)
            fail("a rank out of range");
        // Other_Control includes tab and newline as well as U+007F to U+009F.
        for (const QString* t : {&n.name, &n.origin, &n.meaning})
            for (const QChar c : *t)
                if (c.category() == QChar::Other_Control)
                    fail("a control character got through");
        if (keys.contains(ChoiceKey(n)))
            fail("a repeated name got through");
        keys.insert(ChoiceKey(n));
    }
    // Only accepted choices get here, so a refusal of their own JSON is a failure too.
    const std::optional<Choices> again = ChoicesFile::parse(ChoicesFile::toJson(*choices), kMaxNames, &error);
    if (!again || !same(*choices, *again))
        fail("written back, the choices read differently");
    return 0;
}
