// SPDX-License-Identifier: MIT
#include "names/Pronunciation.h"

#include "names/EditDistance.h"
#include "names/NameFold.h"
#include "names/SpellingGroups.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <vector>

namespace {
using Tokens = QStringList;

const QString kPrimary = QStringLiteral("ˈ");

bool isConsonantToken(QStringView p) {
    return !p.isEmpty() && !Pronunciation::IsVowel(p);
}

// Marks that carry no phoneme of their own here: length, tones, aspiration, nasality, the finer
// diacritics. Dropped before reading.
bool isIgnored(char32_t c) {
    switch (c) {
    case U'ː':
    case U'ˑ':
    case U':':
    case U'ʰ':
    case U'ʱ':
    case U'ʲ':
    case U'ʷ':
    case U'ˠ':
    case U'ʔ':
    case U'ʕ':
    case U'˥':
    case U'˦':
    case U'˧':
    case U'˨':
    case U'˩':
    case U'\u0303': // nasal
    case U'\u032F': // non-syllabic
    case U'\u032A':
    case U'\u0325':
    case U'\u031E':
    case U'\u032C':
    case U'\u031F':
    case U'\u0320':
    case U'\u034D':
    case U'\u031A':
    case U'\u0307':
    case U'\u0301':
    case U'\u0304':
    case U'\u030C':
    case U'\u0300':
    case U'\u00AD': // soft hyphen
    case U'\u200B':
    case U'\u200D':
    case U'\u200C':
        return true;
    default:
        return false;
    }
}

bool isBoundary(char32_t c) {
    return c == U'.' || c == U'-' || c == U' ' || c == U'·' || c == U'‿' || c == U'ˌ';
}

bool isPrimaryMark(char32_t c) {
    return c == U'ˈ' || c == U'\'' || c == U'ˊ' || c == U'’' || c == U'‘';
}

// Symbol sequences read as one phoneme or as several, longest first. Foreign vowels become the
// American vowels that speakers of English say for them (Spanish a as in father, e as in they).
struct Mapping {
    QStringView from;
    QStringView to; // phonemes separated by spaces; empty to drop
};
const Mapping kMappings[] =
    {
        {u"t͡ʃ", u"tʃ"},  {u"d͡ʒ", u"dʒ"},  {u"t͜ʃ", u"tʃ"},  {u"d͜ʒ", u"dʒ"},  {u"t͡s", u"t s"}, {u"d͡z", u"d z"},
        {u"tʃ", u"tʃ"},  {u"dʒ", u"dʒ"},  {u"ʧ", u"tʃ"},   {u"ʤ", u"dʒ"},   {u"ʦ", u"t s"},  {u"ʣ", u"d z"},
        {u"ɜr", u"ə r"}, {u"ɜɹ", u"ə r"}, {u"ɝ", u"ə r"},  {u"ɚ", u"ə r"},  {u"ɜ", u"ə r"},  {u"eɪ", u"eɪ"},
        {u"ei", u"eɪ"},  {u"ej", u"eɪ"},  {u"aɪ", u"aɪ"},  {u"ai", u"aɪ"},  {u"aj", u"aɪ"},  {u"ɑɪ", u"aɪ"},
        {u"ʌɪ", u"aɪ"},  {u"aʊ", u"aʊ"},  {u"au", u"aʊ"},  {u"aw", u"aʊ"},  {u"ɑʊ", u"aʊ"},  {u"ɔɪ", u"ɔɪ"},
        {u"ɔi", u"ɔɪ"},  {u"oɪ", u"ɔɪ"},  {u"oi", u"ɔɪ"},  {u"ɔj", u"ɔɪ"},  {u"oʊ", u"oʊ"},  {u"əʊ", u"oʊ"},
        {u"ou", u"oʊ"},  {u"ow", u"oʊ"},  {u"eə", u"ɛ r"}, {u"ɛə", u"ɛ r"}, {u"i", u"i"},    {u"ɪ", u"ɪ"},
        {u"ɨ", u"ɪ"},    {u"ᵻ", u"ɪ"},    {u"e", u"eɪ"},   {u"ɛ", u"ɛ"},    {u"ε", u"ɛ"},    {u"æ", u"æ"},
        {u"a", u"ɑ"},    {u"ɑ", u"ɑ"},    {u"ɒ", u"ɑ"},    {u"ɐ", u"ə"},    {u"ɔ", u"ɔ"},    {u"o", u"oʊ"},
        {u"ɵ", u"oʊ"},   {u"ʊ", u"ʊ"},    {u"u", u"u"},    {u"ɯ", u"u"},    {u"ʉ", u"u"},    {u"ʌ", u"ʌ"},
        {u"ə", u"ə"},    {u"ә", u"ə"},    {u"Ə", u"ə"},    {u"ᵊ", u"ə"},    {u"ø", u"ə"},    {u"œ", u"ə"},
        {u"p", u"p"},    {u"b", u"b"},    {u"t", u"t"},    {u"d", u"d"},    {u"k", u"k"},    {u"c", u"k"},
        {u"q", u"k"},    {u"g", u"g"},    {u"ɡ", u"g"},    {u"ɣ", u"g"},    {u"ɟ", u"g"},    {u"f", u"f"},
        {u"v", u"v"},    {u"ʋ", u"v"},    {u"β", u"b"},    {u"θ", u"θ"},    {u"ð", u"ð"},    {u"s", u"s"},
        {u"z", u"z"},    {u"ʃ", u"ʃ"},    {u"ɕ", u"ʃ"},    {u"ʂ", u"ʃ"},    {u"ʒ", u"ʒ"},    {u"ʑ", u"ʒ"},
        {u"ʐ", u"ʒ"},    {u"h", u"h"},    {u"ɦ", u"h"},    {u"ħ", u"h"},    {u"x", u"h"},    {u"χ", u"h"},
        {u"ç", u"h"},    {u"m", u"m"},    {u"ɱ", u"m"},    {u"n", u"n"},    {u"ɲ", u"n j"},  {u"ŋ", u"ŋ"},
        {u"l", u"l"},    {u"ɫ", u"l"},    {u"ɬ", u"l"},    {u"ʎ", u"l j"},  {u"r", u"r"},    {u"ɹ", u"r"},
        {u"ɻ", u"r"},    {u"ɾ", u"r"},    {u"ɽ", u"r"},    {u"ʁ", u"r"},    {u"ʀ", u"r"},    {u"j", u"j"},
        {u"ʝ", u"j"},    {u"w", u"w"},    {u"ʍ", u"w"},    {u"y", u"y"}, // y is decided by its neighbours below
};

// The mappings by their first symbol, so that reading a symbol tries only the few that can match.
const QList<const Mapping*>& mappingsFrom(QChar first) {
    static const QHash<QChar, QList<const Mapping*>> byFirst = [] {
        QHash<QChar, QList<const Mapping*>> out;
        for (const Mapping& m : kMappings)
            out[m.from.front()].append(&m);
        return out;
    }();
    static const QList<const Mapping*> none;
    const auto it = byFirst.constFind(first);
    return it == byFirst.cend() ? none : *it;
}

// What a form is read from: the phonemes, where each primary stress mark stood, and which phonemes
// were marked syllabic (a consonant with U+0329).
struct Reading {
    Tokens phonemes;
    QList<bool> stressedBefore; // a primary mark stood before this phoneme
    QList<bool> boundaryBefore; // a syllable or word break stood before this phoneme
    bool ok = true;
};

// The first alternative of a text that may hold several.
QStringView firstAlternative(QStringView text) {
    qsizetype cut = text.size();
    for (QStringView sep : {QStringView(u" or "), QStringView(u","), QStringView(u";"), QStringView(u"~")}) {
        const qsizetype at = text.indexOf(sep);
        if (at > 0 && at < cut)
            cut = at;
    }
    return text.left(cut);
}

Reading read(QStringView ipa) {
    Reading r;
    QString s;
    for (const char32_t c : firstAlternative(ipa).toString().toUcs4()) {
        if (c == U'/' || c == U'[' || c == U']' || c == U'(' || c == U')' || c == U'"' || isIgnored(c))
            continue;
        s += QString::fromUcs4(&c, 1);
    }
    s = s.trimmed();
    bool stressNext = false, boundaryNext = false;
    qsizetype i = 0;
    while (i < s.size()) {
        const char32_t c = s.at(i).unicode();
        if (isPrimaryMark(c)) {
            stressNext = true;
            boundaryNext = true;
            ++i;
            continue;
        }
        if (isBoundary(c)) {
            boundaryNext = true;
            ++i;
            continue;
        }
        if (c == U'\u0329' || c == U'\u030D') { // syllabic: a schwa before the consonant makes its syllable
            if (!r.phonemes.isEmpty() && isConsonantToken(r.phonemes.last())) {
                r.phonemes.insert(r.phonemes.size() - 1, QStringLiteral("ə"));
                r.stressedBefore.insert(r.stressedBefore.size() - 1, false);
                r.boundaryBefore.insert(r.boundaryBefore.size() - 1, false);
            }
            ++i;
            continue;
        }
        if (c == U'\u0361' || c == U'\u035C') { // a tie bar not part of a known affricate
            ++i;
            continue;
        }
        const Mapping* found = nullptr;
        for (const Mapping* m : mappingsFrom(s.at(i)))
            if (QStringView(s).mid(i).startsWith(m->from) && (!found || m->from.size() > found->from.size()))
                found = m;
        if (!found) {
            r.ok = false;
            return r;
        }
        bool first = true;
        for (QStringView p : found->to.split(u' ', Qt::SkipEmptyParts)) {
            r.phonemes << p.toString();
            r.stressedBefore << (first && stressNext);
            r.boundaryBefore << (first && boundaryNext);
            first = false;
        }
        stressNext = boundaryNext = false;
        i += found->from.size();
    }
    // y: a consonant before a vowel, else the vowel of "myth" (Kathryn written /ˈkæθ.ryn/).
    for (qsizetype k = 0; k < r.phonemes.size(); ++k)
        if (r.phonemes[k] == QLatin1String("y")) {
            const bool vowelNext = k + 1 < r.phonemes.size() && Pronunciation::IsVowel(r.phonemes[k + 1]);
            r.phonemes[k] = vowelNext ? QStringLiteral("j") : QStringLiteral("ɪ");
        }
    return r;
}

// Two consonants that may begin a syllable together in English (a stop or f/θ/ʃ before r, l or w; s
// before a stop, a nasal, l or w).
bool legalOnset(QStringView a, QStringView b) {
    static const QSet<QString> kOnsets = {
        QStringLiteral("pr"), QStringLiteral("br"), QStringLiteral("tr"), QStringLiteral("dr"), QStringLiteral("kr"),
        QStringLiteral("gr"), QStringLiteral("fr"), QStringLiteral("θr"), QStringLiteral("ʃr"), QStringLiteral("pl"),
        QStringLiteral("bl"), QStringLiteral("kl"), QStringLiteral("gl"), QStringLiteral("fl"), QStringLiteral("sl"),
        QStringLiteral("tw"), QStringLiteral("dw"), QStringLiteral("kw"), QStringLiteral("gw"), QStringLiteral("sw"),
        QStringLiteral("θw"), QStringLiteral("sp"), QStringLiteral("st"), QStringLiteral("sk"), QStringLiteral("sm"),
        QStringLiteral("sn"), QStringLiteral("pj"), QStringLiteral("bj"), QStringLiteral("kj"), QStringLiteral("mj"),
        QStringLiteral("fj"), QStringLiteral("vj"), QStringLiteral("hj"), QStringLiteral("nj"), QStringLiteral("lj"),
    };
    return kOnsets.contains(a.toString() + b.toString());
}

// The syllable of every phoneme: each vowel is a syllable's nucleus; of the consonants between two
// vowels the next syllable takes the last one, or the last two where English lets them begin a syllable
// together; a break written in the source between two consonants is kept.
QList<int> syllabify(const Reading& r) {
    const Tokens& p = r.phonemes;
    QList<int> nuclei;
    for (qsizetype i = 0; i < p.size(); ++i)
        if (Pronunciation::IsVowel(p[i]))
            nuclei << int(i);
    QList<int> starts; // first phoneme of each syllable after the first
    for (qsizetype n = 1; n < nuclei.size(); ++n) {
        const int a = nuclei[n - 1], b = nuclei[n];
        const int consonants = b - a - 1;
        int start = b;
        bool written = false;
        for (int k = a + 1; k <= b; ++k)
            if (r.boundaryBefore[k] && (k < b || consonants == 0)) {
                // Trust a written break unless it would leave a consonant no English syllable starts with.
                if (k == b || p[k] != QStringView(u"ŋ")) {
                    start = k;
                    written = true;
                    break;
                }
            }
        if (!written && consonants >= 1) {
            start = b - 1;
            if (consonants >= 2 && legalOnset(p[b - 2], p[b - 1]))
                start = b - 2;
            if (p[start] == QStringView(u"ŋ"))
                start = b - 1 == start ? b : start + 1;
        }
        starts << start;
    }
    QList<int> of(p.size(), 0);
    int s = 0, next = 0;
    for (qsizetype i = 0; i < p.size(); ++i) {
        if (next < starts.size() && i == starts[next]) {
            ++s;
            ++next;
        }
        of[i] = s;
    }
    return of;
}

// How a vowel two or more syllables before the stress is read. English gives it a secondary stress, so it
// keeps its quality in speech (Eliana /ˌɛ.liˈɑ.nə/ is not Aliana, nor Ulyana); which front vowel the
// sources write there varies (Isabella, Esabella), so the front vowels are one sound.
enum class Pretonic { Reduced, Kept };

bool isFrontVowel(QStringView p) {
    return p == QLatin1String("i") || p == QStringView(u"ɪ") || p == QLatin1String("e") || p == QStringView(u"eɪ") ||
           p == QStringView(u"ɛ");
}

// Every unstressed vowel said as a schwa, except the final i of Emily, a final oʊ, eɪ or u, and the
// diphthongs aɪ, aʊ, ɔɪ, which keep their sound unstressed. A form without a stress mark is stressed on its first
// syllable, as most names are.
Tokens reduced(const Pronunciation::Form& f, Pretonic pretonic = Pretonic::Reduced) {
    Tokens out = f.phonemes;
    const int stressed = f.stress < 0 ? 0 : f.stress;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QString& p = out[i];
        if (!Pronunciation::IsVowel(p) || f.syllableOf[i] == stressed)
            continue;
        if (p == QStringView(u"aɪ") || p == QStringView(u"aʊ") || p == QStringView(u"ɔɪ"))
            continue;
        if (pretonic == Pretonic::Kept && f.syllableOf[i] <= stressed - 2 && isFrontVowel(p)) {
            out[i] = QStringLiteral("ɛ");
            continue;
        }
        // A name's last vowel keeps its sound unless it is a schwa: Milo is not Myla, Mio not Mia.
        if (i == out.size() - 1 && (p == QStringView(u"oʊ") || p == QStringView(u"eɪ") || p == QLatin1String("u")))
            continue;
        // The final i of Emily and the i before a vowel (Olivia /əˈlɪ.vi.ə/) keep their sound.
        const bool beforeVowel =
            i + 1 < out.size() &&
            (Pronunciation::IsVowel(out[i + 1]) ||
             (out[i + 1] == QLatin1String("j") && i + 2 < out.size() && Pronunciation::IsVowel(out[i + 2])));
        if ((p == QLatin1String("i") || p == QStringView(u"ɪ")) && (i == out.size() - 1 || beforeVowel)) {
            out[i] = QStringLiteral("i");
            continue;
        }
        out[i] = QStringLiteral("ə");
    }
    return out;
}

