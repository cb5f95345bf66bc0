// SPDX-License-Identifier: MIT
#include "catalog/CatalogText.h"

#include "catalog/CatalogWriter.h"

#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace {
using RE = QRegularExpression;

// Backslash escapes of JSON and of the writers' own making: \" \' \/ keep their character, \n \t and
// the like become a blank, \uXXXX its character; a doubled or lone backslash goes.
QString decodeEscapes(const QString& s) {
    if (!s.contains(QLatin1Char('\\')))
        return s;
    // The loop makes one pass over the raw text, so the result of an escape is not read again: a
    // doubled backslash followed by n uses up both backslashes and leaves a plain n, not a blank.
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        // A lone backslash at the very end has nothing to escape and is dropped.
        if (i + 1 >= s.size())
            break;
        const QChar n = s.at(++i);
        switch (n.unicode()) {
        case 'n':
        case 'r':
        case 't':
        case 'f':
        case 'b':
            out += QLatin1Char(' ');
            break;
        case 'u': {
            bool ok = false;
            // Here i stands on the u, so four more characters must exist. If they are missing or
            // not hexadecimal, only the backslash and the u go and the rest stays as text.
            // Characters beyond 16 bits arrive as two such escapes, and the two appended halves
            // form one surrogate pair.
            const uint code = i + 4 < s.size() ? s.mid(i + 1, 4).toUInt(&ok, 16) : 0;
            if (ok) {
                out += QChar(char16_t(code));
                i += 4;
            }
            break;
        }
        case '\\':
            break;
        default:
            out += n;
        }
    }
    return out;
}

// Copies the text between matches unchanged and decodes each reference once, so "&amp;lt;" gives
// "&lt;" and not "<". A name outside the pattern's list does not match and stays as written.
QString decodeEntities(const QString& s) {
    if (!s.contains(QLatin1Char('&')))
        return s;
    static const RE entity(QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9A-Fa-f]{1,6}|amp|lt|gt|quot|apos|nbsp);"));
    QString out;
    qsizetype last = 0;
    for (auto it = entity.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        out += s.mid(last, m.capturedStart() - last);
        const QString name = m.captured(1);
        if (name.startsWith(QLatin1Char('#'))) {
            const bool hex = name.size() > 1 && (name.at(1) == QLatin1Char('x') || name.at(1) == QLatin1Char('X'));
            const char32_t code = name.mid(hex ? 2 : 1).toUInt(nullptr, hex ? 16 : 10);
            // Seven decimal or six hex digits can exceed the last Unicode code point; such a
            // reference, like a zero one, vanishes from the text.
            if (code > 0 && code <= 0x10FFFF)
                out += QString::fromUcs4(&code, 1);
        } else {
            static const QHash<QString, QString> named = {{"amp", "&"},   {"lt", "<"},   {"gt", ">"},
                                                          {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}};
            out += named.value(name);
        }
        last = m.capturedEnd();
    }
    return out + s.mid(last);
}

// Removes only the brackets without a partner. The stack holds the positions of openings still
// waiting for a close; a close that finds it empty is unmatched, and so is whatever is left on it
// at the end. "x) (y (z)" becomes "x y (z)".
QString dropUnmatched(const QString& s, QChar open, QChar close) {
    QList<qsizetype> stack;
    QList<qsizetype> drop;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i) == open)
            stack.append(i);
        else if (s.at(i) == close) {
            if (stack.isEmpty())
                drop.append(i);
            else
                stack.removeLast();
        }
    }
    drop += stack;
    if (drop.isEmpty())
        return s;
    std::sort(drop.begin(), drop.end());
    // Removing from the back keeps the smaller positions valid.
    QString out = s;
    for (qsizetype k = drop.size() - 1; k >= 0; --k)
        out.remove(drop.at(k), 1);
    return out;
}

