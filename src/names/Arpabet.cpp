// SPDX-License-Identifier: MIT
#include "names/Arpabet.h"

#include <QHash>
#include <QSet>

namespace {
// ARPAbet without its stress digit -> the phonemes of the form (ER and the r-coloured forms give two).
const QHash<QString, QStringList>& phonemeTable() {
    // The table is built once, on the first call, and shared after that. Every value holds at
    // least one phoneme, which ToForm relies on when it takes the first without a check; a new row
    // must keep to that. A diphthong such as aʊ is one phoneme here, while ER is two, a vowel and
    // an r.
    static const QHash<QString, QStringList> table = {
        {QStringLiteral("AA"), {QStringLiteral("ɑ")}},
        {QStringLiteral("AE"), {QStringLiteral("æ")}},
        {QStringLiteral("AO"), {QStringLiteral("ɔ")}},
        {QStringLiteral("AW"), {QStringLiteral("aʊ")}},
        {QStringLiteral("AY"), {QStringLiteral("aɪ")}},
        {QStringLiteral("EH"), {QStringLiteral("ɛ")}},
        {QStringLiteral("EY"), {QStringLiteral("eɪ")}},
        {QStringLiteral("IH"), {QStringLiteral("ɪ")}},
        {QStringLiteral("IX"), {QStringLiteral("ɪ")}},
        {QStringLiteral("IY"), {QStringLiteral("i")}},
        {QStringLiteral("OW"), {QStringLiteral("oʊ")}},
        {QStringLiteral("OY"), {QStringLiteral("ɔɪ")}},
        {QStringLiteral("UH"), {QStringLiteral("ʊ")}},
        {QStringLiteral("UW"), {QStringLiteral("u")}},
        {QStringLiteral("UX"), {QStringLiteral("u")}},
        {QStringLiteral("AX"), {QStringLiteral("ə")}},
        {QStringLiteral("AH"), {QStringLiteral("ʌ")}}, // ə when unstressed
        {QStringLiteral("ER"), {QStringLiteral("ə"), QStringLiteral("r")}},
        {QStringLiteral("AXR"), {QStringLiteral("ə"), QStringLiteral("r")}},
        {QStringLiteral("B"), {QStringLiteral("b")}},
        {QStringLiteral("CH"), {QStringLiteral("tʃ")}},
        {QStringLiteral("D"), {QStringLiteral("d")}},
        {QStringLiteral("DH"), {QStringLiteral("ð")}},
        {QStringLiteral("F"), {QStringLiteral("f")}},
        {QStringLiteral("G"), {QStringLiteral("g")}},
        {QStringLiteral("HH"), {QStringLiteral("h")}},
        {QStringLiteral("JH"), {QStringLiteral("dʒ")}},
        {QStringLiteral("K"), {QStringLiteral("k")}},
        {QStringLiteral("L"), {QStringLiteral("l")}},
        {QStringLiteral("M"), {QStringLiteral("m")}},
        {QStringLiteral("N"), {QStringLiteral("n")}},
        {QStringLiteral("NG"), {QStringLiteral("ŋ")}},
        {QStringLiteral("P"), {QStringLiteral("p")}},
        {QStringLiteral("R"), {QStringLiteral("r")}},
        {QStringLiteral("S"), {QStringLiteral("s")}},
        {QStringLiteral("SH"), {QStringLiteral("ʃ")}},
        {QStringLiteral("T"), {QStringLiteral("t")}},
        {QStringLiteral("TH"), {QStringLiteral("θ")}},
        {QStringLiteral("V"), {QStringLiteral("v")}},
        {QStringLiteral("W"), {QStringLiteral("w")}},
        {QStringLiteral("Y"), {QStringLiteral("j")}},
        {QStringLiteral("Z"), {QStringLiteral("z")}},
        {QStringLiteral("ZH"), {QStringLiteral("ʒ")}},
    };
    return table;
}

// The consonant clusters English starts a syllable with; a cluster between two vowels gives the next
// syllable the longest of these it ends with, so "Andrew" parts an.drew and "Ashley" ash.ley.
bool isOnset(const QStringList& cluster) {
    // The phonemes of a cluster are joined by blanks, the same way the lookup below joins them, so
    // "s t r" is three phonemes and cannot be mistaken for a single longer symbol.
    static const QSet<QString> kOnsets = {
        QStringLiteral("p l"),   QStringLiteral("p r"),   QStringLiteral("t r"),   QStringLiteral("d r"),
        QStringLiteral("k l"),   QStringLiteral("k r"),   QStringLiteral("k w"),   QStringLiteral("b l"),
        QStringLiteral("b r"),   QStringLiteral("g l"),   QStringLiteral("g r"),   QStringLiteral("f l"),
        QStringLiteral("f r"),   QStringLiteral("θ r"),   QStringLiteral("ʃ r"),   QStringLiteral("s p"),
        QStringLiteral("s t"),   QStringLiteral("s k"),   QStringLiteral("s m"),   QStringLiteral("s n"),
        QStringLiteral("s l"),   QStringLiteral("s w"),   QStringLiteral("t w"),   QStringLiteral("d w"),
        QStringLiteral("g w"),   QStringLiteral("p j"),   QStringLiteral("b j"),   QStringLiteral("f j"),
        QStringLiteral("v j"),   QStringLiteral("m j"),   QStringLiteral("k j"),   QStringLiteral("h j"),
        QStringLiteral("s p l"), QStringLiteral("s p r"), QStringLiteral("s t r"), QStringLiteral("s k r"),
        QStringLiteral("s k w"),
    };
    // An empty cluster has to count as an onset: it is what stops ToForm's search when no
    // consonant is left to give to the next syllable.
    if (cluster.isEmpty())
        return true;
    // A lone consonant always goes to the next syllable except ŋ, which starts none in English: S
    // IH1 NG ER0 parts sɪŋ.ər.
    if (cluster.size() == 1)
        return cluster.constFirst() != QLatin1String("ŋ");
    return kOnsets.contains(cluster.join(QLatin1Char(' ')));
}
} // namespace

