// SPDX-License-Identifier: MIT
#include "names/Pronunciation.h"

bool Pronunciation::IsVowel(QStringView phoneme) {
    static const QStringView kVowels[] = {u"i", u"ɪ", u"eɪ", u"ɛ", u"æ",  u"ɑ",  u"ɔ", u"oʊ",
                                          u"ʊ", u"u", u"ʌ",  u"ə", u"aɪ", u"aʊ", u"ɔɪ"};
    for (QStringView v : kVowels)
        if (v == phoneme)
            return true;
    return false;
}

int Pronunciation::Form::syllables() const {
    int n = 0;
    for (const QString& p : phonemes)
        n += IsVowel(p) ? 1 : 0;
    return n;
}

QString Pronunciation::Form::key() const {
    return phonemes.join(QString());
}

QString Pronunciation::Form::text() const {
    return {};
}

Pronunciation::Form Pronunciation::FromIpa(QStringView) {
    return {};
}

bool Pronunciation::IsRespelling(QStringView) {
    return false;
}

QString Pronunciation::SpellingKey(const Form& form) {
    return form.key();
}

QStringList Pronunciation::SoundKeys(const Form&) {
    return {};
}

QStringList Pronunciation::QueryKeys(const Form&) {
    return {};
}

bool Pronunciation::SoundAlike(const Form&, const Form&) {
    return false;
}
