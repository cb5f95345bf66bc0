// SPDX-License-Identifier: MIT
#include "names/WholeName.h"

#include "names/NameFold.h"

namespace {
using Pronunciation::Form;
using Finding = WholeName::Finding;
using Level = WholeName::Finding::Level;

// Three-letter words the offensive list leaves out that initials on a school bag should not spell.
const QSet<QString>& ownOffensive() {
    // Entries must be in lower case, because isOffensive lowers the word before it looks here.
    static const QSet<QString> words = {
        QStringLiteral("ass"), QStringLiteral("bum"), QStringLiteral("cow"), QStringLiteral("cum"),
        QStringLiteral("die"), QStringLiteral("dud"), QStringLiteral("dum"), QStringLiteral("fag"),
        QStringLiteral("fat"), QStringLiteral("fml"), QStringLiteral("hag"), QStringLiteral("hoe"),
        QStringLiteral("kkk"), QStringLiteral("nob"), QStringLiteral("pee"), QStringLiteral("pig"),
        QStringLiteral("poo"), QStringLiteral("pus"), QStringLiteral("rat"), QStringLiteral("sex"),
        QStringLiteral("sob"), QStringLiteral("std"), QStringLiteral("tit"), QStringLiteral("wtf"),
    };
    return words;
}

// One name as the checks read it: control and direction characters gone, blanks simplified, cut to
// the limit with a surrogate pair kept whole.
struct Name {
    QString text;
    // Set when the text was shortened, so that limits can say so.
    bool cut = false;
    // Copied from the input; empty when the pronunciation is not known, and then the sound checks
    // pass the name over.
    Form form;
    QString unknownReason;
    // False also for a text of nothing but blanks and control characters, since it is asked after
    // cleaning.
    bool given() const { return !text.isEmpty(); }
};

QString clean(const QString& text) {
    QString out;
    // Only a first guess at the size, capped so that a huge input does not reserve as much again
    // at once.
    out.reserve(qMin(text.size(), qsizetype(WholeName::kMaxPartLength) * 4));
    for (QChar c : text) {
        const QChar::Category cat = c.category();
        if (cat == QChar::Other_Control || cat == QChar::Other_Format || cat == QChar::Separator_Line ||
            cat == QChar::Separator_Paragraph) {
            // A blank takes the character's place, so that "Mary" and "Ann" on two lines stay two
            // words. simplified then joins runs of blanks into one and trims the ends.
            out += QLatin1Char(' ');
            continue;
        }
        out += c;
    }
    return out.simplified();
}

// Cleaning comes before the length test, so surplus blanks do not count towards the limit.
Name nameOf(const WholeName::Part& part) {
    Name n;
    n.text = clean(part.written);
    if (n.text.size() > WholeName::kMaxPartLength) {
        qsizetype at = WholeName::kMaxPartLength;
        // The unit at at - 1 is the last one kept. If it opens a surrogate pair, its other half
        // would be cut off, so the cut moves one unit back.
        if (n.text.at(at - 1).isHighSurrogate())
            --at;
        n.text.truncate(at);
        // The cut may fall just after a blank.
        n.text = n.text.trimmed();
        n.cut = true;
    }
    // A form that was looked up for a longer text than is checked still belongs to its start.
    n.form = part.form;
    n.unknownReason = part.unknownReason;
    return n;
}

// Works by code point, so a letter stored as a surrogate pair counts once. Marks are left out:
// "O'Brien" gives six letters.
QList<uint> letters(const QString& text) {
    QList<uint> out;
    for (char32_t c : text.toUcs4())
        if (QChar::isLetter(c))
            out += c;
    return out;
}

// Upper case is taken of a string, not of a single code point, because one letter may become two:
// ß gives SS.
QString upperLetter(uint c) {
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1).toUpper();
}

// The initial of each word of a name ("Mary Ann" gives MA); a hyphenated name is one word.
QString initials(const Name& n) {
    QString out;
    for (const QString& word : n.text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The first letter counts, not the first character, so a word in quotes or brackets still
        // gives its initial. A word without letters gives none.
        const QList<uint> l = letters(word);
        if (!l.isEmpty())
            out += upperLetter(l.constFirst());
    }
    return out;
}

// Puts a dot after each code point: "ABC" gives "A.B.C.".
QString dotted(const QString& letters) {
    QString out;
    for (char32_t c : letters.toUcs4())
        out += QString::fromUcs4(&c, 1) + QLatin1Char('.');
    return out;
}

