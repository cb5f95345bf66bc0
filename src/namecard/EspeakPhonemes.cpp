// SPDX-License-Identifier: MIT
#include "namecard/EspeakPhonemes.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace {
// Turns a written pronunciation into espeak-ng phonemes by walking it from left to right and
// replacing the longest table entry that matches at each position. fromPronunciation normalises
// the text and splits it into alternatives; convertOne strips the delimiters, and isRespelling
// picks convertIpa or convertRespelling, each with its own table. Both lean on the same helpers
// for stress, ignored marks, vowels and base letters. A symbol that none of these accept fails the
// whole alternative with a reason, and the next alternative is tried.
struct Mapping {
    // Compared with text already in lower case and, for kIpa, already rewritten, so a key there
    // spelt with a capital, ɹ, ɡ or an ASCII colon would not match.
    const char16_t* from;
    const char* to;
    bool beforeNoVowel = false; // an r-coloured vowel: only when no vowel follows its r
};

// IPA, as the data writes it, to the phonemes of espeak-ng's en-us voice. Spelling variants of one
// symbol (ɹ, ɡ, ʧ, ":", a tie bar) are made alike before this table is read.
const Mapping kIpa[] = {
    // r-coloured vowels of American English
    {u"ɑːr", "A@", true},
    {u"ɑr", "A@", true},
    {u"aːr", "A@", true},
    {u"ar", "A@", true},
    {u"ɔːr", "O@", true},
    {u"ɔr", "O@", true},
    {u"oːr", "O@", true},
    {u"oʊr", "O@", true},
    {u"or", "O@", true},
    {u"ɛər", "e@", true},
    {u"eər", "e@", true},
    {u"ɛr", "e@", true},
    {u"er", "e@", true},
    {u"ɪər", "i@3", true},
    {u"iər", "i@3", true},
    {u"ɪr", "i@3", true},
    {u"iːr", "i@3", true},
    {u"ir", "i@3", true},
    {u"ʊər", "U@", true},
    {u"ʊr", "U@", true},
    {u"ur", "U@", true},
    {u"ɜːr", "3:", true},
    {u"ɜr", "3:", true},
    {u"ʌr", "3:", true},
    {u"ər", "3", true},
    {u"aɪər", "aI@", true},
    {u"aʊər", "aU@", true},
    // diphthongs and long vowels
    {u"aɪə", "aI@"},
    {u"aʊə", "aU@"},
    {u"eɪ", "eI"},
    {u"ei", "eI"},
    {u"aɪ", "aI"},
    {u"ai", "aI"},
    {u"ʌɪ", "aI"},
    {u"ɔɪ", "OI"},
    {u"oɪ", "OI"},
    {u"aʊ", "aU"},
    {u"au", "aU"},
    {u"oʊ", "oU"},
    {u"əʊ", "oU"},
    {u"ou", "oU"},
    {u"ɪə", "i@"},
    {u"iə", "i@"},
    {u"ɛə", "e@"},
    {u"eə", "e@"},
    {u"ʊə", "U@"},
    {u"iː", "i:"},
    {u"uː", "u:"},
    {u"ɑː", "A:"},
    {u"aː", "A:"},
    {u"ɔː", "O:"},
    {u"oː", "oU"},
    {u"ɜː", "3:"},
    {u"eː", "eI"},
    // short vowels
    {u"i", "i"},
    {u"ɪ", "I"},
    {u"e", "e"},
    {u"ɛ", "E"},
    {u"æ", "a"},
    {u"a", "a"},
    {u"ɑ", "A:"},
    {u"ɒ", "0"},
    {u"ɔ", "O:"},
    {u"o", "o"},
    {u"ʌ", "V"},
    {u"ʊ", "U"},
    {u"u", "u:"},
    {u"ə", "@"},
    {u"ɚ", "3"},
    {u"ɝ", "3:"},
    {u"ɜ", "3:"},
    {u"ɐ", "a#"},
    {u"ɨ", "I#"},
    {u"ᵻ", "I#"},
    {u"ɵ", "@"},
    {u"ɤ", "@"},
    {u"ʉ", "u:"},
    {u"ɯ", "u:"},
    {u"ø", "3:"},
    {u"œ", "3:"},
    {u"y", "j"}, // the data writes y for the sound of "yes"
    // dictionary respelling vowels that turn up among IPA
    {u"ä", "A:"},
    {u"ā", "eI"},
    {u"ē", "i:"},
    {u"ī", "aI"},
    {u"ō", "oU"},
    {u"ü", "u:"},
    {u"ȯ", "O:"},
    // consonants
    {u"tʃ", "tS"},
    {u"dʒ", "dZ"},
    {u"ts", "ts"},
    {u"ch", "tS"},
    {u"sh", "S"},
    {u"p", "p"},
    {u"b", "b"},
    {u"t", "t"},
    {u"d", "d"},
    {u"k", "k"},
    {u"g", "g"},
    {u"c", "k"},
    {u"q", "k"},
    {u"f", "f"},
    {u"v", "v"},
    {u"ʋ", "v"},
    {u"θ", "T"},
    {u"ð", "D"},
    {u"s", "s"},
    {u"z", "z"},
    {u"ʃ", "S"},
    {u"ʒ", "Z"},
    {u"ɕ", "S"},
    {u"ʂ", "S"},
    {u"ʑ", "Z"},
    {u"ʐ", "Z"},
    {u"h", "h"},
    {u"ħ", "h"},
    {u"ɦ", "h"},
    {u"x", "x"},
    {u"χ", "x"},
    {u"ɣ", "Q"},
    {u"ç", "C"},
    {u"ɟ", "J"},
    {u"ʔ", "?"},
    {u"m", "m"},
    {u"ɱ", "m"},
    {u"n", "n"},
    {u"ŋ", "N"},
    {u"ɲ", "n^"},
    {u"l", "l"},
    {u"ɫ", "l"},
    {u"ɬ", "l"},
    {u"ʎ", "l^"},
    {u"ɾ", "*"},
    {u"ʁ", "r"},
    {u"ʀ", "r"},
    {u"ɻ", "r"},
    {u"j", "j"},
    {u"ʝ", "j"},
    {u"w", "w"},
    {u"β", "B"},
    {u"ε", "E"}, // Greek and Cyrillic look-alikes typed for IPA letters
    {u"α", "A:"},
    {u"ә", "@"},
    {u"а", "a"},
};