// Stressed vowels that the data's sources write apart for one sound: the cot-caught merger of most
// of America.
QString soundClass(const QString& p) {
    if (p == QStringView(u"ɔ"))
        return QStringLiteral("ɑ");
    if (p == QStringView(u"ʌ"))
        return QStringLiteral("ə");
    // Sources write the stressed vowel of Camila and Camilla, Amelia and Ameliah as i or ɪ alike.
    if (p == QStringView(u"ɪ"))
        return QStringLiteral("i");
    return p;
}

// A stressed a after the first syllable is the a of a name from another language (Muhammad, Mohamed,
// Gianna, Eliana), which American sources write as in father or as in cat as they please; a first
// syllable's a is two sounds (Danny, Donny).
bool isLaterStressedA(const Pronunciation::Form& f, qsizetype i, QStringView p) {
    return p == QStringView(u"æ") && f.stress > 0 && f.syllableOf.value(i) == f.stress;
}

// The phonemes compared for sound, each with whether it may be there or not without making another name.
struct Sound {
    Tokens t;
    QList<bool> weak;
};

Sound soundTokens(const Pronunciation::Form& f, Pretonic pretonic) {
    const Tokens r = reduced(f, pretonic);
    const int stressed = f.stress < 0 ? 0 : f.stress;
    Sound s;
    for (qsizetype i = 0; i < r.size(); ++i) {
        QString p = soundClass(r[i]);
        if (isLaterStressedA(f, i, p))
            p = QStringLiteral("ɑ");
        const bool vowelNext = i + 1 < r.size() && Pronunciation::IsVowel(r[i + 1]);
        const bool consonantBefore = i > 0 && isConsonantToken(r[i - 1]);
        // A glide after a consonant is the same sound as an unstressed i before the vowel: Amelia /əˈmi.li.ə/
        // and /əˈmil.jə/, William /ˈwɪl.jəm/ and /ˈwɪ.li.əm/.
        if (p == QLatin1String("j") && consonantBefore && vowelNext)
            p = QStringLiteral("i");
        // The glide between i or u and the vowel after it is heard in one source and not another (Mia).
        if (((p == QLatin1String("j") && i > 0 && soundClass(r[i - 1]) == QLatin1String("i")) ||
             (p == QLatin1String("w") && i > 0 && r[i - 1] == QLatin1String("u"))) &&
            vowelNext)
            continue;
        bool weak = false;
        if (i > 0 && i + 1 < r.size()) {
            const bool between = consonantBefore && isConsonantToken(r[i + 1]);
            if (p == QStringView(u"ə"))
                weak = between;
            else if (p == QLatin1String("h"))
                weak = true;
            else if (p == QLatin1String("i") && i + 2 < r.size() && r[i + 1] == QStringView(u"ə") &&
                     f.syllableOf.value(i) != stressed)
                // William and Willam; not the i of Amelia's last syllable (Amila is another name), nor one
                // before a stressed vowel (Eliana and Alana).
                weak = true;
        }
        s.t << p;
        s.weak << weak;
    }
    return s;
}