// How a parent reads a sound: "the k sound", "the th sound".
QString soundName(const QString& phoneme) {
    static const QHash<QString, QString> kNames = {
        {QStringLiteral("θ"), QStringLiteral("th")},  {QStringLiteral("ð"), QStringLiteral("th")},
        {QStringLiteral("ʃ"), QStringLiteral("sh")},  {QStringLiteral("ʒ"), QStringLiteral("zh")},
        {QStringLiteral("tʃ"), QStringLiteral("ch")}, {QStringLiteral("dʒ"), QStringLiteral("j")},
        {QStringLiteral("ŋ"), QStringLiteral("ng")},  {QStringLiteral("j"), QStringLiteral("y")},
        {QStringLiteral("x"), QStringLiteral("kh")},  {QStringLiteral("g"), QStringLiteral("hard g")},
    };
    // Phonemes outside the table are shown as they are, such as k. The callers pass consonants
    // only; a shared vowel gets its own wording in alliteration.
    return kNames.value(phoneme, phoneme);
}

// The phonemes from the vowel of the stressed syllable to the end: what two rhyming words share.
QStringList rhymePart(const Form& f) {
    // With the stress on the first syllable, k æ θ r ɪ n starts at index 1 and gives æ θ r ɪ n.
    // The result is empty for a form without a vowel, which rhyme takes as no rhyme.
    int from = -1;
    if (f.stress >= 0) {
        for (int i = 0; i < f.phonemes.size(); ++i)
            if (i < f.syllableOf.size() && f.syllableOf.at(i) == f.stress && Pronunciation::IsVowel(f.phonemes.at(i))) {
                from = i;
                break;
            }
    }
    // Also reached when the stressed syllable turned out to hold no vowel.
    if (from < 0) // no stress marked: the last vowel
        for (int i = int(f.phonemes.size()) - 1; i >= 0 && from < 0; --i)
            if (Pronunciation::IsVowel(f.phonemes.at(i)))
                from = i;
    return from < 0 ? QStringList() : f.phonemes.mid(from);
}

// The last syllable's phonemes: the consonant before its vowel, the vowel and what follows.
QStringList lastSyllable(const Form& f) {
    // Searches backwards and stops at the first vowel found: k æ θ r ɪ n stops at ɪ and gives r ɪ
    // n.
    int vowel = -1;
    for (int i = int(f.phonemes.size()) - 1; i >= 0 && vowel < 0; --i)
        if (Pronunciation::IsVowel(f.phonemes.at(i)))
            vowel = i;
    // At -1 there is no vowel and so no syllable. At 0 the only vowel opens the form, so nothing
    // stands before it and the whole form is the answer.
    if (vowel <= 0)
        return vowel < 0 ? QStringList() : f.phonemes;
    // One consonant before the vowel, whatever the syllable marks say, so that forms from different
    // sources compare alike.
    const int from = Pronunciation::IsVowel(f.phonemes.at(vowel - 1)) ? vowel : vowel - 1;
    return f.phonemes.mid(from);
}

// Only letters remain, so blanks, hyphens and apostrophes do not keep two names from comparing
// equal.
QString folded(const QString& s) {
    QString out;
    for (QChar c : NameFold::Fold(s))
        if (c.isLetter())
            out += c;
    return out;
}

// Holds the three cleaned names and gathers the findings of one run. Each check reads the names
// and reports through add. The list is not cleared, so an object serves for one run.
class Checker {
public:
    Checker(const WholeName::Input& in, const WholeName::Lexicon& lex)
        : first(nameOf(in.first)), middle(nameOf(in.middle)), last(nameOf(in.last)), m_lex(lex) {}

    QList<Finding> run();

    // Public because InitialsOf and MonogramOf read the cleaned names without running the checks.
    Name first, middle, last;

private:
    void add(Level level, const char* kind, const QString& sentence) {
        // A finding equal to an earlier one is dropped. This happens when the first and middle
        // names are the same and both report the same nicknames.
        const Finding f{level, QString::fromLatin1(kind), sentence};
        if (!m_out.contains(f))
            m_out += f;
    }
    // The names given, in the order first, middle, last. The pointers lead into this object and
    // are valid only while it lives.
    QList<const Name*> parts() const {
        QList<const Name*> out;
        for (const Name* n : {&first, &middle, &last})
            if (n->given())
                out += n;
        return out;
    }
    void limits();
    void rhythm();
    void meeting(const Name& a, const Name& b);
    void rhyme();
    void alliteration();
    void spelled(const QString& letters, bool monogram);
    void nicknames(const Name& n);
    void lengthAndFamily();

    // Held by reference, so the caller's lexicon has to outlive the checker.
    const WholeName::Lexicon& m_lex;
    QList<Finding> m_out;
};