// Dictionary respellings ("NO-lee-ah", "sil-ˈvä-nə"), read a syllable at a time.
const Mapping kRespelling[] = {
    {u"eye", "aI"},       {u"igh", "aI"},      {u"air", "e@", true}, {u"eer", "i@3", true}, {u"ear", "i@3", true},
    {u"oor", "U@", true}, {u"ar", "A@", true}, {u"är", "A@", true},  {u"or", "O@", true},   {u"er", "3", true},
    {u"ər", "3", true},   {u"ir", "3:", true}, {u"ur", "3:", true},  {u"ah", "A:"},         {u"aa", "A:"},
    {u"aw", "O:"},        {u"au", "O:"},       {u"ay", "eI"},        {u"ai", "aI"},         {u"ey", "eI"},
    {u"ee", "i:"},        {u"ea", "i:"},       {u"eh", "E"},         {u"ew", "ju:"},        {u"ie", "aI"},
    {u"ih", "I"},         {u"oh", "oU"},       {u"oa", "oU"},        {u"oe", "oU"},         {u"oo", "u:"},
    {u"ow", "aU"},        {u"oy", "OI"},       {u"oi", "OI"},        {u"ou", "u:"},         {u"uh", "V"},
    {u"uu", "U"},         {u"ue", "u:"},       {u"ch", "tS"},        {u"sh", "S"},          {u"zh", "Z"},
    {u"th", "T"},         {u"dh", "D"},        {u"ng", "N"},         {u"kh", "x"},          {u"ph", "f"},
    {u"wh", "w"},         {u"ck", "k"},        {u"qu", "kw"},        {u"ä", "A:"},          {u"ā", "eI"},
    {u"ē", "i:"},         {u"ī", "aI"},        {u"ō", "oU"},         {u"ü", "u:"},          {u"u\u0307", "U"},
    {u"ȯ", "O:"},         {u"ə", "@"},         {u"j", "dZ"},         {u"c", "k"},           {u"x", "ks"},
    {u"q", "k"},          {u"b", "b"},         {u"d", "d"},          {u"f", "f"},           {u"g", "g"},
    {u"h", "h"},          {u"k", "k"},         {u"l", "l"},          {u"m", "m"},           {u"n", "n"},
    {u"p", "p"},          {u"s", "s"},         {u"t", "t"},          {u"v", "v"},           {u"w", "w"},
    {u"z", "z"},
};

