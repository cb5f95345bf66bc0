// SPDX-License-Identifier: MIT
#include "names/NameFold.h"

#include <QHash>

namespace {
// Letters whose stroke or shape is part of the letter itself, so that decomposition leaves them whole;
// keyed by their case-folded form.
const QHash<char32_t, const char*>& spelledOut() {
    static const QHash<char32_t, const char*> table = {
        {U'ß', "ss"}, {U'ẞ', "ss"}, {U'ł', "l"}, {U'ø', "o"}, {U'æ', "ae"}, {U'œ', "oe"}, {U'đ', "d"},
        {U'ð', "d"},  {U'þ', "th"}, {U'ħ', "h"}, {U'ı', "i"}, {U'ŀ', "l"},  {U'ŧ', "t"},  {U'ƀ', "b"},
        {U'ɨ', "i"},  {U'ʉ', "u"},  {U'ƚ', "l"}, {U'ɇ', "e"}, {U'ȼ', "c"},  {U'ɍ', "r"},  {U'ɏ', "y"},
        {U'ĸ', "k"},  {U'ŋ', "n"},  {U'ſ', "s"}, {U'ǥ', "g"}, {U'ƶ', "z"},  {U'ɉ', "j"},  {U'ꝉ', "l"},
    };
    return table;
}
} // namespace

QString NameFold::Fold(QStringView text) {
    // Compatibility decomposition spells ligatures and width variants out ("ﬁ", "ﬀ", full-width letters).
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_KD);
    QString stripped;
    stripped.reserve(decomposed.size());
    for (qsizetype i = 0; i < decomposed.size(); ++i) {
        char32_t c = decomposed.at(i).unicode();
        if (decomposed.at(i).isHighSurrogate() && i + 1 < decomposed.size() && decomposed.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(decomposed.at(i), decomposed.at(i + 1));
            ++i;
        }
        const QChar::Category cat = QChar::category(c);
        if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining || cat == QChar::Mark_Enclosing)
            continue;
        stripped += QString::fromUcs4(&c, 1);
    }
    // Full case folding ("ς" and "Σ" give "σ"), then the letters that keep their stroke.
    const QString folded = stripped.toCaseFolded();
    QString out;
    out.reserve(folded.size());
    const auto& table = spelledOut();
    for (const QChar ch : folded) {
        if (const auto it = table.constFind(ch.unicode()); it != table.constEnd())
            out += QLatin1String(it.value());
        else
            out += ch;
    }
    return out;
}