// Two passes over the names, so that all warnings about length come before the notes on unknown
// sounds.
void Checker::limits() {
    const std::pair<const Name*, const char*> named[] = {
        {&first, "first name"}, {&middle, "middle name"}, {&last, "family name"}};
    for (const auto& [n, label] : named)
        if (n->cut)
            add(Level::Warning, "too-long",
                QStringLiteral("The %1 is longer than %2 characters: only its first %2 are checked.")
                    .arg(QLatin1String(label))
                    .arg(WholeName::kMaxPartLength));
    // A name without any letter is not reported, since no pronunciation is expected of it.
    for (const auto& [n, label] : named)
        if (n->given() && n->form.isEmpty() && !letters(n->text).isEmpty())
            add(Level::Note, "unknown-pronunciation",
                QStringLiteral("The pronunciation of %1 is not known%2, so the checks of sounds leave it out.")
                    .arg(n->text,
                         n->unknownReason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(n->unknownReason)));
}

// A single name has no rhythm to speak of, so at least two must be given.
void Checker::rhythm() {
    const QList<const Name*> p = parts();
    if (p.size() < 2)
        return;
    QStringList counts;
    QList<int> known;
    for (const Name* n : p) {
        // A form without a vowel has 0 syllables and is treated like an unknown one: it shows as
        // "?" and stays out of known.
        const int s = n->form.isEmpty() ? 0 : n->form.syllables();
        counts += s > 0 ? QString::number(s) : QStringLiteral("?");
        if (s > 0)
            known += s;
    }
    // Katherine May Wilson gives "Syllables: 3-1-2 (Katherine May Wilson)."; an unknown middle
    // name would give "3-?-2". Both texts are filled in by one call, so a percent sign in a name
    // is not read as a place to fill.
    add(Level::Note, "rhythm", QStringLiteral("Syllables: %1 (%2).").arg(counts.join(QLatin1Char('-')), [&] {
        QStringList names;
        for (const Name* n : p)
            names += n->text;
        return names.join(QLatin1Char(' '));
    }()));
    // Goes on only when every count is known and all are equal. The size test comes first: it also
    // keeps constFirst from being asked of an empty list.
    if (known.size() != p.size() || known.count(known.constFirst()) != known.size())
        return;
    // Two names of one length each are the common case; only two single syllables sound clipped.
    if (p.size() == 2 && known.constFirst() > 1)
        return;
    // There are two or three names here, since fewer have returned.
    const QString all = p.size() == 3 ? QStringLiteral("All three names") : QStringLiteral("Both names");
    if (known.constFirst() == 1)
        add(Level::Note, "same-count",
            QStringLiteral("%1 have one syllable: the whole name may sound short and abrupt; a longer name "
                           "beside them would give it a rhythm.")
                .arg(all));
    else
        add(Level::Note, "same-count",
            QStringLiteral("%1 have %2 syllables: the rhythm is even, and may sound monotonous; a name of "
                           "another length would vary it.")
                .arg(all)
                .arg(known.constFirst()));
}

void Checker::meeting(const Name& a, const Name& b) {
    // The ends are read with constLast and constFirst, which need a list that is not empty.
    if (a.form.isEmpty() || b.form.isEmpty())
        return;
    // Whole phonemes are compared, so tʃ against t is no match. An r-coloured vowel ends in r and
    // counts as a consonant: Oliver Reed meets r with r.
    const QString end = a.form.phonemes.constLast();
    const QString start = b.form.phonemes.constFirst();
    const bool endVowel = Pronunciation::IsVowel(end);
    const bool startVowel = Pronunciation::IsVowel(start);
    if (endVowel && startVowel)
        add(Level::Warning, "vowel-run",
            QStringLiteral("%1 %2: the vowel at the end of %1 runs into the one at the start of %2, so the two "
                           "names may blur together when said.")
                .arg(a.text, b.text));
    else if (!endVowel && !startVowel && end == start)
        add(Level::Warning, "consonant-run",
            QStringLiteral("%1 %2: the %3 sound at the end of %1 runs into the same sound at the start of %2, so "
                           "one of them is lost when the name is said.")
                .arg(a.text, b.text, soundName(end)));
}