// Short vowels of a respelling: one sound in an open syllable ("NO"), another in a closed one ("lin").
struct ShortVowel {
    char16_t letter;
    // Taken when nothing but vowels, or nothing at all, follows in the syllable.
    const char* open;
    const char* closed;
};
const ShortVowel kShortVowels[] = {
    {u'a', "A:", "a"}, {u'e', "e", "E"}, {u'i', "i:", "I"}, {u'o', "oU", "0"}, {u'u', "u:", "V"}, {u'y', "aI", "I"},
};

// The letters only IPA uses: a text with one of them is IPA, whatever else it holds.
const QString kIpaOnly = QStringLiteral("ɪɛæɑɒɔʊʌɜʃʒθðŋːɡɹɾʤʧɚɝɐɨᵻʔɲʎβχʁʀçɣɕʂʐʑɫɬħɦʋʝɱʕɵʉɯɤøœɶʦ\u0361\u035c");

// Used to tell whether an r leads into a vowel and whether a syllable is open. y counts as a vowel
// here although it can also stand for the sound of "yes".
bool isVowelLetter(QChar c) {
    static const QString vowels = QStringLiteral("aeiouyæɑɒɔəɛɜɪʊʌɐɚɝɨᵻɵɤʉɯøœäāēīōüȯεαәа") + QChar(0x00e0) /* à */;
    if (vowels.contains(c.toLower()))
        return true;
    const QString d = c.decomposition(); // an accented vowel: é, ô
    return !d.isEmpty() && d.at(0) != c && vowels.contains(d.at(0).toLower());
}

// The base letter of an accented Latin letter ("é" gives "e"), or a null character.
QChar baseLetter(QChar c) {
    // Limited to ASCII bases. The converters put the result back into the text and read it again,
    // and an ASCII letter has no decomposition of its own, so the second reading cannot come back
    // here with the same position.
    const QString d = c.decomposition();
    return !d.isEmpty() && d.at(0) != c && d.at(0).unicode() < 0x80 ? d.at(0) : QChar();
}

// The vector points into the given table, which has to outlive it. The order lets "aɪə" win over
// "aɪ" and "a", wherever the entries stand in the table.
std::vector<const Mapping*> longestFirst(const Mapping* begin, const Mapping* end) {
    std::vector<const Mapping*> out;
    for (const Mapping* m = begin; m != end; ++m)
        out.push_back(m);
    std::stable_sort(out.begin(), out.end(), [](const Mapping* a, const Mapping* b) {
        return std::char_traits<char16_t>::length(a->from) > std::char_traits<char16_t>::length(b->from);
    });
    return out;
}

// The mapping that matches at pos, longest first, or nullptr.
const Mapping* match(const std::vector<const Mapping*>& table, const QString& s, qsizetype pos, qsizetype end) {
    for (const Mapping* m : table) {
        const QStringView from(m->from);
        if (pos + from.size() > end || QStringView(s).mid(pos, from.size()) != from)
            continue;
        // An r before a vowel belongs to the next syllable, so the r-coloured entry is passed over
        // for a shorter one. In "ɑːrə" the entry "ɑːr" is refused, "ɑː" gives A: and the r is then
        // written by itself; in a final "ɑːr" the entry holds and gives A@.
        if (m->beforeNoVowel && pos + from.size() < end && isVowelLetter(s.at(pos + from.size())))
            continue;
        return m;
    }
    return nullptr;
}

bool isStress(QChar c) {
    return c == u'ˈ' || c == u'\'' || c == u'ˊ' || c == u'‘' || c == u'’' || c == u'ˌ';
}
// Call it only for a character isStress accepts: whatever is not the secondary mark comes back as
// primary stress.
char stressMark(QChar c) {
    return c == u'ˌ' ? ',' : '\'';
}

// Marks that change nothing espeak-ng can say: syllable breaks, optional sounds, aspiration, tones.
bool isIgnored(QChar c) {
    static const QString ignored = QStringLiteral(".·-‐()ˑʰʲʷˠʱʳˤᵊ˥˦˧˨˩\u00ad");
    // A combining mark still separate after NFC, such as the tilde over ɛ, is skipped and its
    // letter keeps the plain sound.
    return ignored.contains(c) || c.category() == QChar::Mark_NonSpacing;
}

QString cannotSay(QChar c) {
    return QStringLiteral("no phoneme for \u201c%1\u201d").arg(c);
}