// Works in two passes: the tokens are first turned into phonemes while the stressed vowels are
// noted, then the finished phoneme list is parted into syllables. One bad token gives up the whole
// text and answers an empty form, never a partial one.
Pronunciation::Form Arpabet::ToForm(QStringView arpabet) {
    Pronunciation::Form form;
    // Both count vowels, not phonemes. Each vowel heads one syllable, so the count is also the
    // syllable number that goes into form.stress; -1 means no such mark was seen.
    int primary = -1;
    int secondary = -1;
    int vowels = 0;
    // Runs of blanks are skipped here and small letters are accepted, so this reads more loosely
    // than Pack, which must give back the exact text.
    for (QStringView token : arpabet.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QString bare = token.toString().toUpper();
        int digit = -1;
        if (!bare.isEmpty() && bare.back().isDigit()) {
            digit = bare.back().digitValue();
            bare.chop(1);
        }
        const auto it = phonemeTable().constFind(bare);
        if (it == phonemeTable().constEnd() || digit > 2)
            return {};
        QStringList phonemes = *it;
        const bool vowel = Pronunciation::IsVowel(phonemes.constFirst());
        // The digit has to be there for a vowel and absent for a consonant, so both "AE" and "K1"
        // are refused. ER and AXR count as vowels, since their first phoneme is ə.
        if (vowel != (digit >= 0))
            return {}; // a vowel without its stress digit, or a consonant with one
        // AH is the one symbol whose sound depends on its digit, so the table's ʌ is replaced here
        // once the digit is known.
        if (bare == QLatin1String("AH"))
            phonemes = {digit == 0 ? QStringLiteral("ə") : QStringLiteral("ʌ")};
        // Only the first mark of each kind is kept, and the count goes up after the tests so that
        // the first vowel is number 0.
        if (vowel) {
            if (digit == 1 && primary < 0)
                primary = vowels;
            if (digit == 2 && secondary < 0)
                secondary = vowels;
            ++vowels;
        }
        form.phonemes += phonemes;
    }
    // Without a vowel there is no syllable to put the consonants in, so a text of consonants
    // alone, or an empty one, gives an empty form.
    if (vowels == 0)
        return {};

    // Syllables: each vowel heads one; the consonants before the first vowel and after the last belong
    // to those, and a cluster between two vowels is parted at its longest onset.
    QList<int> vowelAt;
    for (int i = 0; i < form.phonemes.size(); ++i)
        if (Pronunciation::IsVowel(form.phonemes.at(i)))
            vowelAt += i;
    // Starting every phoneme at syllable 0 already places the consonants before the first vowel;
    // the loop below only sets the vowels and what follows them.
    form.syllableOf = QList<int>(form.phonemes.size(), 0);
    for (int v = 0; v < vowelAt.size(); ++v) {
        form.syllableOf[vowelAt[v]] = v;
        const int end = v + 1 < vowelAt.size() ? vowelAt[v + 1] : int(form.phonemes.size());
        int split = end; // the first consonant of the next syllable
        if (v + 1 < vowelAt.size()) {
            // Starts with the whole cluster and drops consonants from its front until the rest is
            // an onset, which makes that onset the longest. For AE1 N D R UW0 the cluster is n d
            // r: "n d r" fails, "d r" passes, so n closes syllable 0 and d r open syllable 1.
            split = vowelAt[v] + 1;
            while (!isOnset(form.phonemes.mid(split, end - split)))
                ++split;
        }
        // After the last vowel split equals end, so all the closing consonants stay with it.
        for (int i = vowelAt[v] + 1; i < end; ++i)
            form.syllableOf[i] = i < split ? v : v + 1;
    }
    // A text with no vowel marked 1 falls back to its first vowel marked 2, and stays at -1 when
    // every vowel is marked 0.
    form.stress = primary >= 0 ? primary : secondary;
    return form;
}

