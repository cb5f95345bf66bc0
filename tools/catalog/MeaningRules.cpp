// SPDX-License-Identifier: MIT
#include "catalog/MeaningRules.h"

#include "catalog/CatalogWriter.h"
#include "catalog/OriginRules.h"
#include "names/NameFold.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace {
using RE = QRegularExpression;

// The empty test guards the write to s[0]. A text that opens with a quote or a digit keeps its
// case, since just the first character is raised.
QString capitalised(QString s) {
    s = s.trimmed();
    if (!s.isEmpty())
        s[0] = s.at(0).toUpper();
    return s;
}

// Quoted pieces lose their quotes; an apostrophe inside a word ("God's") is no quote.
QString unquoted(const QString& s) {
    // An opening quote may not follow a letter or digit and a closing one may not precede one;
    // between them an apostrophe is let through when it has a letter on both sides. So "'God's
    // gift'" gives "God's gift". A comma or full stop just before the closing quote goes with it:
    // "'dew,' fresh" gives "dew fresh".
    static const RE quoted(QStringLiteral("(?<![\\p{L}\\p{N}])['\\x{2018}\"]((?:[^'\\x{2018}\\x{2019}\"]|(?<=\\p{L})['"
                                          "\\x{2019}](?=\\p{L}))+?)[.,]?['\\x{2019}\"](?![\\p{L}\\p{N}])"));
    QString out = s;
    out.replace(quoted, QStringLiteral("\\1"));
    return out;
}

// The class mixes spaces and punctuation, so a tail such as " . ;" goes in one match. Other end
// marks, "!" or ")", stay.
QString trimmedEnd(QString s) {
    static const RE end(QStringLiteral("[\\s.,;:]+$"));
    return s.remove(end).trimmed();
}

// "The name", "The name Amron", "The name 'Senga'", "The name Amron (אַמְרוֹן)", "Amron" alone is not enough.
const QString kNameHead = QStringLiteral("^the\\s+name(?:\\s+(?:['\"\\x{2018}][^'\"\\x{2019}]+['\"\\x{2019}]|"
                                         "[\\p{Lu}][\\p{L}'\\x{2019}-]*))?(?:\\s*\\([^()]*\\))?,?\\s+");
} // namespace

bool MeaningRules::IsNativeSpelling(const QString& meaning) {
    bool letter = false;
    for (qsizetype i = 0; i < meaning.size(); ++i) {
        char32_t c = meaning.at(i).unicode();
        // A character beyond the first 65,536 takes two QChars. They are joined so that its script
        // can be looked up, and the extra step of i keeps the second half from being read on its
        // own.
        if (meaning.at(i).isHighSurrogate() && i + 1 < meaning.size()) {
            c = QChar::surrogateToUcs4(meaning.at(i), meaning.at(i + 1));
            ++i;
        }
        // Digits, spaces, punctuation and combining marks belong to no side and decide nothing.
        if (!QChar::isLetter(c))
            continue;
        if (QChar::script(c) == QChar::Script_Latin)
            return false;
        letter = true;
    }
    // Still false when no letter was seen, so an empty text or "123" is not taken for a native
    // spelling.
    return letter;
}

QString MeaningRules::QuotedGloss(const QString& meaning) {
    // Anchored at both ends: a word after the last quote makes the match fail and the text comes
    // back unchanged. The quoted pieces may hold no apostrophe, so "The name means 'God's gift'"
    // is not matched here, while NameSentence can take it.
    static const RE strict(
        kNameHead + QStringLiteral("(?:also\\s+|literally\\s+|simply\\s+)?means\\s+((?:['\\x{2018}][^'\\x{2018}"
                                   "\\x{2019}]+['\\x{2019}](?:,?\\s+or\\s+|,\\s+|\\s+and\\s+)?)+)\\.?$"),
        RE::CaseInsensitiveOption);
    const auto m = strict.match(meaning);
    if (!m.hasMatch())
        return meaning;
    static const RE quote(QStringLiteral("['\\x{2018}\\x{2019}]"));
    // Every quote mark can go, because the pattern let none stand inside a piece: "'a song' or 'to
    // sing'" keeps its "or" and loses the four marks.
    return trimmedEnd(QString(m.captured(1)).remove(quote));
}

