// SPDX-License-Identifier: MIT
#include "names/DoubleMetaphone.h"

#include <QRegularExpression>

namespace {
// Y counts as a vowel throughout, so a first Y is coded A like the others and the neighbour tests
// see it as one.
bool isVowel(QChar c) {
    return c == u'A' || c == u'E' || c == u'I' || c == u'O' || c == u'U' || c == u'Y';
}

// The loop ends at the set's closing null, so the null letter that at() gives outside the text
// never matches any set.
bool oneOf(QChar c, const char16_t* set) {
    for (; *set; ++set)
        if (c == QChar(*set))
            return true;
    return false;
}

// One pass over the word in capitals. The word is padded with five blanks, so that looking a few
// letters ahead needs no bounds; looking behind the start gives no letter.
class Coder {
public:
    // The flags are worked out once from the whole text, since they change how single letters are
    // coded anywhere in it. A W or K at any place sets the first, so Walter and Kate both have it;
    // the second looks only at the start.
    explicit Coder(const QString& word)
        : m_text(word.toUpper() + QStringLiteral("     ")), m_length(int(word.size())), m_last(m_length - 1) {
        static const QRegularExpression slavoGermanic(QStringLiteral("W|K|CZ|WITZ"));
        m_slavoGermanic = m_text.contains(slavoGermanic);
        m_germanic = m_text.startsWith(QLatin1String("VAN ")) || m_text.startsWith(QLatin1String("VON ")) ||
                     m_text.startsWith(QLatin1String("SCH"));
    }

    // Good for one call on each Coder, since it moves m_at and adds to the keys without resetting
    // them. The keys are not cut to a fixed length.
    DoubleMetaphone::Keys run() {
        // Only the first letter of the pair is dropped: Knight starts at its N. m_at is then 1, so
        // the rules that ask for m_at == 0 no longer apply to the letter that is sounded first.
        static const QRegularExpression silentStart(QStringLiteral("^(GN|KN|PN|WR|PS)"));
        if (m_text.contains(silentStart))
            ++m_at;
        // A first X is said as Z, which maps to S (Xavier).
        if (at(0) == u'X') {
            add(u"S");
            ++m_at;
        }
        // The bound is the word's own length, so the padding is looked at but not coded. Each step
        // has to move m_at on by at least one, or this loop would not end.
        while (m_at < m_length)
            step();
        return {m_primary, m_secondary};
    }

private:
    // Outside the text this gives a null letter, which equals no letter and is no vowel. A test
    // such as !isVowel(at(m_at - 2)) is therefore true before the start of the word.
    QChar at(int i) const { return i >= 0 && i < m_text.size() ? m_text.at(i) : QChar(); }

    // The letters from start up to end, where a start before the word counts from its end, as a script's
    // slice does (which near the start of the word gives nothing at all).
    QString slice(int start, int end = -1) const {
        const int n = int(m_text.size());
        if (end < 0)
            end = n;
        // At m_at 1 in a five-letter word, slice(-1, 5) starts at 9 of the 10 padded letters,
        // which is past its end, so the result is empty and no pattern matches.
        if (start < 0)
            start = std::max(n + start, 0);
        start = std::min(start, n);
        end = std::min(end, n);
        return start < end ? m_text.mid(start, end - start) : QString();
    }
    bool sliceIs(int start, int end, const char16_t* text) const { return slice(start, end) == QStringView(text); }

    // One argument adds the same code to both keys. The form with two lets them part, and an empty
    // string there leaves the sound out of that key alone.
    void add(const char16_t* both) { add(both, both); }
    void add(const char16_t* primary, const char16_t* secondary) {
        m_primary += QStringView(primary);
        m_secondary += QStringView(secondary);
    }

