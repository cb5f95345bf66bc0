// SPDX-License-Identifier: MIT
#include "catalog/NameRules.h"

#include "names/NameFold.h"

#include <QHash>
#include <QRegularExpression>

namespace {
using RE = QRegularExpression;

// Letters of Cyrillic and Greek that look like a Latin letter, so that a name typed with one looks right
// and is never found.
const QHash<char16_t, char16_t>& lookAlikes() {
    // Built on the first call and kept for the life of the process. Capitals and small letters
    // have entries of their own because Canonical looks each character up by its exact code and
    // never folds case first. A letter with no entry passes through Canonical unchanged.
    static const QHash<char16_t, char16_t> table = {
        // Cyrillic
        {u'а', u'a'},
        {u'в', u'b'},
        {u'е', u'e'},
        {u'к', u'k'},
        {u'м', u'm'},
        {u'н', u'h'},
        {u'о', u'o'},
        {u'р', u'p'},
        {u'с', u'c'},
        {u'т', u't'},
        {u'у', u'y'},
        {u'х', u'x'},
        {u'і', u'i'},
        {u'ї', u'i'},
        {u'ј', u'j'},
        {u'ѕ', u's'},
        {u'ԁ', u'd'},
        {u'ԛ', u'q'},
        {u'ԝ', u'w'},
        {u'ӏ', u'l'},
        {u'я', u'r'},
        {u'А', u'A'},
        {u'В', u'B'},
        {u'Е', u'E'},
        {u'К', u'K'},
        {u'М', u'M'},
        {u'Н', u'H'},
        {u'О', u'O'},
        {u'Р', u'P'},
        {u'С', u'C'},
        {u'Т', u'T'},
        {u'У', u'Y'},
        {u'Х', u'X'},
        {u'І', u'I'},
        {u'Ј', u'J'},
        {u'Ѕ', u'S'},
        {u'Я', u'R'},
        // Greek
        {u'α', u'a'},
        {u'ο', u'o'},
        {u'ι', u'i'},
        {u'κ', u'k'},
        {u'ν', u'v'},
        {u'ρ', u'p'},
        {u'υ', u'u'},
        {u'χ', u'x'},
        {u'Α', u'A'},
        {u'Β', u'B'},
        {u'Ε', u'E'},
        {u'Ζ', u'Z'},
        {u'Η', u'H'},
        {u'Ι', u'I'},
        {u'Κ', u'K'},
        {u'Μ', u'M'},
        {u'Ν', u'N'},
        {u'Ο', u'O'},
        {u'Ρ', u'P'},
        {u'Τ', u'T'},
        {u'Υ', u'Y'},
        {u'Χ', u'X'},
    };
    return table;
}

// Stops at the first Latin letter. Canonical uses it as a gate: without it a name written wholly
// in Cyrillic or Greek would have part of its letters swapped for Latin ones and end up in two
// scripts.
bool hasLatinLetter(const QString& s) {
    for (const QChar c : s)
        if (c.isLetter() && c.script() == QChar::Script_Latin)
            return true;
    return false;
}
} // namespace

// Counts letters only. A hyphen, blank or apostrophe belongs to no Latin script, so without the
// isLetter test "Mary-Ann" would already count as mixed. An empty name, or one without letters,
// answers false.
bool NameRules::MixesScripts(const QString& name) {
    bool latin = false;
    bool other = false;
    for (const QChar c : name) {
        if (!c.isLetter())
            continue;
        (c.script() == QChar::Script_Latin ? latin : other) = true;
    }
    return latin && other;
}

QString NameRules::Canonical(const QString& name) {
    QString out = name;
    // One Latin letter is enough to treat the name as Latin, and every letter found in the table
    // is then replaced where it stands. The swap is one for one, so the length stays the same.
    if (hasLatinLetter(out)) {
        const auto& table = lookAlikes();
        for (QChar& c : out)
            if (const auto it = table.constFind(c.unicode()); it != table.constEnd())
                c = QChar(*it);
    }
    // "C.j.", "j.d." : every letter of an initialism is a capital.
    static const RE initialism(QStringLiteral("^(?:\\p{L}\\.){2,}$|^(?:\\p{L}\\.)+\\p{L}$"));
    // The pattern takes two or more letters each with a dot ("C.j."), or dotted letters ending in
    // a bare one ("C.j"). A single "J." fits neither branch. This runs after the look-alike
    // letters are replaced, so the capitals are made from Latin letters.
    if (initialism.match(out).hasMatch())
        out = out.toUpper();
    return out;
}

// A suffix counts only after a blank or comma, so a name that merely ends in the same letters
// stays. Alone, only "jr" and "sr" count: "Junior" or "Ii" as the whole name is not taken for a
// copy. Case is ignored.
bool NameRules::IsSuffixCopy(const QString& name) {
    static const RE suffix(QStringLiteral("^(?:jr|sr)\\.?$|[\\s,]+(?:jr|sr|junior|senior|ii|iii|iv)\\.?$"),
                           RE::CaseInsensitiveOption);
    return suffix.match(name.trimmed()).hasMatch();
}