// Goes from the strongest likeness to the weakest: a full rhyme, the same last syllable, the same
// last letters. Each returns once it has reported, so a name gets at most one of them.
void Checker::rhyme() {
    if (!first.given() || !last.given())
        return;
    const QString a = folded(first.text);
    const QString b = folded(last.text);
    // A first name equal to the family name is left to lengthAndFamily, which has its own note for
    // it.
    if (a.isEmpty() || a == b)
        return;
    // Names that sound exactly the same are not called a rhyme. They skip both sound tests but may
    // still meet the test by spelling.
    if (!first.form.isEmpty() && !last.form.isEmpty() && first.form.key() != last.form.key()) {
        const QStringList ra = rhymePart(first.form);
        const QStringList rb = rhymePart(last.form);
        // Claire Blair: both parts are ɛ r, so they rhyme.
        if (!ra.isEmpty() && ra == rb) {
            add(Level::Warning, "rhyme",
                QStringLiteral("%1 %2: the first name rhymes with the family name, which can sound sing-song "
                               "and invites teasing.")
                    .arg(first.text, last.text));
            return;
        }
        const QStringList sa = lastSyllable(first.form);
        const QStringList sb = lastSyllable(last.form);
        // Jackson Wilson: the rhyming parts differ, but both end in s ə n. With a single syllable
        // on either side the shared ending would be one whole name, so both need more than one.
        if (first.form.syllables() > 1 && last.form.syllables() > 1 && !sa.isEmpty() && sa == sb) {
            add(Level::Note, "same-ending",
                QStringLiteral("%1 %2: both names end in the same sound, which repeats when the name is said.")
                    .arg(first.text, last.text));
            return;
        }
    }
    // By spelling: the same last three letters ("Jackson Dawson"), for forms unknown or told apart.
    if (a.size() > 3 && b.size() > 3 && a.right(3) == b.right(3))
        add(Level::Note, "same-ending",
            QStringLiteral("%1 %2: both names end in \"-%3\", which repeats when the name is said.")
                .arg(first.text, last.text, a.right(3)));
}

// When both forms are known the sound decides alone, whatever the letters: Philip Fox share f,
// while George Gale share only a letter and get no note.
void Checker::alliteration() {
    if (!first.given() || !last.given() || folded(first.text) == folded(last.text))
        return;
    QString sound;
    if (!first.form.isEmpty() && !last.form.isEmpty()) {
        const QString start = first.form.phonemes.constFirst();
        if (start == last.form.phonemes.constFirst())
            sound = Pronunciation::IsVowel(start) ? QStringLiteral("the same vowel sound")
                                                  : QStringLiteral("the %1 sound").arg(soundName(start));
    } else {
        // With a form missing, the first letters stand in for the sounds. Vowel letters are left
        // out, because one vowel letter can stand for several sounds.
        const QString a = folded(first.text);
        const QString b = folded(last.text);
        if (!a.isEmpty() && !b.isEmpty() && a.at(0) == b.at(0) && !QStringLiteral("aeiouy").contains(a.at(0)))
            sound = QStringLiteral("the letter %1").arg(a.at(0).toUpper());
    }
    if (sound.isEmpty())
        return;
    add(Level::Note, "alliteration",
        QStringLiteral("%1 %2: both names start with %3, an alliteration that makes the name memorable.")
            .arg(first.text, last.text, sound));
}

// Fewer than three letters are not checked, so a plain first and family name seldom get here with
// enough. A double first name can supply the third letter.
void Checker::spelled(const QString& letters, bool monogram) {
    if (letters.size() < 3)
        return;
    const QString word = letters.toLower();
    // The text keeps its %1 for the dotted letters, filled in below. Paul Ivan Green gives: The
    // initials P.I.G. spell "PIG", a word other children are sure to notice.
    const QString what = monogram ? QStringLiteral("The monogram %1 (first, family, middle) spells")
                                  : QStringLiteral("The initials %1 spell");
    // The offensive test comes first, so a word on both lists gives the warning and not the note
    // as well.
    if (m_lex.isOffensive(word))
        add(Level::Warning, monogram ? "monogram-offensive" : "initials-offensive",
            QStringLiteral("%1 \"%2\", a word other children are sure to notice.")
                .arg(what.arg(dotted(letters)), letters));
    else if (m_lex.isWord(word))
        add(Level::Note, monogram ? "monogram-word" : "initials-word",
            QStringLiteral("%1 the word \"%2\".").arg(what.arg(dotted(letters)), letters));
}