    // Codes the letter at m_at and moves past everything that code covers, often two or three
    // letters. Letters with longer rules have a method of their own, which also moves m_at, except
    // letterCH and letterGH, whose callers do it.
    void step() {
        const QChar c = at(m_at);
        // Vowels only leave a code at the very start, and all of them the same A, so names that
        // differ only in later vowels get equal keys.
        if (isVowel(c) || c == u'À' || c == u'Ê' || c == u'É') {
            if (m_at == 0)
                add(u"A");
            ++m_at;
            return;
        }
        switch (c.unicode()) {
        case u'B':
            add(u"P");
            m_at += at(m_at + 1) == u'B' ? 2 : 1;
            return;
        case u'Ç':
            add(u"S");
            ++m_at;
            return;
        case u'C':
            letterC();
            return;
        case u'D':
            letterD();
            return;
        case u'F':
            add(u"F");
            m_at += at(m_at + 1) == u'F' ? 2 : 1;
            return;
        case u'G':
            letterG();
            return;
        case u'H':
            // Kept only first before a vowel, or between two vowels.
            if (isVowel(at(m_at + 1)) && (m_at == 0 || isVowel(at(m_at - 1)))) {
                // The vowel after a sounded H is passed over too; that loses nothing, as a vowel
                // beyond the start has no code.
                add(u"H");
                ++m_at;
            }
            ++m_at;
            return;
        case u'J':
            letterJ();
            return;
        case u'K':
            add(u"K");
            m_at += at(m_at + 1) == u'K' ? 2 : 1;
            return;
        case u'L':
            letterL();
            return;
        case u'M': {
            const QChar next = at(m_at + 1);
            // Dumb, thumb: the B is silent.
            if (next == u'M' ||
                (at(m_at - 1) == u'U' && next == u'B' && (m_at + 1 == m_last || sliceIs(m_at + 2, m_at + 4, u"ER"))))
                ++m_at;
            ++m_at;
            add(u"M");
            return;
        }
        case u'N':
            add(u"N");
            m_at += at(m_at + 1) == u'N' ? 2 : 1;
            return;
        case u'Ñ':
            add(u"N");
            ++m_at;
            return;
        case u'P':
            if (at(m_at + 1) == u'H') {
                add(u"F");
                m_at += 2;
                return;
            }
            // Campbell, raspberry.
            m_at += at(m_at + 1) == u'P' || at(m_at + 1) == u'B' ? 2 : 1;
            add(u"P");
            return;
        case u'Q':
            add(u"K");
            m_at += at(m_at + 1) == u'Q' ? 2 : 1;
            return;
        case u'R':
            letterR();
            return;
        case u'S':
            letterS();
            return;
        case u'T':
            letterT();
            return;
        case u'V':
            add(u"F");
            m_at += at(m_at + 1) == u'V' ? 2 : 1;
            return;
        case u'W':
            letterW();
            return;
        case u'X': {
            // French endings: breaux.
            const bool silent =
                m_at == m_last && at(m_at - 1) == u'U' && (at(m_at - 2) == u'A' || at(m_at - 2) == u'O');
            if (!silent)
                add(u"KS");
            m_at += at(m_at + 1) == u'C' || at(m_at + 1) == u'X' ? 2 : 1;
            return;
        }
        case u'Z':
            letterZ();
            return;
        // Blanks, hyphens and other signs add no code, but they stay in the text, where rules such
        // as the one for Mac Gregor look for them.
        default:
            ++m_at;
        }
    }

