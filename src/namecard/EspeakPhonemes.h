// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Turns a pronunciation as the names data writes it into espeak-ng's own phoneme notation for its
// American English voice ("[[S@v'O:n]]" for "/ʃəˈvɔːn/"), so that the name is said as written and not
// guessed from its spelling. The data holds IPA between slashes or brackets or bare, respellings such
// as "NO-lee-ah" (capitals for the stressed syllable) or "ˈkär-(ˌ)lō", and alternatives ("A or B").
class EspeakPhonemes {
public:
    struct Result {
        QString phonemes; // "[[...]]", empty when the text could not be converted
        QString reason;   // why not, when phonemes is empty
        bool converted() const { return !phonemes.isEmpty(); }
    };

    // The first alternative of the text that converts entirely; a symbol without a mapping fails the
    // alternative, so that the caller says the spelling instead of a wrong sound.
    static Result fromPronunciation(const QString& text);
};
