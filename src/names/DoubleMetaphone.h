// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Lawrence Philips' Double Metaphone: two sound keys of a word, the most likely reading (primary) and a
// second one for names that are said another way in another language (secondary, often the same).
// The keys are not cut to four letters, so that they keep telling long names apart, and they follow the
// widely used JavaScript implementation letter for letter, which the tests compare them with.
namespace DoubleMetaphone {

struct Keys {
    QString primary;
    QString secondary;
    bool operator==(const Keys&) const = default;
};

Keys keys(const QString& word);

} // namespace DoubleMetaphone