QString joined(const Tokens& t) {
    return t.join(QString());
}

// The phonemes as written, whatever syllable the source stressed: the sources often stress a rare
// spelling where they please (Elianah /ˈɛ.li.ə.nə/ beside Eliana /ɛ.liˈɑ.nə/), so the same sounds
// under another stress also sound alike.
QString stressFree(const Pronunciation::Form& f) {
    Tokens t = f.phonemes;
    for (QString& p : t)
        p = soundClass(p);
    return joined(t);
}

// The sounds with one weak sound left out, each once. Never the first sound, and never the last: Anna
// and Ann, Ella and El are two names.
QStringList deletions(const Sound& s) {
    const Tokens& t = s.t;
    QStringList out;
    for (qsizetype i = 1; i + 1 < t.size(); ++i)
        if (s.weak[i]) {
            Tokens d = t;
            d.removeAt(i);
            const QString k = joined(d);
            if (!out.contains(k))
                out << k;
        }
    return out;
}
} // namespace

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
    if (phonemes.isEmpty())
        return {};
    QString out = QStringLiteral("/");
    for (qsizetype i = 0; i < phonemes.size(); ++i) {
        const int s = syllableOf.value(i);
        const bool starts = i == 0 || syllableOf.value(i - 1) != s;
        if (starts && s == stress && syllables() > 1)
            out += kPrimary;
        else if (starts && i > 0)
            out += QLatin1Char('.');
        out += phonemes[i];
    }
    return out + QLatin1Char('/');
}

