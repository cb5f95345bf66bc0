// SPDX-License-Identifier: MIT
#include "catalog/MeaningRules.h"

#include "catalog/CatalogWriter.h"
#include "names/NameFold.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
using RE = QRegularExpression;

QString capitalised(QString s) {
    s = s.trimmed();
    if (!s.isEmpty())
        s[0] = s.at(0).toUpper();
    return s;
}

// Quoted pieces lose their quotes; an apostrophe inside a word ("God's") is no quote.
QString unquoted(const QString& s) {
    static const RE quoted(QStringLiteral("(?<![\\p{L}\\p{N}])['\\x{2018}\"]((?:[^'\\x{2018}\\x{2019}\"]|(?<=\\p{L})['"
                                          "\\x{2019}](?=\\p{L}))+?)[.,]?['\\x{2019}\"](?![\\p{L}\\p{N}])"));
    QString out = s;
    out.replace(quoted, QStringLiteral("\\1"));
    return out;
}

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
        if (meaning.at(i).isHighSurrogate() && i + 1 < meaning.size()) {
            c = QChar::surrogateToUcs4(meaning.at(i), meaning.at(i + 1));
            ++i;
        }
        if (!QChar::isLetter(c))
            continue;
        if (QChar::script(c) == QChar::Script_Latin)
            return false;
        letter = true;
    }
    return letter;
}

QString MeaningRules::QuotedGloss(const QString& meaning) {
    static const RE strict(
        kNameHead + QStringLiteral("(?:also\\s+|literally\\s+|simply\\s+)?means\\s+((?:['\\x{2018}][^'\\x{2018}"
                                   "\\x{2019}]+['\\x{2019}](?:,?\\s+or\\s+|,\\s+|\\s+and\\s+)?)+)\\.?$"),
        RE::CaseInsensitiveOption);
    const auto m = strict.match(meaning);
    if (!m.hasMatch())
        return meaning;
    static const RE quote(QStringLiteral("['\\x{2018}\\x{2019}]"));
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
    if (const auto mm = means.match(rest); mm.hasMatch())
        rest = unquoted(rest.mid(mm.capturedEnd()));
    else
        rest.remove(isWord);
    rest = trimmedEnd(rest);
    return rest.isEmpty() ? meaning : capitalised(rest);
}

QString MeaningRules::NoMeaning(const QString& meaning) {
    static const RE none(
        QStringLiteral("\\bno\\s+(?:\\w+\\s+){0,3}meaning|\\bmeaning\\s+(?:is\\s+)?(?:unknown|unclear|uncertain|not\\s+"
                       "known)|\\bnot\\s+have\\s+a\\s+(?:\\w+\\s+){0,3}meaning|\\bwithout\\s+a\\s+(?:\\w+\\s+){0,"
                       "2}meaning|^(?:unknown|uncertain|unclear|not\\s+known|none|n/a|none\\s+available|no\\s+"
                       "meaning|meaning\\s+unknown|unknown\\s+meaning)\\b"),
        RE::CaseInsensitiveOption);
    return none.match(meaning).hasMatch() ? QString() : meaning;
}

QString MeaningRules::FieldDebris(const QString& meaning) {
    static const RE field(QStringLiteral("^\\W*(?:language|origin|lang)\\s*[:=]\\s*"), RE::CaseInsensitiveOption);
    const auto m = field.match(meaning);
    if (!m.hasMatch())
        return meaning;
    QString rest = meaning.mid(m.capturedEnd());
    // "German - 'bold warrior'": the language, a dash, the meaning.
    static const RE named(QStringLiteral("^[\\p{Lu}][\\p{L} ]{0,30}?\\s+[-\\x{2013}\\x{2014}:]\\s+"));
    rest.remove(named);
    // Nothing but a language's name is left: no meaning at all.
    static const RE bare(QStringLiteral("^[\\p{Lu}][\\p{L} ]{0,30}$|^unknown$"), RE::CaseInsensitiveOption);
    if (bare.match(rest.trimmed()).hasMatch() && !rest.contains(QLatin1Char(' ')))
        return {};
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
    k.remove(ends);
    return words.contains(k) ? QString() : meaning;
}

QString MeaningRules::SameAsOrigin(const QString& meaning, const QString& origin) {
    static const RE ends(QStringLiteral("^[\\W_]+|[\\W_]+$"));
    QString a = meaning;
    a.remove(ends);
    return !origin.isEmpty() && a.compare(origin, Qt::CaseInsensitive) == 0 ? QString() : meaning;
}

QString MeaningRules::OnlyNames(const QString& meaning, const QSet<QString>& foldedNames) {
    // At least three pieces, each one capitalised word that is a name of the catalogue.
    const QStringList parts =
        meaning.split(QRegularExpression(QStringLiteral("\\s*[,;/]\\s*(?:or\\s+|and\\s+)?")), Qt::SkipEmptyParts);
    if (parts.size() < 3)
        return meaning;
    for (QString p : parts) {
        p = trimmedEnd(p);
        if (p.isEmpty() || p.contains(QLatin1Char(' ')) || !p.front().isUpper() ||
            !foldedNames.contains(NameFold::Fold(p)))
            return meaning;
    }
    return {};
}

QString MeaningRules::GlossFromNotes(const QString& notes) {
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
    return IsNativeSpelling(g) ? QString() : g;
}

QString MeaningRules::Merge(const QString& meanings, const QString& more) {
    if (more.isEmpty())
        return meanings;
    if (meanings.isEmpty())
        return more;
    QStringList parts = meanings.split(QStringLiteral("; "));
    QStringList folded;
    for (const QString& p : parts)
        folded << p.toCaseFolded();
    for (const QString& p : more.split(QStringLiteral("; ")))
        if (!folded.contains(p.toCaseFolded())) {
            parts << p;
            folded << p.toCaseFolded();
        }
    return parts.join(QStringLiteral("; "));
}