// Writes out only on success and reason only on failure. The order of the tests matters: the table
// comes before the base letter, so that ä keeps its own sound instead of being read as a, and
// before the ignored marks, so that an entry can take a length mark with its vowel.
bool convertIpa(QString s, QString* out, QString* reason) {
    static const std::vector<const Mapping*> table = longestFirst(std::begin(kIpa), std::end(kIpa));
    s.replace(u'ɹ', u'r').replace(u'ɡ', u'g').replace(u':', u'ː');
    s.replace(QStringLiteral("ʧ"), QStringLiteral("tʃ")).replace(QStringLiteral("ʤ"), QStringLiteral("dʒ"));
    s.replace(QStringLiteral("ʦ"), QStringLiteral("ts"));
    // Tie bars have to go before matching. "ɔ͡ɪ" must be read as "ɔɪ", which gives OI; with the
    // bar left in, the two letters would be matched apart and give O:I.
    s.remove(QChar(0x0361)).remove(QChar(0x035c)).remove(QChar(0x035e)).remove(QChar(0x035f));
    QString latin;
    for (QChar c : std::as_const(s))
        latin += c.unicode() < 0x80 ? c.toLower() : c;
    s = latin;
    QString o;
    for (qsizetype i = 0; i < s.size();) {
        const QChar c = s.at(i);
        if (isStress(c)) {
            o += QLatin1Char(stressMark(c));
            ++i;
        } else if (c == u' ') {
            // An ignored mark between two spaces would otherwise leave a double space in the
            // output.
            if (!o.isEmpty() && !o.endsWith(QLatin1Char(' ')))
                o += QLatin1Char(' ');
            ++i;
        } else if (const Mapping* m = match(table, s, i, s.size())) {
            o += QLatin1String(m->to);
            i += qsizetype(std::char_traits<char16_t>::length(m->from));
        } else if (c == u'r') {
            // An r before a vowel starts its syllable; elsewhere it is the r of a coda.
            o += QLatin1String(i + 1 < s.size() && isVowelLetter(s.at(i + 1)) ? "r" : "r-");
            ++i;
        } else if (c == u'ː' || isIgnored(c)) {
            ++i;
        } else if (const QChar base = baseLetter(c); !base.isNull()) {
            // i stays where it is, so the next turn matches the base letter together with what
            // follows: "éɪ" becomes "eɪ" and gives eI.
            s[i] = base;
        } else {
            *reason = cannotSay(c);
            return false;
        }
    }
    *out = o.trimmed();
    return true;
}

// Cuts the text into syllables, writes the stress mark ahead of each stressed one, then converts
// its letters. "NO-lee-ah" gives 'noUli:A: because NO is in capitals and its o ends an open
// syllable. "ˈkär-(ˌ)lō" gives 'kA@,loU, with "är" taken as one entry.
bool convertRespelling(const QString& s, QString* out, QString* reason) {
    static const std::vector<const Mapping*> table = longestFirst(std::begin(kRespelling), std::end(kRespelling));
    // Capitals mark the stressed syllable, unless everything is in capitals.
    bool hasSmall = false;
    // "ANNA" has no small letter, so its capitals say nothing about stress and no mark is added.
    for (QChar c : s)
        hasSmall = hasSmall || (c.isLower() && c.unicode() < 0x80);
    QString o;
    // Held until the next syllable starts, since a bracket can stand between the mark and its
    // sounds, as in "(ˌ)lō".
    char pendingStress = 0;
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (isStress(c)) {
            pendingStress = stressMark(c);
            ++i;
            continue;
        }
        if (c == u'-' || c == u' ' || c == u'.' || c == u'(' || c == u')' || c == u'·') {
            if (c == u' ' && !o.isEmpty() && !o.endsWith(QLatin1Char(' ')))
                o += QLatin1Char(' ');
            ++i;
            continue;
        }
        // The separators in this loop have to be the ones skipped above. One known only here would
        // give an empty syllable, and i would not advance.
        qsizetype end = i;
        while (end < s.size() && !isStress(s.at(end)) && !QStringLiteral("- .()·").contains(s.at(end)))
            ++end;
        const QString syllable = s.mid(i, end - i);
        QString small = syllable.toLower();
        // The last test keeps out a syllable of characters without case, which equals its own
        // upper case. Capitals override a mark read just before them.
        if (hasSmall && syllable == syllable.toUpper() && syllable != small)
            pendingStress = '\'';
        if (pendingStress)
            o += QLatin1Char(pendingStress);
        pendingStress = 0;
        for (qsizetype j = 0; j < small.size();) {
            const QChar l = small.at(j);
            // A doubled consonant is one sound: "ll", "ss".
            if (j > 0 && l == small.at(j - 1) && !isVowelLetter(l)) {
                ++j;
                continue;
            }
            if (l == u'y' && j + 1 < small.size() && isVowelLetter(small.at(j + 1))) { // "yah"
                o += QLatin1Char('j');
                ++j;
                continue;
            }
            if (l == u'r') {
                o += QLatin1String(j + 1 < small.size() && isVowelLetter(small.at(j + 1)) ? "r" : "r-");
                ++j;
                continue;
            }
            if (const Mapping* m = match(table, small, j, small.size())) {
                o += QLatin1String(m->to);
                j += qsizetype(std::char_traits<char16_t>::length(m->from));
                continue;
            }
            const auto v = std::find_if(std::begin(kShortVowels), std::end(kShortVowels),
                                        [l](const ShortVowel& sv) { return l == QChar(sv.letter); });
            if (v != std::end(kShortVowels)) {
                // Starts true, so a vowel that ends its syllable is open; one consonant after it,
                // as in "lin", closes it and the i gives I.
                bool open = true;
                for (qsizetype k = j + 1; k < small.size(); ++k)
                    open = open && isVowelLetter(small.at(k));
                o += QLatin1String(open ? v->open : v->closed);
                ++j;
                continue;
            }
            if (isIgnored(l)) {
                ++j;
                continue;
            }
            if (const QChar base = baseLetter(l); !base.isNull()) {
                small[j] = base;
                continue;
            }
            *reason = cannotSay(l);
            return false;
        }
        // Taken from the original text, because lowering the case can change the length of small
        // and j counts in small.
        i = end;
    }
    *out = o.trimmed();
    return true;
}