Pronunciation::Form Pronunciation::FromIpa(QStringView ipa) {
    if (IsRespelling(ipa))
        return {};
    Reading r = read(ipa);
    Form f;
    if (!r.ok || r.phonemes.isEmpty())
        return f;
    f.phonemes = r.phonemes;
    r.phonemes.clear();
    // One consonant written twice is said once (/ˈtɛə.ri/ read as ɛ r r).
    for (qsizetype i = f.phonemes.size() - 1; i > 0; --i)
        if (f.phonemes[i] == f.phonemes[i - 1] && !IsVowel(f.phonemes[i])) {
            f.phonemes.removeAt(i);
            r.stressedBefore[i - 1] = r.stressedBefore[i - 1] || r.stressedBefore[i];
            r.stressedBefore.removeAt(i);
            r.boundaryBefore.removeAt(i);
        }
    // Final ɪ is the i of happy, whichever the source wrote.
    if (f.phonemes.last() == QStringView(u"ɪ"))
        f.phonemes.last() = QStringLiteral("i");
    if (f.syllables() == 0)
        return {};
    r.phonemes = f.phonemes;
    f.syllableOf = syllabify(r);
    for (qsizetype i = 0; i < f.phonemes.size() && f.stress < 0; ++i)
        if (r.stressedBefore[i])
            for (qsizetype k = i; k < f.phonemes.size(); ++k)
                if (IsVowel(f.phonemes[k])) {
                    f.stress = f.syllableOf[k];
                    break;
                }
    if (f.stress < 0 && f.syllables() == 1)
        f.stress = 0;
    return f;
}