    // The rules run from the narrow to the general and the first that fits returns, so their order
    // is part of the result. The plain K at the end is for a C that none of them claimed.
    void letterC() {
        const QChar prev = at(m_at - 1), next = at(m_at + 1), after = at(m_at + 2);
        // Germanic: bacher, macher, but not bachi.
        if (prev == u'A' && next == u'H' && after != u'I' && !isVowel(at(m_at - 2)) &&
            (after != u'E' || sliceIs(m_at - 2, m_at + 4, u"BACHER") || sliceIs(m_at - 2, m_at + 4, u"MACHER"))) {
            add(u"K");
            m_at += 2;
            return;
        }
        if (m_at == 0 && sliceIs(1, 6, u"AESAR")) {
            add(u"S");
            m_at += 2;
            return;
        }
        // Chianti.
        if (sliceIs(m_at + 1, m_at + 4, u"HIA")) {
            add(u"K");
            m_at += 2;
            return;
        }
        // letterCH only picks the code, so the two letters are passed here whichever way it
        // returns.
        if (next == u'H') {
            letterCH();
            m_at += 2;
            return;
        }
        // Czerny.
        if (next == u'Z' && !sliceIs(m_at - 2, m_at, u"WI")) {
            add(u"S", u"X");
            m_at += 2;
            return;
        }
        // Focaccia.
        if (sliceIs(m_at + 1, m_at + 4, u"CIA")) {
            add(u"X");
            m_at += 3;
            return;
        }
        // A double C, but not McClellan.
        if (next == u'C' && !(m_at == 1 && at(0) == u'M')) {
            // Bellocchio, but not Bacchus.
            if ((after == u'I' || after == u'E' || after == u'H') && !sliceIs(m_at + 2, m_at + 4, u"HU")) {
                const QString around = slice(m_at - 1, m_at + 4);
                // Accident, accede, succeed; otherwise Italian, as in Bacci.
                if ((m_at == 1 && prev == u'A') || around == u"UCCEE" || around == u"UCCES")
                    add(u"KS");
                else
                    add(u"X");
                m_at += 3;
                return;
            }
            add(u"K");
            m_at += 2;
            return;
        }
        // CK, CG and CQ are one sound, so the second letter is passed over and does not add
        // another K.
        if (next == u'G' || next == u'K' || next == u'Q') {
            add(u"K");
            m_at += 2;
            return;
        }
        // Italian: cio, cie.
        if (next == u'I' && (after == u'E' || after == u'O')) {
            add(u"S", u"X");
            m_at += 2;
            return;
        }
        if (next == u'I' || next == u'E' || next == u'Y') {
            add(u"S");
            m_at += 2;
            return;
        }
        add(u"K");
        // Mac Caffrey, Mac Gregor.
        if (next == u' ' && (after == u'C' || after == u'G' || after == u'Q'))
            m_at += 3;
        else
            ++m_at;
    }

    // Adds the code for CH without moving m_at; letterC passes both letters afterwards.
    void letterCH() {
        static const QRegularExpression greekStart(QStringLiteral("^CH(IA|EM|OR([^E])|YM|ARAC|ARIS)"));
        static const QRegularExpression greek(QStringLiteral("ORCHES|ARCHIT|ORCHID"));
        const QChar prev = at(m_at - 1), after = at(m_at + 2);
        // Michael.
        if (m_at > 0 && after == u'A' && at(m_at + 3) == u'E') {
            add(u"K", u"X");
            return;
        }
        // Greek roots: chemistry, chorus.
        if (m_at == 0 && m_text.contains(greekStart)) {
            add(u"K");
            return;
        }
        // Germanic, Greek or otherwise a KH sound: architect, wachtler, weschsler, but not tichner.
        if (m_germanic || slice(m_at - 2, m_at + 4).contains(greek) || after == u'T' || after == u'S' ||
            ((m_at == 0 || prev == u'A' || prev == u'E' || prev == u'O' || prev == u'U') &&
             oneOf(after, u" BFHLMNRVW"))) {
            add(u"K");
        } else if (m_at == 0) {
            add(u"X");
        } else if (m_text.startsWith(QLatin1String("MC"))) { // McHugh
            add(u"K");
        } else {
            add(u"X", u"K");
        }
    }

    void letterD() {
        const QChar next = at(m_at + 1), after = at(m_at + 2);
        // DGE, DGI and DGY are one soft sound and pass three letters; in other DG pairs both
        // letters are heard, hence the two codes T and K.
        if (next == u'G') {
            if (after == u'E' || after == u'I' || after == u'Y') { // edge
                add(u"J");
                m_at += 3;
            } else { // Edgar
                add(u"TK");
                m_at += 2;
            }
            return;
        }
        add(u"T");
        m_at += next == u'T' || next == u'D' ? 2 : 1;
    }