QString MeaningRules::NameSentence(const QString& meaning) {
    static const RE head(kNameHead, RE::CaseInsensitiveOption);
    const auto m = head.match(meaning);
    if (!m.hasMatch())
        return meaning;
    QString rest = meaning.mid(m.capturedEnd());
    static const RE means(QStringLiteral("^(?:also\\s+|literally\\s+|simply\\s+|possibly\\s+|likely\\s+|probably\\s+)?"
                                         "means\\s+(?:that\\s+)?"),
                          RE::CaseInsensitiveOption);
    static const RE isWord(QStringLiteral("^(?:is|was)\\s+"), RE::CaseInsensitiveOption);
    // Quotes come off in the "means" case alone. Otherwise a leading "is" or "was" is dropped and
    // the rest stays as written, quotes included.
    if (const auto mm = means.match(rest); mm.hasMatch())
        rest = unquoted(rest.mid(mm.capturedEnd()));
    else
        rest.remove(isWord);
    rest = trimmedEnd(rest);
    // A sentence that breaks off, "The name means ...", is trimmed to nothing here; the original
    // text is then returned, since an empty answer would say that the text is no meaning.
    return rest.isEmpty() ? meaning : capitalised(rest);
}

QString MeaningRules::NoMeaning(const QString& meaning) {
    // The phrases with "meaning" count anywhere in the text, with up to three words between "no"
    // and "meaning" ("no widely known meaning"). The last group, "unknown", "none" and the like,
    // counts at the start alone.
    static const RE none(
        QStringLiteral("\\bno\\s+(?:\\w+\\s+){0,3}meaning|\\bmeaning\\s+(?:is\\s+)?(?:unknown|unclear|uncertain|not\\s+"
                       "known)|\\bnot\\s+have\\s+a\\s+(?:\\w+\\s+){0,3}meaning|\\bwithout\\s+a\\s+(?:\\w+\\s+){0,"
                       "2}meaning|^(?:unknown|uncertain|unclear|not\\s+known|none|n/a|none\\s+available|no\\s+"
                       "meaning|meaning\\s+unknown|unknown\\s+meaning)\\b"),
        RE::CaseInsensitiveOption);
    // One match empties the whole text, not just the sentence that holds the phrase.
    return none.match(meaning).hasMatch() ? QString() : meaning;
}

QString MeaningRules::FieldDebris(const QString& meaning) {
    static const RE field(QStringLiteral("^\\W*(?:language|origin|lang)\\s*[:=]\\s*"), RE::CaseInsensitiveOption);
    const auto m = field.match(meaning);
    if (!m.hasMatch())
        return meaning;
    // From here on the field's name is gone, so each later step sees what followed the colon or
    // equals sign.
    QString rest = meaning.mid(m.capturedEnd());
    // "German - 'bold warrior'": the language, a dash, the meaning.
    static const RE named(QStringLiteral("^[\\p{Lu}][\\p{L} ]{0,30}?\\s+[-\\x{2013}\\x{2014}:]\\s+"));
    rest.remove(named);
    // Nothing but a language's name is left: no meaning at all.
    static const RE bare(QStringLiteral("^[\\p{Lu}][\\p{L} ]{0,30}$|^unknown$"), RE::CaseInsensitiveOption);
    // The pattern lets spaces through, so the second test is what keeps a short gloss: "origin:
    // Bold warrior" has a space and stays, "origin: English" is dropped.
    if (bare.match(rest.trimmed()).hasMatch() && !rest.contains(QLatin1Char(' ')))
        return {};
    // A full stop is stripped at the front but not at the end, so a sentence keeps its own: "-
    // Means meadow." gives "Means meadow."
    static const RE ends(QStringLiteral("^[\\s,;:.\\-]+|[\\s,;:\\-]+$"));
    rest.remove(ends);
    return capitalised(rest);
}

