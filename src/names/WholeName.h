// SPDX-License-Identifier: MIT
#pragma once

#include "names/Pronunciation.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// How a whole name (first, middle, family) sounds and reads: its rhythm, the sounds where one name meets
// the next, rhymes, alliteration, what the initials and the monogram spell, the nicknames it invites,
// its length. Pure rules over written names and their phoneme forms; the forms and the word lists come
// from the store and espeak-ng through wholename/NameSounds and wholename/WholeNameLexicon.
namespace WholeName {

// The most characters of one name that are checked; a longer text is cut and a finding says so.
constexpr int kMaxPartLength = 60;

struct Part {
    QString written;          // as typed; blank when the part is not given (no middle name)
    Pronunciation::Form form; // empty when the pronunciation is not known
    QString unknownReason;    // why the form is empty ("espeak-ng is not installed"), for the finding
};

struct Input {
    Part first;
    Part middle; // may be blank; several words ("Mary Ann") give one initial each
    Part last;
};

// The word lists the checks read. Words are lower-case; nickname keys are NameFold::Fold of the full
// name. A short list of offensive three-letter words of our own is always consulted besides offensive.
struct Lexicon {
    QSet<QString> offensive;               // words and phrases nobody wants a child's name to spell
    QSet<QString> words;                   // ordinary English words (no proper nouns)
    QHash<QString, QStringList> nicknames; // folded full name -> its usual nicknames, as written
    QStringList nicknamesOf(const QString& name) const;
    bool isOffensive(const QString& word) const; // any case; the lexicon's list or our own
    bool isWord(const QString& word) const;      // any case
};

struct Finding {
    enum class Level { Note, Warning };
    Level level = Level::Note;
    // A stable key of the kind of finding, for tests and for the UI's grouping:
    // "too-long", "unknown-pronunciation", "rhythm", "same-count", "consonant-run", "vowel-run", "rhyme",
    // "same-ending", "alliteration", "initials-offensive", "initials-word", "monogram-offensive",
    // "monogram-word", "nicknames", "nickname-offensive", "length", "first-is-family", "first-contains-family".
    QString kind;
    QString sentence; // plain text for a parent ("Ava Adams: the vowel at the end of Ava runs into ...")
    bool operator==(const Finding& o) const { return level == o.level && kind == o.kind && sentence == o.sentence; }
};

// The findings for a whole name, warnings and notes in a fixed order (limits first, then sound, then
// letters). Nothing when first and last are both blank. Sentences are plain text: a caller that shows
// them as rich text escapes them.
QList<Finding> Check(const Input& input, const Lexicon& lexicon);

// The initials First-Middle-Last and the monogram First-Last-Middle, upper-cased ("ASS", "APS").
QString InitialsOf(const Input& input);
QString MonogramOf(const Input& input);

// The sentences joined into one line ("Warning: ... Note: ..."), for the printed report.
QString ReportLine(const QList<Finding>& findings);

} // namespace WholeName