// The particles are a list of this method's own, longer than the one in IsFullName ("ter", "ten",
// "and", "of", "st" and "mac" are only here), so a change to one does not reach the other.
QString NameRules::JoinSpelledOut(const QString& name, const QSet<QString>& foldedNames) {
    static const QSet<QString> particles = {"de",  "del",  "della", "di",  "da",  "das", "dos", "do",  "du",  "la",
                                            "le",  "los",  "las",   "van", "von", "der", "den", "ter", "ten", "bin",
                                            "ibn", "bint", "al",    "el",  "y",   "e",   "and", "of",  "st",  "mac"};
    const QStringList parts = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() < 2)
        return name;
    // Starts at the second part, because a small first letter at the start of the name says
    // nothing about a split. Empty parts were skipped above, so front() always has a letter to
    // read. One lower-case part that is no particle is enough.
    bool spelled = false;
    for (qsizetype i = 1; i < parts.size(); ++i)
        if (parts.at(i).front().isLower() && !particles.contains(parts.at(i).toLower()))
            spelled = true;
    if (!spelled)
        return name;
    // "Alec zander" is joined to "Aleczander" and written with one capital. The lookup uses the
    // folded form because foldedNames holds folded names; the spelling returned is the joined one,
    // not the catalogue's.
    QString joined = parts.join(QString());
    joined = joined.left(1).toUpper() + joined.mid(1).toLower();
    return foldedNames.contains(NameFold::Fold(joined)) ? joined : QString();
}

// A name without a slash comes back untouched, not even trimmed. With slashes, blank pieces are
// dropped, so "Nikky/ /Nikka" gives two names and a text of slashes alone gives an empty list.
QStringList NameRules::SplitListed(const QString& name) {
    if (!name.contains(QLatin1Char('/')))
        return {name};
    QStringList out;
    for (const QString& p : name.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        if (const QString t = p.trimmed(); !t.isEmpty())
            out << t;
    return out;
}

bool NameRules::IsPlaceholder(const QString& name) {
    static const QSet<QString> stop = {
        "unknown", "unk",       "infant",    "infantboy", "infantgirl",  "infantof",  "notnamed", "noname",
        "unnamed", "nameless",  "none",      "null",      "nil",         "na",        "test",     "baby",
        "babyboy", "babygirl",  "babyb",     "babyg",     "boy",         "girl",      "male",     "female",
        "newborn", "child",     "abc",       "abcd",      "abcde",       "abcdef",    "xxx",      "xx",
        "asdf",    "qwerty",    "espn",      "usa",       "twinboy",     "twingirl",  "twina",    "twinb",
        "unborn",  "stillborn", "undefined", "notknown",  "nofirstname", "firstname", "name",     "namenotgiven"};
    // The whole key must equal an entry, so a real name that only contains "baby" or "test" is
    // kept. Entries in the set therefore have to be written folded and without blanks: "Baby Girl"
    // is looked up as "babygirl".
    QString k = NameFold::Fold(name);
    k.remove(QLatin1Char(' '));
    return stop.contains(k);
}

bool NameRules::IsOffensive(const QString& name) {
    static const QSet<QString> words = {"connard", "conne",   "salope", "putain",  "merde",   "pute",   "pervie",
                                        "pervy",   "pervert", "bitch",  "bastard", "slut",    "whore",  "cunt",
                                        "fuck",    "fucker",  "shit",   "nigger",  "nigga",   "faggot", "retard",
                                        "hitler",  "pussy",   "penis",  "vagina",  "asshole", "douche", "cabron",
                                        "pendejo", "puta",    "idiot",  "stupid",  "loser",   "dumbass"};
    QString k = NameFold::Fold(name);
    k.remove(QLatin1Char(' '));
    return words.contains(k);
}

// Splitting keeps empty parts, so double blanks survive the join at the end. Each word is
// corrected from left to right, and the text before a capital is then already in its final form
// when it is compared with the prefixes.
QString NameRules::FixInnerCapitals(const QString& name) {
    static const RE prefix(QStringLiteral("^(?:Mc|Mac|De|Da|Di|Du|La|Le|Lu|Ja|Ka|Sha|Ta|Te|Ty|Le|D'|O'|N'|St\\.?)$"));
    QStringList words = name.split(QLatin1Char(' '));
    for (QString& w : words) {
        // Capitals only ("JD", "DJ") are initials, not a slip.
        if (w.size() < 2 || w.toUpper() == w)
            continue;
        for (qsizetype i = 1; i < w.size(); ++i) {
            if (!w.at(i).isUpper())
                continue;
            // In "AmeliaJames" the J at index 6 follows a letter and "Amelia" is no prefix, so it
            // becomes small. In "McKenzie" the text before the K is exactly "Mc", so the K stays.
            // The pattern is anchored at both ends: only a capital directly after the prefix is
            // spared.
            const QChar before = w.at(i - 1);
            if (!before.isLetter()) // after a hyphen or an apostrophe a capital is the word's own
                continue;
            if (prefix.match(w.left(i)).hasMatch())
                continue;
            w[i] = w.at(i).toLower();
        }
    }
    return words.join(QLatin1Char(' '));
}

// births must hold a callable. It is asked word by word until one falls below the limit; exactly
// 1,000 births still counts as a given name. A single word, or a name made of particles alone, is
// never a full name.
bool NameRules::IsFullName(const QString& name, const std::function<qlonglong(const QString& word)>& births) {
    static const QSet<QString> particles = {"de",  "del", "della", "di",  "da",  "das",  "dos", "do",
                                            "du",  "la",  "le",    "los", "las", "van",  "von", "der",
                                            "den", "y",   "e",     "bin", "ibn", "bint", "al",  "el"};
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2)
        return false;
    for (const QString& w : words) {
        if (particles.contains(w.toLower()))
            continue;
        if (births(w) < kDoubleNameBirths)
            return true;
    }
    return false;
}

// Multiplying instead of dividing keeps the comparison exact in whole numbers. With 1,000 births
// on the other side, 10 of one's own are rare (1,000 < 1,010) and 11 are not (1,100 < 1,011
// fails). Two zero counts answer false through the first test.
bool NameRules::IsRareSex(qlonglong ownBirths, qlonglong otherBirths) {
    return otherBirths >= 1000 && ownBirths * 100 < ownBirths + otherBirths;
}