namespace {
// The symbols in the order Pack numbers them; never reordered, since stores hold the numbers. The low
// six bits of a packed byte are the place here, the high two the stress digit plus one (0 for none).
constexpr const char* kPacked[] = {"AA", "AE", "AH", "AO", "AW", "AX", "AXR", "AY", "B",  "CH", "D",
                                   "DH", "EH", "ER", "EY", "F",  "G",  "HH",  "IH", "IX", "IY", "JH",
                                   "K",  "L",  "M",  "N",  "NG", "OW", "OY",  "P",  "R",  "S",  "SH",
                                   "T",  "TH", "UH", "UW", "UX", "V",  "W",   "Y",  "Z",  "ZH"};
// Six bits leave room for places 0 to 63, so the table may grow to 64 symbols, and new ones can
// only go at its end.
constexpr int kPackedCount = int(sizeof kPacked / sizeof kPacked[0]);
} // namespace

// Packs only what Unstored can turn back into the same text. Anything else gives an empty value,
// which tells the caller to keep the text itself.
QByteArray Arpabet::Pack(QStringView arpabet) {
    static const QHash<QString, int> place = [] {
        QHash<QString, int> out;
        for (int i = 0; i < kPackedCount; ++i)
            out.insert(QString::fromLatin1(kPacked[i]), i);
        return out;
    }();
    QByteArray out;
    // Empty parts are kept on purpose: a double, leading or trailing blank makes an empty token,
    // which is not in the table, so the text is refused rather than losing its blank. An empty
    // text is refused in the same way.
    for (QStringView token : arpabet.split(QLatin1Char(' '))) {
        int stress = 0;
        // Only 0, 1 and 2 are taken off. "AE3" stays whole and fails the lookup, as does small
        // "ae1", because no case is changed here.
        if (!token.isEmpty() && token.back() >= QLatin1Char('0') && token.back() <= QLatin1Char('2')) {
            stress = token.back().unicode() - '0' + 1;
            token.chop(1);
        }
        const auto it = place.constFind(token.toString());
        if (it == place.constEnd())
            return {};
        // AE1 is place 1 with stress 2, so the byte is 1 | (2 << 6) = 129; K, with no digit, is
        // simply its place, 22.
        out.append(char(*it | (stress << 6)));
    }
    return out;
}

QString Arpabet::Unstored(const QVariant& stored) {
    // A value that is not a byte array is taken as text that Pack refused, and is passed through
    // as it is.
    if (stored.typeId() != QMetaType::QByteArray)
        return stored.toString();
    QStringList tokens;
    for (const char c : stored.toByteArray()) {
        // The cast to uchar matters where char is signed: 129 would otherwise be negative and the
        // shift would not give 2. As it is, 129 gives place 1 and stress 2, which is AE1 again.
        const int place = uchar(c) & 0x3f;
        const int stress = uchar(c) >> 6;
        // Six bits can hold numbers past the end of the table, so the place is checked before it
        // is used as an index. One such byte empties the whole answer.
        if (place >= kPackedCount)
            return {};
        QString token = QString::fromLatin1(kPacked[place]);
        if (stress > 0)
            token += QChar(u'0' + stress - 1);
        tokens += token;
    }
    return tokens.join(QLatin1Char(' '));
}