QString MeaningRules::BareWord(const QString& meaning) {
    static const QSet<QString> words = {
        "male",      "female",     "boy",       "girl",        "name",       "names",       "man",        "woman",
        "masculine", "feminine",   "unisex",    "nickname",    "surname",    "given name",  "first name", "variant",
        "variation", "diminutive", "male name", "female name", "boy's name", "girl's name", "boys",       "girls",
        "pet form",  "short form", "form",      "modern",      "invented",   "english"};
    QString k = meaning.toCaseFolded();
    static const RE ends(QStringLiteral("^[\\W_]+|[\\W_]+$"));
    // Trimming and case folding serve the lookup alone: "(Girl's name.)" is looked up as "girl's
    // name". The whole text has to be in the set, so "boy child" stays, and what stays is returned
    // as it was written.
    k.remove(ends);
    return words.contains(k) ? QString() : meaning;
}

QString MeaningRules::SameAsOrigin(const QString& meaning, const QString& origin) {
    static const RE ends(QStringLiteral("^[\\W_]+|[\\W_]+$"));
    QString a = meaning;
    a.remove(ends);
    // Without the test for an empty origin, a meaning of nothing but punctuation would be stripped
    // to an empty text and count as equal to a missing origin.
    return !origin.isEmpty() && a.compare(origin, Qt::CaseInsensitive) == 0 ? QString() : meaning;
}

QString MeaningRules::OnlyNames(const QString& meaning, const QSet<QString>& foldedNames) {
    // At least three pieces, each one capitalised word that is a name of the catalogue.
    static const RE pieces(QStringLiteral("\\s*[,;/]\\s*(?:or\\s+|and\\s+)?"));
    const QStringList parts = meaning.split(pieces, Qt::SkipEmptyParts);
    // "Lily, Rose" has two pieces and stays, even when both are names of the catalogue.
    if (parts.size() < 3)
        return meaning;
    for (QString p : parts) {
        p = trimmedEnd(p);
        // foldedNames has to hold names already put through NameFold::Fold, as the piece is folded
        // before the lookup. The empty test must come first, because front() needs a character.
        // One piece that fails keeps the whole text.
        if (p.isEmpty() || p.contains(QLatin1Char(' ')) || !p.front().isUpper() ||
            !foldedNames.contains(NameFold::Fold(p)))
            return meaning;
    }
    return {};
}

QString MeaningRules::GlossFromNotes(const QString& notes) {
    // The quote must follow one of the key words, with at most one word between ("meaning
    // literally 'dew'"), so in "derived from 'tieuleor', meaning 'tile maker'" the first quote is
    // passed over. The gloss is 2 to 60 characters without quotes inside, and the closing mark may
    // not run on into a letter.
    static const RE gloss(
        QStringLiteral(
            "\\b(?:meaning|means|signifying|signifies|translates\\s+to|translated\\s+as|word\\s+for|term\\s+for)"
            "\\s+(?:\\w+\\s+)?['\\x{2018}\"]([^'\\x{2018}\\x{2019}\"]{2,60}?)[.,]?['\\x{2019}"
            "\"](?![\\p{L}])"),
        RE::CaseInsensitiveOption);
    const auto m = gloss.match(notes);
    if (!m.hasMatch())
        return {};
    const QString g = CatalogWriter::singleLine(trimmedEnd(m.captured(1)));
    // Notes often quote the name in its own script; such a quote counts as no gloss.
    return IsNativeSpelling(g) ? QString() : g;
}

QString MeaningRules::Merge(const QString& meanings, const QString& more) {
    if (more.isEmpty())
        return meanings;
    if (meanings.isEmpty())
        return more;
    // Both texts are cut at "; ", the same separator the result is joined with, so that a merged
    // text can be passed in again.
    QStringList parts = meanings.split(QStringLiteral("; "));
    QStringList folded;
    for (const QString& p : parts)
        folded << p.toCaseFolded();
    // The folded list grows with each piece added, so repeats within the second text go as well:
    // "Dew; Rain" and "rain; Mist; mist" give "Dew; Rain; Mist". The spelling met first is kept.
    for (const QString& p : more.split(QStringLiteral("; ")))
        if (!folded.contains(p.toCaseFolded())) {
            parts << p;
            folded << p.toCaseFolded();
        }
    return parts.join(QStringLiteral("; "));
}