Pronunciation::Form Pronunciation::FromIpa(QStringView ipa, QStringView spelling) {
    if (IsRespelling(ipa, spelling))
        return {};
    Form f = FromIpa(ipa);
    if (f.isEmpty())
        return f;
    // Sources that drop the r after a vowel (British) write Oliver /ˈɒlɪvə/: the American form has it.
    const QString s = spelling.toString().toLower();
    const QString& last = f.phonemes.last();
    const bool rSpelled = s.endsWith(QLatin1String("er")) || s.endsWith(QLatin1String("ar")) ||
                          s.endsWith(QLatin1String("or")) || s.endsWith(QLatin1String("ur")) ||
                          s.endsWith(QLatin1String("yr")) || s.endsWith(QLatin1String("ir"));
    if (rSpelled && IsVowel(last) && last != QLatin1String("i") && last != QStringView(u"eɪ") &&
        last != QStringView(u"aɪ") && last != QStringView(u"oʊ")) {
        f.phonemes << QStringLiteral("r");
        f.syllableOf << f.syllableOf.last();
    }
    return f;
}

bool Pronunciation::IsRespelling(QStringView text) {
    // Capitals for the stressed syllable (NO-lee-ah) or a dictionary's marked letters (ˈkär-(ˌ)lō).
    for (const QChar c : text) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            return true;
        if (QStringView(u"āēīōūäëïöüáéíóúàèìòùâêîôûǎěǐǒǔăĕĭŏŭ").contains(c))
            return true;
    }
    return false;
}