// IPA unless nothing in it is only IPA and it has what respellings have: hyphens between letters,
// capitals, or the vowels with marks of a dictionary.
bool isRespelling(const QString& s) {
    // One such letter settles for IPA before hyphens or capitals are looked at. ə is not among
    // them, as respellings use it too: "sil-ˈvä-nə" goes on to the pattern below and is caught by
    // its hyphen.
    for (QChar c : s)
        if (kIpaOnly.contains(c))
            return false;
    // Unicode has no single character for u with a dot above, so it is still two after NFC and
    // needs a branch of its own.
    static const QRegularExpression respelled(QStringLiteral("\\w-|-\\w|[A-Z]|[äāēīōüȯ]|u\u0307"));
    return s.contains(respelled);
}

EspeakPhonemes::Result convertOne(QString text) {
    text.remove(u'/').remove(u'[').remove(u']').remove(u'"');
    text = text.simplified();
    if (text.isEmpty())
        return {{}, QStringLiteral("no pronunciation")};
    QString out, reason;
    const bool ok = isRespelling(text) ? convertRespelling(text, &out, &reason) : convertIpa(text, &out, &reason);
    if (!ok)
        return {{}, reason};
    // A stress mark with no sound after it says nothing.
    static const QRegularExpression onlyMarks(QStringLiteral("^[',\\s]*$"));
    // The pattern also matches an empty string, so a text of nothing but ignored marks ends here.
    if (out.contains(onlyMarks))
        return {{}, QStringLiteral("no sounds in the pronunciation")};
    return {QStringLiteral("[[%1]]").arg(out), {}};
}
} // namespace

// Tries the alternatives in the order written and returns the first that converts. When none does,
// the caller gets the reason of the first failure, not of the last.
EspeakPhonemes::Result EspeakPhonemes::fromPronunciation(const QString& text) {
    // A slash splits only together with spaces, as in "a / b" or "/a/ /b/". One that touches its
    // letters is left for convertOne to remove.
    static const QRegularExpression alternatives(QStringLiteral("\\s+or\\s+|[,;]|\\s+/\\s+|/\\s+/"));
    // NFC joins a letter and its combining mark where Unicode has one character for the pair,
    // which is how the accented keys of the tables are written.
    const QString whole = text.normalized(QString::NormalizationForm_C).trimmed();
    if (whole.isEmpty())
        return {{}, QStringLiteral("no pronunciation")};
    Result first;
    const QStringList parts = whole.split(alternatives, Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        Result r = convertOne(part);
        if (r.converted())
            return r;
        if (first.reason.isEmpty())
            first = r;
    }
    // The reason is still empty when the text held only separators, such as a lone comma, and no
    // part was tried.
    return first.reason.isEmpty() ? Result{{}, QStringLiteral("no pronunciation")} : first;
}