void Checker::nicknames(const Name& n) {
    if (!n.given())
        return;
    // Each word of a double given name ("Mary Ann") has its own.
    QStringList all;
    // Words are looked up one by one, and a nickname that two of them share is listed once, in the
    // writing met first.
    for (const QString& word : n.text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        for (const QString& nick : m_lex.nicknamesOf(word))
            if (!all.contains(nick, Qt::CaseInsensitive))
                all += nick;
    if (all.isEmpty())
        return;
    add(Level::Note, "nicknames",
        QStringLiteral("Usual nicknames of %1: %2.").arg(n.text, all.join(QStringLiteral(", "))));
    // These warnings come on top of the list above, one for each rude nickname.
    for (const QString& nick : all)
        if (m_lex.isOffensive(nick))
            add(Level::Warning, "nickname-offensive",
                QStringLiteral("%1: its usual nickname %2 is also a rude word.").arg(n.text, nick));
}

// Counts letters only, so blanks and hyphens add nothing. At 30 letters the plain sentence is
// used, from 31 the one about forms.
void Checker::lengthAndFamily() {
    int count = 0;
    for (const Name* n : parts())
        count += int(letters(n->text).size());
    if (count > 0)
        add(Level::Note, "length",
            count > 30 ? QStringLiteral("The whole name has %1 letters: a long one to write on forms.").arg(count)
                       : QStringLiteral("The whole name has %1 letters.").arg(count));
    if (!first.given() || !last.given())
        return;
    const QString a = folded(first.text);
    const QString b = folded(last.text);
    // Every text contains the empty one, so without this return a name with no letters would be
    // reported as contained in the other.
    if (a.isEmpty() || b.isEmpty())
        return;
    // Equality is tested before contains, which is also true of equal texts. Jackson Jack then
    // gives first-contains-family, and Jack Jackson the reverse.
    if (a == b)
        add(Level::Note, "first-is-family",
            QStringLiteral("The first name %1 is the same as the family name.").arg(first.text));
    else if (a.contains(b))
        add(Level::Note, "first-contains-family",
            QStringLiteral("The first name %1 contains the family name %2.").arg(first.text, last.text));
    else if (b.contains(a))
        add(Level::Note, "family-contains-first",
            QStringLiteral("The family name %1 contains the first name %2.").arg(last.text, first.text));
}

// The order of the calls is the order in which the findings are reported.
QList<Finding> Checker::run() {
    // A middle name alone is not checked.
    if (!first.given() && !last.given())
        return {};
    limits();
    rhythm();
    if (middle.given()) {
        meeting(first, middle);
        meeting(middle, last);
    }
    // Said without the middle name too, as it mostly is.
    meeting(first, last);
    rhyme();
    alliteration();
    if (first.given() && last.given()) {
        const QString initialsText = initials(first) + initials(middle) + initials(last);
        // Anna Beth Cole has the initials ABC and the monogram ACB.
        const QString monogramText = initials(first) + initials(last) + initials(middle);
        spelled(initialsText, false);
        // The monogram of the same letters in the same order spells nothing new.
        if (middle.given() && monogramText != initialsText)
            spelled(monogramText, true);
    }
    // Nicknames are asked for the given names only, not for the family name.
    nicknames(first);
    nicknames(middle);
    lengthAndFamily();
    return m_out;
}
} // namespace

// The keys of the nicknames table must be folded in the same way. A name it does not hold gives an
// empty list.
QStringList WholeName::Lexicon::nicknamesOf(const QString& name) const {
    return nicknames.value(NameFold::Fold(name));
}

// The word is lowered before both lookups, so the lexicon's own set must hold lower-case words
// too.
bool WholeName::Lexicon::isOffensive(const QString& word) const {
    const QString w = word.toLower();
    return offensive.contains(w) || ownOffensive().contains(w);
}

bool WholeName::Lexicon::isWord(const QString& word) const {
    return words.contains(word.toLower());
}

// A new checker for each call, so no findings carry over from one name to the next.
QList<WholeName::Finding> WholeName::Check(const Input& input, const Lexicon& lexicon) {
    return Checker(input, lexicon).run();
}

QString WholeName::InitialsOf(const Input& input) {
    // The checker keeps a reference to a lexicon, so it needs one that lasts; the initials
    // themselves do not use it. Going through the checker gives the names the same cleaning and
    // cut as in Check.
    static const Lexicon kNone;
    const Checker c(input, kNone);
    return initials(c.first) + initials(c.middle) + initials(c.last);
}

QString WholeName::MonogramOf(const Input& input) {
    static const Lexicon kNone;
    const Checker c(input, kNone);
    // The family initial stands in the middle here, in the same order that run uses.
    return initials(c.first) + initials(c.last) + initials(c.middle);
}

// Only warnings are labelled; notes appear as bare sentences. An empty list gives an empty text.
QString WholeName::ReportLine(const QList<Finding>& findings) {
    QStringList out;
    for (const Finding& f : findings)
        out += f.level == Finding::Level::Warning ? QStringLiteral("Warning: %1").arg(f.sentence) : f.sentence;
    return out.join(QLatin1Char(' '));
}