bool Pronunciation::IsRespelling(QStringView text, QStringView spelling) {
    if (IsRespelling(text))
        return true;
    // Syllables parted by hyphens and spelled out in English letters ("an-jroo", "ˈjak-sən" for Jaxson,
    // where j is the English letter, not the IPA glide).
    for (QStringView digraph : {u"ee", u"oo", u"igh"}) // IPA writes length with ː
        if (text.contains(digraph))
            return true;
    // Plain letters alone: IPA between slashes (/ki/) when its source meant IPA, else English letters.
    bool plain = true;
    for (const QChar c : text)
        if (c.unicode() > 0x7F && !isPrimaryMark(c.unicode()) && c != u'ˌ')
            plain = false;
    const bool delimited = text.contains(u'/') || text.contains(u'[');
    if (plain && (!delimited || text.contains(u'-')))
        return true;
    if (!text.contains(u'-'))
        return false;
    for (QStringView digraph : {u"oo", u"ee", u"ah", u"uh", u"ay", u"oh", u"ey", u"ew", u"igh", u"eye"})
        if (text.contains(digraph))
            return true;
    const QString s = NameFold::Fold(spelling);
    const QStringView t = QStringView(text).trimmed();
    qsizetype first = 0;
    while (first < t.size() && (!t.at(first).isLetter() || isPrimaryMark(t.at(first).unicode()) || t.at(first) == u'ˌ'))
        ++first;
    return s.startsWith(u'j') && first < t.size() && t.at(first) == u'j';
}