    // Like letterC, the first rule that fits wins. Where G may be hard or soft, the two keys take
    // one reading each: Roger gives RKR and RJR.
    void letterG() {
        static const QRegularExpression softStart(QStringLiteral("Y[\\s\\S]|E[BILPRSY]|I[BELN]"));
        static const QRegularExpression angerStart(QStringLiteral("^[DMR]ANGER"));
        const QChar prev = at(m_at - 1), next = at(m_at + 1), after = at(m_at + 2);
        if (next == u'H') {
            letterGH();
            m_at += 2;
            return;
        }
        if (next == u'N') {
            // Agnes, with one vowel before the GN, has KN first and N second (AKNS, ANS). Later in
            // a word the order turns round, and a Slavo-Germanic word or a following EY keeps KN
            // in both.
            if (m_at == 1 && isVowel(at(0)) && !m_slavoGermanic)
                add(u"KN", u"N");
            else if (!sliceIs(m_at + 2, m_at + 4, u"EY") && !m_slavoGermanic) // not like Cagney
                add(u"N", u"KN");
            else
                add(u"KN");
            m_at += 2;
            return;
        }
        // Tagliaro.
        if (sliceIs(m_at + 1, m_at + 3, u"LI") && !m_slavoGermanic) {
            add(u"KL", u"L");
            m_at += 2;
            return;
        }
        // ges-, gep-, gel- at the start.
        if (m_at == 0 && slice(1, 3).contains(softStart)) {
            add(u"K", u"J");
            m_at += 2;
            return;
        }
        // -ger-, -gy-.
        if ((sliceIs(m_at + 1, m_at + 3, u"ER") && prev != u'I' && prev != u'E' && !slice(0, 6).contains(angerStart)) ||
            (next == u'Y' && !oneOf(prev, u"EGIR"))) {
            add(u"K", u"J");
            m_at += 2;
            return;
        }
        // Italian, such as biaggi.
        if (next == u'E' || next == u'I' || next == u'Y' ||
            ((prev == u'A' || prev == u'O') && next == u'G' && after == u'I')) {
            // Getty comes this far because ET is not among the soft starts above, and is coded
            // hard in both keys.
            if (sliceIs(m_at + 1, m_at + 3, u"ET") || m_germanic)
                add(u"K");
            else // always soft before a French ending
                add(u"J", sliceIs(m_at + 1, m_at + 5, u"IER ") ? u"J" : u"K");
            m_at += 2;
            return;
        }
        m_at += next == u'G' ? 2 : 1;
        add(u"K");
    }

    // Adds at most one code and leaves m_at alone, since letterG passes the G and H. Adding
    // nothing means that the GH is silent, as in Night.
    void letterGH() {
        const QChar prev = at(m_at - 1);
        if (m_at > 0 && !isVowel(prev)) {
            add(u"K");
            return;
        }
        if (m_at == 0) { // Ghislane, Ghiradelli
            add(at(m_at + 2) == u'I' ? u"J" : u"K");
            return;
        }
        // Parker's rule: Hugh, bough, Broughton.
        const QChar back2 = at(m_at - 2), back3 = at(m_at - 3), back4 = at(m_at - 4);
        // Looks two, three and four letters back for a B, H or D: Hugh has H two back, Bough B
        // three back and Broughton B four back, and in each the GH is silent.
        if (oneOf(back2, u"BHD") || oneOf(back3, u"BHD") || oneOf(back4, u"BH"))
            return;
        // Laugh, McLaughlin, cough, gough, rough, tough.
        if (m_at > 2 && prev == u'U' && oneOf(back3, u"CGLRT"))
            add(u"F");
        else if (m_at > 0 && prev != u'I')
            add(u"K");
    }

    void letterJ() {
        const QChar prev = at(m_at - 1), next = at(m_at + 1);
        const bool san = m_text.startsWith(QLatin1String("SAN "));
        // Obviously Spanish: Jose, San Jacinto.
        if (sliceIs(m_at, m_at + 4, u"JOSE") || san) {
            // Jose standing alone is H in both keys (HS), while Joseph, where a P follows, keeps J
            // first and H second (JSF, HSF).
            if (san || (m_at == 0 && at(m_at + 4) == u' '))
                add(u"H");
            else
                add(u"J", u"H");
            ++m_at;
            return;
        }
        if (m_at == 0) {
            // A is also the code of a first Y, so Jan (JN, AN) shares its second key with Yan
            // (AN).
            add(u"J", u"A"); // Yankelovich, Jankelowicz
        } else if (!m_slavoGermanic && (next == u'A' || next == u'O') && isVowel(prev)) {
            add(u"J", u"H"); // Spanish, as in bajador
        } else if (m_at == m_last) {
            add(u"J", u"");
        } else if (prev != u'S' && prev != u'K' && prev != u'L' && !oneOf(next, u"LTKSNMBZ")) {
            add(u"J");
        } else if (next == u'J') {
            ++m_at;
        }
        ++m_at;
    }