// Escapes, entities, tags, control characters and braces: what any text of the data may carry.
QString commonClean(const QString& raw) {
    static const RE tag(QStringLiteral("<\\s*/?\\s*[A-Za-z][A-Za-z0-9]*(\\s[^<>]*)?/?\\s*>"));
    static const RE debris(QStringLiteral("[{}<>]"));
    static const RE typographic(QStringLiteral("[\\x{201C}\\x{201D}\\x{201E}\\x{201F}\\x{2033}]"));
    // Decoding comes before the tag removal, so a tag written as "&lt;b&gt;" is recognised and
    // removed too.
    QString s = decodeEntities(decodeEscapes(raw));
    // Most texts hold none of these characters: the expressions run only where one may match.
    bool angle = false, brace = false, quote = false;
    for (const QChar c : std::as_const(s)) {
        const char16_t u = c.unicode();
        angle = angle || u == '<' || u == '>';
        brace = brace || u == '{' || u == '}';
        quote = quote || (u >= 0x201C && u <= 0x201F) || u == 0x2033;
    }
    // A tag becomes a blank so that its neighbours stay apart: "Dark<br>Black" reads "Dark Black".
    // Angle brackets that form no tag, as in "< 5", are left to the debris expression, which
    // deletes just the character.
    if (angle)
        s.replace(tag, QStringLiteral(" "));
    if (angle || brace)
        s.replace(debris, QString());
    // With a single form of double quote, the callers can count, pair and strip quotes by testing
    // for one character.
    if (quote)
        s.replace(typographic, QStringLiteral("\""));
    return CatalogWriter::singleLine(s);
}

bool hasLetterOrDigit(const QString& s) {
    for (const QChar c : s)
        if (c.isLetterOrNumber())
            return true;
    return false;
}
} // namespace