QString MeaningRules::MeaningQuoted(const QString& meaning) {
    // Not anchored, unlike QuotedGloss: the gloss may stand anywhere and the text around it is
    // dropped. Quoted pieces joined by "or", "and" or a comma are taken as one run.
    static const RE gloss(QStringLiteral("\\b(?:meaning|means|meant)\\s+(?:literally\\s+|simply\\s+|roughly\\s+)?((?:['"
                                         "\\x{2018}\"][^'\\x{2018}\\x{2019}\"]{1,60}?[.,]?['\\x{2019}\"](?![\\p{L}])"
                                         "(?:,?\\s+(?:or|and)\\s+|,\\s+)?)+)"),
                          RE::CaseInsensitiveOption);
    const auto m = gloss.match(meaning);
    if (!m.hasMatch())
        return meaning;
    static const RE quote(QStringLiteral("['\\x{2018}\\x{2019}\"]"));
    // The run can end in a separator: from "means 'rest', which" it holds "'rest', ", and
    // trimmedEnd takes off the comma left once the quotes are gone.
    const QString g = trimmedEnd(QString(m.captured(1)).remove(quote));
    // When nothing is left, or just a native spelling, the longer text is kept instead.
    return g.isEmpty() || IsNativeSpelling(g) ? meaning : g;
}