    void letterL() {
        const QChar prev = at(m_at - 1), next = at(m_at + 1), after = at(m_at + 2);
        if (next == u'L') {
            // Spanish, such as cabrillo, gallegos.
            const QChar lastLetter = at(m_last);
            static const QRegularExpression asOs(QStringLiteral("AS|OS"));
            // The first half needs the LL to stand just before the last letter, as in Camilla
            // (KML, KM); the second takes ALLE further in when the word ends in A, O, AS or OS.
            // The second key treats the LL as silent.
            if ((m_at == m_length - 3 &&
                 ((prev == u'A' && after == u'E') || (prev == u'I' && (after == u'O' || after == u'A')))) ||
                (prev == u'A' && after == u'E' &&
                 (lastLetter == u'A' || lastLetter == u'O' || slice(m_last - 1, m_length).contains(asOs)))) {
                add(u"L", u"");
                m_at += 2;
                return;
            }
            ++m_at;
        }
        add(u"L");
        ++m_at;
    }

    void letterR() {
        // French, such as Rogier, but not Hochmeier.
        if (m_at == m_last && !m_slavoGermanic && at(m_at - 1) == u'E' && at(m_at - 2) == u'I' &&
            at(m_at - 4) != u'M' && at(m_at - 3) != u'E' && at(m_at - 3) != u'A')
            add(u"", u"R");
        else
            add(u"R");
        m_at += at(m_at + 1) == u'R' ? 2 : 1;
    }

    void letterS() {
        static const QRegularExpression germanicSH(QStringLiteral("EIM|OEK|OLM|OLZ"));
        static const QRegularExpression dutchSCH(QStringLiteral("E[DMNR]|UY|OO"));
        const QChar prev = at(m_at - 1), next = at(m_at + 1), after = at(m_at + 2);
        // Island, isle, Carlisle, Carlysle.
        if (next == u'L' && (prev == u'I' || prev == u'Y')) {
            // Only the S is passed, with no code; the L after it is coded by its own step.
            ++m_at;
            return;
        }
        if (m_at == 0 && sliceIs(1, 5, u"UGAR")) {
            add(u"X", u"S");
            ++m_at;
            return;
        }
        if (next == u'H') {
            // The four letters looked at start with the H, so HEIM or HOLM after an S marks a name
            // made of two parts, where S and H are not one sound.
            add(slice(m_at + 1, m_at + 5).contains(germanicSH) ? u"S" : u"X");
            m_at += 2;
            return;
        }
        if (next == u'I' && (after == u'O' || after == u'A')) {
            add(u"S", m_slavoGermanic ? u"S" : u"X");
            m_at += 3;
            return;
        }
        // German and anglicised forms: Smith for Schmidt, Snider for Schneider; Slavic sz.
        if (next == u'Z' || (m_at == 0 && (next == u'L' || next == u'M' || next == u'N' || next == u'W'))) {
            // Smith gives SM0 and XMT, Schmidt XMT and SMT. The X added second here is what lets
            // the two names meet.
            add(u"S", u"X");
            m_at += next == u'Z' ? 2 : 1;
            return;
        }
        if (next == u'C') {
            // Schlesinger's rule.
            if (after == u'H') {
                // The two letters after SCH decide: OO gives SK in both keys, as in school, while
                // ER and EN may be said either way and split into X and SK.
                const QString ahead = slice(m_at + 3, m_at + 5);
                // Dutch, such as school, schooner; Schermerhorn, Schenker.
                if (ahead.contains(dutchSCH)) {
                    if (ahead == u"ER" || ahead == u"EN")
                        add(u"X", u"SK");
                    else
                        add(u"SK");
                } else if (m_at == 0 && !isVowel(at(3)) && at(3) != u'W') {
                    add(u"X", u"S");
                } else {
                    add(u"X");
                }
                m_at += 3;
                return;
            }
            add(after == u'I' || after == u'E' || after == u'Y' ? u"S" : u"SK");
            m_at += 3;
            return;
        }
        // French endings: Resnais, Artois.
        const QString before = slice(m_at - 2, m_at);
        // before holds the two letters ahead of the S. The final S of Artois is left out of the
        // first key only, so a spelling said with the S can still match by the second.
        if (m_at == m_last && (before == u"AI" || before == u"OI"))
            add(u"", u"S");
        else
            add(u"S");
        m_at += next == u'S' ? 2 : 1;
    }