// Returns the cleaned meaning, or an empty string when the text tells none. The steps depend on
// their order: whole-text rejections come first, then prefixes and comments go, then brackets and
// quotes are balanced, and only then are wrappers peeled off.
QString CleanMeaning(const QString& raw) {
    static const RE notePrefix(QStringLiteral("^\\W*(notes?|notable[ _]people|famous[ _]people)\\W*[:=]"),
                               RE::CaseInsensitiveOption);
    static const RE fieldPrefix(QStringLiteral("^\\W*(meaning|definition|description|translation)\\W*[:=]\\s*"),
                                RE::CaseInsensitiveOption);
    static const RE comment(QStringLiteral("\\s//\\s.*$"));
    static const RE emptyPair(QStringLiteral("\\(\\s*\\)|\\[\\s*\\]|\"\""));
    static const RE lead(QStringLiteral("^[\\s,;:.\\-\\x{2013}\\x{2014}=|/*~_]+"));
    // Unlike the leading set, this one has no full stop, so the one that closes a sentence stays.
    static const RE trail(QStringLiteral("[\\s,;:\\-\\x{2013}\\x{2014}=|/*~_]+$"));
    static const RE spaceBeforeMark(QStringLiteral("\\s+([,.;:!?])"));
    static const QSet<QString> placeholders = {"meaning", "meanings", "notes",     "note",       "unknown",     "n/a",
                                               "none",    "null",     "undefined", "definition", "description", "tbd"};

    // A piece of a JSON record ("country": ["United States"], "meaning": [...) is no meaning.
    static const RE jsonFragment(QStringLiteral("\"\\s*:\\s*\\["));
    // The inside of a list of texts: Dark", "Black.
    static const RE listInside(QStringLiteral("^([^\"]+)\"\\s*,\\s*\"([^\"]+)$"));

    QString s = commonClean(raw);
    // A note is rejected whole, while a prefix such as "Meaning:" is merely cut off below. The
    // JSON test has to run before the bracket steps, as it looks for an opening "[" that they
    // might remove.
    if (notePrefix.match(s).hasMatch() || jsonFragment.match(s).hasMatch())
        return {};
    // The two quotes here are an even number, so the balancing below would leave them in the text.
    s.replace(listInside, QStringLiteral("\\1, \\2"));
    s.remove(fieldPrefix);
    // The pattern wants a blank on both sides of the slashes, so "//" inside an unbroken run of
    // characters is kept.
    s.remove(comment);
    // Backticks turned into apostrophes can be peeled off by the loop below.
    s.replace(QLatin1Char('`'), QLatin1Char('\''));
    s = dropUnmatched(dropUnmatched(s, QLatin1Char('('), QLatin1Char(')')), QLatin1Char('['), QLatin1Char(']'));
    s.remove(emptyPair);
    // The removals above can leave blanks at the ends, which would hide a quote from startsWith
    // and endsWith.
    s = s.trimmed();
    // An odd count means one quote has no partner. An opening one is dropped first, else a closing
    // one, else the last inside the text.
    if (s.count(QLatin1Char('"')) % 2) {
        if (s.startsWith(QLatin1Char('"')))
            s.remove(0, 1);
        else if (s.endsWith(QLatin1Char('"')))
            s.chop(1);
        else
            s.remove(s.lastIndexOf(QLatin1Char('"')), 1);
    }
    // A text wrapped whole in one pair of quotes or brackets loses them: "'blessed'" reads blessed.
    for (;;) {
        // Stripping is repeated in each pass because unwrapping can expose new marks: "(bright),"
        // inside double quotes loses the quotes, then the comma, then the parentheses.
        s.remove(lead);
        s.remove(trail);
        if (s.size() < 2)
            break;
        const QChar q = s.front();
        const QChar end = q == QLatin1Char('(') ? QLatin1Char(')') : q;
        // The inside must hold neither mark, or the outer two may belong to different pairs: "(a)
        // or (b)" stays whole.
        if ((q != QLatin1Char('"') && q != QLatin1Char('\'') && q != QLatin1Char('(')) || s.back() != end ||
            s.mid(1, s.size() - 2).contains(q) || s.mid(1, s.size() - 2).contains(end))
            break;
        s = s.mid(1, s.size() - 2);
    }
    // Removed pieces leave such gaps: "bright (), light" is "bright , light" by now and becomes
    // "bright, light".
    s.replace(spaceBeforeMark, QStringLiteral("\\1"));
    s = CatalogWriter::singleLine(s);
    // The whole text is compared, so "Unknown" gives an empty meaning but "unknown warrior" is
    // kept.
    if (!hasLetterOrDigit(s) || placeholders.contains(s.toLower()))
        return {};
    return s;
}

// Quotes and square brackets go wherever they stand, paired parentheses stay, and other marks are
// stripped at the ends only: ["Old Norse (poetic)"], becomes Old Norse (poetic). A label without a
// letter or digit comes back empty.
QString CleanOriginLabel(const QString& raw) {
    static const RE quotes(QStringLiteral("[\"\\[\\]]"));
    static const RE ends(
        QStringLiteral("^[\\s,;:.!?\\-=|/*'\\x{2018}\\x{2019}]+|[\\s,;:.!?\\-=|/*'\\x{2018}\\x{2019}]+$"));
    QString s = commonClean(raw);
    s.remove(quotes);
    s = dropUnmatched(s, QLatin1Char('('), QLatin1Char(')'));
    s.remove(ends);
    s = CatalogWriter::singleLine(s);
    return hasLetterOrDigit(s) ? s : QString();
}

// Gives a form for comparing labels, not for showing them: "Anglo-Saxon" and "anglo saxon" both
// give "anglo saxon".
QString OriginKey(const QString& label) {
    QString key = CleanOriginLabel(label).toCaseFolded();
    key.replace(QLatin1Char('-'), QLatin1Char(' '));
    return CatalogWriter::singleLine(key);
}