QString MeaningRules::SaysNothing(const QString& meaning) {
    static const QSet<QString> words = {
        "a",         "an",          "the",       "unique",   "contemporary", "modern",      "invented", "created",
        "creative",  "creation",    "coined",    "new",      "trendy",       "popular",     "rare",     "uncommon",
        "common",    "combination", "blend",     "blended",  "made-up",      "made",        "up",       "name",
        "names",     "given",       "first",     "surname",  "turned",       "female",      "male",     "feminine",
        "masculine", "girl's",      "boy's",     "girls",    "boys",         "unisex",      "of",       "from",
        "derived",   "origin",      "origins",   "unknown",  "unclear",      "uncertain",   "possibly", "probably",
        "likely",    "perhaps",     "and",       "or",       "with",         "used",        "in",       "is",
        "recent",    "innovative",  "inventive", "original", "distinctive",  "fashionable", "stylish",  "elegant",
        "usage",     "use",         "spelling",  "form",     "variant",      "variation",   "version",  "traditional",
        "language",  "word",        "term",      "often",    "mainly",       "mostly"};
    // The hyphen is no separator, so "made-up" stays one word and is found in the list.
    static const RE split(QStringLiteral("[\\s,;:.()/]+"));
    const QStringList parts = meaning.split(split, Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return meaning;
    // Words that say the text is about the kind of name, so that "Unique" alone, a gloss, stays.
    static const QSet<QString> kinds = {"name",    "names",  "creation", "invention", "invented",
                                        "created", "coined", "coinage",  "blend",     "combination"};
    bool kind = false;
    bool modern = false;
    bool language = false;
    for (const QString& p : parts) {
        const QString w = p.toCaseFolded();
        if (kinds.contains(w))
            kind = true;
        if (w == QLatin1String("modern") || w == QLatin1String("contemporary"))
            modern = true;
        // Both sets are asked, since "invention" and "coinage" stand in the second one alone.
        if (words.contains(w) || kinds.contains(w))
            continue;
        // A language or people the text names ("derived from Hebrew") still tells no meaning.
        const OriginRules::Result r = OriginRules::Map(p);
        // The capital is required: a word in lower case is not taken for a language or country,
        // whatever the map says of it.
        if (p.front().isUpper() && (r.kind == OriginRules::Kind::Language || r.kind == OriginRules::Kind::Country)) {
            language = true;
            continue;
        }
        // The first word outside the lists ends the search: "A unique name, bright" is kept
        // because of "bright".
        return meaning;
    }
    // "Modern" beside a language is enough without a word such as "name", so "Modern Hebrew" is
    // emptied. "Modern" alone, or "Unique, rare", meets neither condition and stays.
    return kind || (modern && language) ? QString() : meaning;
}

bool MeaningRules::IsSourceWord(const QString& meaning, const QString& name) {
    static const RE oneWord(QStringLiteral("^\\p{L}+$"));
    const QString w = meaning.trimmed();
    // The name itself, several words, or fewer than four letters never count as a source word.
    if (w.size() < 4 || !oneWord.match(w).hasMatch() || NameFold::Fold(w) == NameFold::Fold(name))
        return false;
    // Compared in folded form: "gratia" and "Grace" share "gra", "Willihelm" and "William" share
    // "wil". The tests below run just for words that pass this one.
    if (NameFold::Fold(w).left(3) != NameFold::Fold(name).left(3))
        return false;
    // The lists and endings below are in lower case, so they are matched against f; the -ia test
    // still looks at w, where the written case can be seen.
    const QString f = w.toCaseFolded();
    // Letters of other alphabets than the English one: "Haeð", "Sólveig".
    for (const QChar c : f)
        if (c.isLetter() && (c.unicode() > 0x7f))
            return true;
    // Latin endings; an English adjective in -ous is a gloss ("Generous").
    static const QSet<QString> english = {"lotus",  "genius",  "bonus", "chorus", "cactus", "crocus", "citrus",
                                          "campus", "circus",  "focus", "status", "virus",  "walrus", "nexus",
                                          "minus",  "octopus", "opus",  "radius", "exodus", "fungus", "iris"};
    // "Barbarus" ends in "us" after an "r" and matches, "generous" is shut out by [^o]. English
    // words with such an ending need a place in the list above, or they would be taken for Latin.
    static const RE latin(QStringLiteral("(?:[^o]us|um|ae|ii)$"));
    if (latin.match(f).hasMatch() && !english.contains(f))
        return true;
    // A lower-case word in -ia is the Latin word itself ("gratia"); glosses are not written so.
    if (w.front().isLower() && f.endsWith(QLatin1String("ia")))
        return true;
    // Germanic name elements joined into one word: "Willihelm", "Hrodebert".
    static const RE germanic(
        QStringLiteral("(?:helm|berht|beraht|wulf|wald|frid|fridu|gisil|hild|gund|rich|rik|mar)$"));
    // The least length of seven keeps short English words out: "child" ends in "hild" but has five
    // letters, "Willihelm" has nine.
    return w.size() >= 7 && germanic.match(f).hasMatch();
}

QStringList MeaningRules::ContentWords(const QString& meaning) {
    static const QSet<QString> stop = {"a",   "an",   "the", "of", "to",  "and",  "or", "is",  "in",  "one",
                                       "who", "with", "be",  "by", "for", "from", "my", "his", "her", "that"};
    static const RE split(QStringLiteral("[^\\p{L}\\p{N}']+"));
    QStringList out;
    // The split keeps the straight apostrophe inside a word, so that a possessive ending can be
    // cut off as a whole in the next step.
    for (QString w : meaning.toCaseFolded().split(split, Qt::SkipEmptyParts)) {
        if (w.endsWith(QLatin1String("'s")))
            w.chop(2);
        // Asked after the "'s" is gone, so "who's" is dropped as "who", and a lone "'s", now
        // empty, is dropped too.
        if (stop.contains(w) || w.isEmpty())
            continue;
        // A rough singular, good enough because both texts compared go through it: "warriors"
        // gives "warrior", while "gas" is too short and "goddess" ends in "ss".
        if (w.size() > 3 && w.endsWith(QLatin1Char('s')) && !w.endsWith(QLatin1String("ss")))
            w.chop(1);
        if (!out.contains(w))
            out << w;
    }
    return out;
}

bool MeaningRules::SameMeaning(const QString& a, const QString& b) {
    QStringList x = ContentWords(a), y = ContentWords(b);
    // Two texts without content words would otherwise compare as equal lists.
    if (x.isEmpty() || y.isEmpty())
        return false;
    // ContentWords holds each word once, so sorted lists compare as sets: "Gift of God" and "God's
    // gift" both give "gift", "god".
    std::sort(x.begin(), x.end());
    std::sort(y.begin(), y.end());
    return x == y;
}

bool MeaningRules::RepeatsMeaning(const QString& meaning, const QString& gloss) {
    const QStringList x = ContentWords(meaning), y = ContentWords(gloss);
    // all_of is true for an empty list, so without this test a text such as "the" would repeat any
    // gloss.
    if (x.isEmpty() || y.isEmpty())
        return false;
    const auto within = [](const QStringList& small, const QStringList& large) {
        return std::all_of(small.begin(), small.end(), [&](const QString& w) { return large.contains(w); });
    };
    // Asked both ways, so it does not matter which text is the longer: "bright" and "bright and
    // famous" repeat one another in either order.
    return within(x, y) || within(y, x);
}