    void letterT() {
        const QChar next = at(m_at + 1), after = at(m_at + 2);
        if (next == u'I' && after == u'O' && at(m_at + 3) == u'N') {
            add(u"X");
            m_at += 3;
            return;
        }
        if ((next == u'I' && after == u'A') || (next == u'C' && after == u'H')) {
            add(u"X");
            m_at += 3;
            return;
        }
        // 0 is the Double Metaphone sign for the th sound, with T as the second code: Edith gives
        // AT0 and ATT. In Matthew this passes both Ts, and the H left over is silent because it
        // follows a consonant.
        if (next == u'H' || (next == u'T' && after == u'H')) {
            // Thomas, Thames, or Germanic.
            if (m_germanic || ((after == u'O' || after == u'A') && at(m_at + 3) == u'M'))
                add(u"T");
            else
                add(u"0", u"T");
            m_at += 2;
            return;
        }
        m_at += next == u'T' || next == u'D' ? 2 : 1;
        add(u"T");
    }

    // Mostly silent: W leaves a code only in the cases below, and otherwise is just passed at the
    // end.
    void letterW() {
        const QChar prev = at(m_at - 1), next = at(m_at + 1), after = at(m_at + 2);
        if (next == u'R') {
            add(u"R");
            m_at += 2;
            return;
        }
        // There is no return here, so a first W still goes through the rules below after adding
        // its code. Before a vowel the A matches a word starting with a vowel and the F one
        // starting with V.
        if (m_at == 0) {
            if (isVowel(next)) // Wasserman and Vasserman
                add(u"A", u"F");
            else if (next == u'H') // Uomo and Womo
                add(u"A");
        }
        // Arnow and Arnoff.
        if (((prev == u'E' || prev == u'O') && next == u'S' && after == u'K' &&
             (at(m_at + 3) == u'I' || at(m_at + 3) == u'Y')) ||
            m_text.startsWith(QLatin1String("SCH")) || (m_at == m_last && isVowel(prev))) {
            // Arnow gives ARN and ARNF, and Arnoff ARNF, so they meet in the second key.
            add(u"", u"F");
            ++m_at;
            return;
        }
        // Polish, such as Filipowicz.
        if (next == u'I' && (after == u'C' || after == u'T') && at(m_at + 3) == u'Z') {
            // Takes WICZ or WITZ whole, all four letters, so the C, T and Z in it do not add codes
            // of their own.
            add(u"TS", u"FX");
            m_at += 4;
            return;
        }
        ++m_at;
    }

    void letterZ() {
        const QChar prev = at(m_at - 1), next = at(m_at + 1), after = at(m_at + 2);
        // Pinyin, such as Zhao.
        if (next == u'H') {
            add(u"J");
            m_at += 2;
            return;
        }
        // Pizza gives PS and PTS. In Slavo-Germanic words a Z after T is left out, because that T
        // has already added its own code.
        if ((next == u'Z' && (after == u'A' || after == u'I' || after == u'O')) ||
            (m_slavoGermanic && m_at > 0 && prev != u'T'))
            add(u"S", u"TS");
        else
            add(u"S");
        m_at += next == u'Z' ? 2 : 1;
    }

    // The order of these three matters: members are set up as declared, and m_last is worked out
    // from m_length.
    const QString m_text;
    const int m_length; // of the word as given: capitals may be longer (ß gives SS)
    const int m_last;
    // Read by the rules for G, J, R, S and Z, mostly to turn off the Italian, Spanish and French
    // readings.
    bool m_slavoGermanic = false;
    bool m_germanic = false;
    // The place of the letter being coded, counted in the padded text from 0.
    int m_at = 0;
    QString m_primary;
    QString m_secondary;
};
} // namespace

// Each call makes its own Coder, so nothing is carried from one word to the next. Small and
// capital letters give the same keys, and an empty word gives two empty ones.
DoubleMetaphone::Keys DoubleMetaphone::keys(const QString& word) {
    return Coder(word).run();
}