QString Pronunciation::SpellingKey(const Form& form) {
    if (form.isEmpty())
        return {};
    Tokens t = reduced(form);
    // Only the vowels most of America says alike; Camila and Camilla stay two spellings apart.
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t[i] == QStringView(u"ɔ") || isLaterStressedA(form, i, t[i]))
            t[i] = QStringLiteral("ɑ");
        else if (t[i] == QStringView(u"ʌ"))
            t[i] = QStringLiteral("ə");
    // A schwa between a consonant and the r, l, n or m that can carry its syllable alone is said or
    // not as the speaker goes (Katherine and Kathryn, Michael /ˈmaɪ.kəl/ and /ˈmaɪ.kl̩/); never in the
    // first syllable, which would lose its vowel.
    for (qsizetype i = 2; i + 1 < t.size(); ++i) {
        if (t[i] != QStringView(u"ə") || !isConsonantToken(t[i - 1]) || !Pronunciation::IsVowel(t[i - 2]))
            continue;
        const QString& next = t[i + 1];
        if (next == QLatin1String("r") || next == QLatin1String("l") || next == QLatin1String("n") ||
            next == QLatin1String("m"))
            t.removeAt(i);
    }
    return joined(t);
}

QStringList Pronunciation::SoundKeys(const Form& form) {
    if (form.isEmpty())
        return {};
    const Sound t = soundTokens(form, Pretonic::Kept);
    QStringList keys{QLatin1Char('=') + joined(t.t)};
    for (const QString& d : deletions(t))
        keys << QLatin1Char('-') + d;
    if (const QString k = QLatin1Char('*') + stressFree(form); !keys.contains(k))
        keys << k;
    return keys;
}

QStringList Pronunciation::QueryKeys(const Form& form) {
    if (form.isEmpty())
        return {};
    const Sound t = soundTokens(form, Pretonic::Kept);
    QStringList keys{QLatin1Char('=') + joined(t.t), QLatin1Char('-') + joined(t.t)};
    for (const QString& d : deletions(t))
        keys << QLatin1Char('=') + d;
    keys << QLatin1Char('*') + stressFree(form);
    return keys;
}

bool Pronunciation::SoundAlike(const Form& a, const Form& b) {
    const QStringList stored = SoundKeys(b);
    for (const QString& k : QueryKeys(a))
        if (stored.contains(k))
            return true;
    return false;
}

bool Pronunciation::SpelledSoundAlike(const QString& a, const Form& fa, const QString& b, const Form& fb) {
    return CloseInSound(fa, fb) && SpellingGroups::AreSpellings(a, b);
}

bool Pronunciation::CloseInSound(const Form& fa, const Form& fb) {
    if (fa.isEmpty() || fb.isEmpty() || fa.syllables() != fb.syllables())
        return false;
    // Looser than the keys: the spellings already agree, and the sources' vowels of rare spellings vary.
    const Sound sa = soundTokens(fa, Pretonic::Reduced), sb = soundTokens(fb, Pretonic::Reduced);
    // The same consonants in the same order and the same first and last sound: only vowels differ,
    // at most two of them (Michael and Micheal, not Emma and Emmy, Jayden and Jayton).
    auto consonants = [](const Tokens& t) {
        Tokens out;
        for (const QString& p : t)
            if (!IsVowel(p))
                out << p;
        return out;
    };
    if (sa.t.first() != sb.t.first() || sa.t.last() != sb.t.last() || consonants(sa.t) != consonants(sb.t) ||
        EditDistance(sa.t, sb.t) > 2)
        return false;
    return true;
}