// Changes only labels in a single case: "old norse" and "OLD NORSE" become "Old Norse". Mixed case
// is taken as deliberate, and capitals of up to three characters, such as "USA", are kept.
QString CapitaliseLabel(const QString& label) {
    const bool allSmall = label == label.toLower();
    const bool allCapital = label == label.toUpper() && label.size() > 3;
    if (!allSmall && !allCapital)
        return label;
    QString out = label.toLower();
    bool start = true;
    for (QChar& c : out) {
        if (start && c.isLetter())
            c = c.toUpper();
        // A hyphen or an opening parenthesis starts a word as a blank does: "anglo-saxon (old)"
        // gives "Anglo-Saxon (Old)".
        start = c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('(');
    }
    return out;
}

// Decides by exclusion whether a key can be a language label; no list of languages is consulted,
// so an unfamiliar label passes if its shape fits.
bool IsLanguageLabel(const QString& key, const QString& name) {
    static const QSet<QString> fields = {
        "meaning",   "meanings",    "definition",      "description",    "translation",    "text",
        "notes",     "note",        "details",         "context",        "variant",        "variants",
        "variation", "combination", "origin",          "origins",        "name",           "names",
        "sex",       "gender",      "pronunciation",   "country",        "countries",      "language",
        "languages", "source",      "usage",           "spelling",       "example",        "examples",
        "popular",   "popularity",  "famous",          "notable",        "male",           "female",
        "boy",       "girl",        "literal",         "other",          "also",           "or",
        "and",       "modern",      "native spelling", "nativespelling", "native_spelling"};
    static const QSet<QString> openers = {"a",        "an",        "the",   "derived", "from",
                                          "variant",  "variation", "form",  "meaning", "combination",
                                          "possibly", "name",      "which", "it",      "often"};
    const QString k = CleanOriginLabel(key);
    if (k.isEmpty() || k.size() > 40 || k.compare(name, Qt::CaseInsensitive) == 0)
        return false;
    const QStringList words = k.split(QLatin1Char(' '));
    // Field words are refused only as the whole key, openers as the first word: "modern" fails but
    // "Modern Hebrew" passes, while "derived from Latin" fails.
    if (words.size() > 4 || fields.contains(k.toLower()) || openers.contains(words.first().toLower()))
        return false;
    // A cased first letter: keys in Hebrew, Arabic or Chinese script are spellings of the name.
    const QChar first = k.front();
    if (!first.isUpper() && !first.isLower())
        return false;
    // A single small word such as "latin" may pass, but several words starting small read as a
    // phrase.
    if (!first.isUpper() && words.size() > 1)
        return false;
    // Digits and commas fail here, so "Greek/Latin" passes and "Greek, Latin" does not. Marks are
    // allowed for accents stored as separate characters.
    for (const QChar c : k)
        if (!c.isLetter() && !c.isMark() && !QStringLiteral(" -'()/.\u2019").contains(c))
            return false;
    return true;
}

// Prefers the data's spelling for its inner capitals: row "mcarthur" with data "McArthur" gives
// "McArthur". It is used only if it matches the row apart from case, or the row is empty, and if
// it starts with a capital and is not all capitals beyond two characters.
QString DisplayName(const QString& rowName, const QString& dataName) {
    const QString data = CatalogWriter::singleLine(dataName);
    QString row = CatalogWriter::singleLine(rowName);
    if (!data.isEmpty() && (row.isEmpty() || data.compare(row, Qt::CaseInsensitive) == 0) && data.front().isUpper() &&
        !(data.size() > 2 && data == data.toUpper()))
        return data;
    if (row.isEmpty())
        row = data;
    // "JOHN" becomes "John" with the step below, while a two-letter "AJ" and a mixed "DeShawn"
    // keep their capitals.
    if (row.size() > 2 && row == row.toUpper())
        row = row.toLower();
    // Both names may be empty, and then there is no first character to raise.
    if (!row.isEmpty())
        row[0] = row.at(0).toUpper();
    return row;
}
