// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The one notation in which Quillory holds how a name is said. The names data writes pronunciations in
// several ways (IPA between slashes or brackets or bare, British and American, with or without syllable
// marks) and espeak-ng writes its own IPA; each is read into the same phoneme form: American English
// phonemes, one token each, with the syllables counted from the vowels and the primary stress on one of
// them. Sound-alikes, spellings, syllable counts and the whole-name checks all compare these forms.
namespace Pronunciation {

// The phonemes of a form. Consonants: p b t d k g f v θ ð s z ʃ ʒ h tʃ dʒ m n ŋ l r j w x. Vowels: i ɪ eɪ
// ɛ æ ɑ ɔ oʊ ʊ u ʌ ə aɪ aʊ ɔɪ; an r-coloured vowel is its vowel followed by r (ɚ is ə r).
bool IsVowel(QStringView phoneme);

struct Form {
    QStringList phonemes;  // in order, e.g. k æ θ ə r ɪ n
    QList<int> syllableOf; // for each phoneme, the index of its syllable
    int stress = -1;       // the syllable with the primary stress; -1 when the source marks none
    int syllables() const; // the number of vowels
    bool isEmpty() const { return phonemes.isEmpty(); }
    // As the card shows it: between slashes, syllables parted by dots, the stress mark before its
    // syllable ("/ˈkæθ.ə.rɪn/"). Read back by FromIpa into the same form.
    QString text() const;
    // The phonemes joined without marks ("kæθərɪn"): equal keys are equal forms.
    QString key() const;
    bool operator==(const Form& o) const { return phonemes == o.phonemes && stress == o.stress; }
};

// One pronunciation in IPA as the data or espeak-ng writes it ("/ˈkæθ.ər.ɪn/", "[ʃɔːn]", "kˈæθɹɪn"); the
// first of several alternatives ("A or B", "A, B"). Empty when the text is not IPA (a respelling such as
// "NO-lee-ah") or holds a symbol that has no phoneme here.
Form FromIpa(QStringView ipa);
// The same, with the name's spelling to restore an r the source left out (Oliver written /ˈɒlɪvə/).
Form FromIpa(QStringView ipa, QStringView spelling);

// A respelling ("NO-lee-ah", "ˈkär-(ˌ)lō") rather than IPA: the catalogue tool asks espeak-ng for these.
bool IsRespelling(QStringView text);
// The same, knowing the name it spells: hyphened English syllables ("ˈjak-sən" for Jaxson).
bool IsRespelling(QStringView text, QStringView spelling);

// The form with its unstressed vowels reduced to ə and a schwa before a consonant that makes a syllable
// of it dropped (Katherine /ˈkæθ.ə.rɪn/ and Kathryn /ˈkæθ.rɪn/ both give "kæθrən"): the key under
// which spellings of one name meet.
QString SpellingKey(const Form& form);

// Keys under which names that sound alike meet: two forms share a key when they are equal or one close
// phoneme apart (a close vowel or consonant in its place, or one weak sound more) and begin with the
// same sound. Stored per name ("=" keys) and asked for per typed name (QueryKeys).
QStringList SoundKeys(const Form& form);
QStringList QueryKeys(const Form& form);
// Names spelled nearly alike (SpellingGroups::AreSpellings) whose forms are at most two close sounds apart
// and begin with the same sound: the sources often write a rare spelling's sound from its letters
// (Micheal /ˈmi.kəl/), where parents say the name it spells.
bool SpelledSoundAlike(const QString& a, const Form& fa, const QString& b, const Form& fb);
// The sound half of it alone, for names already known to be spelled nearly alike.
bool CloseInSound(const Form& fa, const Form& fb);
// Whether two forms sound alike by the rule the keys stand for.
bool SoundAlike(const Form& a, const Form& b);

} // namespace Pronunciation
