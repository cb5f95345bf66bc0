// SPDX-License-Identifier: MIT
#include "together/ChoicesFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>
#include <cmath>

namespace {
const QString kFormat = QStringLiteral("format");
const QString kVersion = QStringLiteral("version");
const QString kLabel = QStringLiteral("label");
const QString kCatalogue = QStringLiteral("catalogue");
const QString kNames = QStringLiteral("names");
const QString kName = QStringLiteral("name");
const QString kSex = QStringLiteral("sex");
const QString kOrigin = QStringLiteral("origin");
const QString kMeaning = QStringLiteral("meaning");
const QString kRank = QStringLiteral("rank");

QString notChoicesFile() {
    return QStringLiteral("The file is not a choices file of Quillory.");
}

// A text the grids and the store can hold: valid UTF-16, on one line, without control characters.
bool plainText(const QString& text) {
    if (!QStringView(text).isValidUtf16())
        return false;
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

// Answers false (with *error) when the object holds a field that is not one of known.
bool onlyFields(const QJsonObject& object, const QStringList& known, const QString& where, QString* error) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!known.contains(it.key())) {
            *error = QStringLiteral("%1 holds the unknown field \"%2\".").arg(where, it.key().left(40));
            return false;
        }
    }
    return true;
}

// A whole number in [min, max]: JSON numbers are doubles, so 1.5 or 1e300 are refused here.
std::optional<qlonglong> wholeNumber(const QJsonValue& value, qlonglong min, qlonglong max) {
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    if (!std::isfinite(d) || d != std::floor(d) || d < double(min) || d > double(max))
        return std::nullopt;
    return qlonglong(d);
}

// The trimmed text of a field, refused when missing, not a text, too long, empty (unless allowed)
// or holding characters that the store's one-line texts never hold.
std::optional<QString> textField(const QJsonObject& object, const QString& key, int maxLength, bool allowEmpty,
                                 const QString& where, QString* error) {
    const QJsonValue v = object.value(key);
    if (!v.isString()) {
        *error = QStringLiteral("%1 has no text \"%2\".").arg(where, key);
        return std::nullopt;
    }
    const QString text = v.toString().trimmed();
    if (text.size() > maxLength) {
        *error = QStringLiteral("%1: \"%2\" is longer than %3 characters.").arg(where, key).arg(maxLength);
        return std::nullopt;
    }
    if (!allowEmpty && text.isEmpty()) {
        *error = QStringLiteral("%1: \"%2\" is empty.").arg(where, key);
        return std::nullopt;
    }
    if (!plainText(text)) {
        *error = QStringLiteral("%1: \"%2\" holds a line break or a control character.").arg(where, key);
        return std::nullopt;
    }
    return text;
}

std::optional<ChosenName> parseName(const QJsonValue& value, int number, QString* error) {
    const QString where = QStringLiteral("Name %1 of the file").arg(number);
    if (!value.isObject()) {
        *error = QStringLiteral("%1 is not a name entry.").arg(where);
        return std::nullopt;
    }
    const QJsonObject o = value.toObject();
    if (!onlyFields(o, {kName, kSex, kOrigin, kMeaning, kRank}, where, error))
        return std::nullopt;
    ChosenName n;
    const auto name = textField(o, kName, ChoicesFile::kMaxName, false, where, error);
    if (!name)
        return std::nullopt;
    n.name = *name;
    const QJsonValue sex = o.value(kSex);
    if (!sex.isString() || (sex.toString() != QLatin1String("B") && sex.toString() != QLatin1String("G"))) {
        *error = QStringLiteral("%1 (%2): \"sex\" must be \"B\" or \"G\".").arg(where, n.name);
        return std::nullopt;
    }
    n.sex = sex.toString();
    const auto origin = textField(o, kOrigin, ChoicesFile::kMaxOrigin, false, where, error);
    const auto meaning = origin ? textField(o, kMeaning, ChoicesFile::kMaxMeaning, true, where, error) : std::nullopt;
    if (!meaning)
        return std::nullopt;
    n.origin = *origin;
    n.meaning = *meaning;
    const QJsonValue rank = o.value(kRank);
    if (rank.isNull()) {
        n.rank = 0;
    } else if (const auto r = wholeNumber(rank, 1, ChoicesFile::kMaxRank)) {
        n.rank = int(*r);
    } else {
        *error = QStringLiteral("%1 (%2): \"rank\" must be a whole number from 1 to %3, or null.")
                     .arg(where, n.name)
                     .arg(ChoicesFile::kMaxRank);
        return std::nullopt;
    }
    return n;
}

// A JSON string. Written here rather than by QJsonDocument, whose writer drops a text's leading
// U+FEFF: every character of a stored text must come back as it was.
QString quoted(const QString& text) {
    QString out = QStringLiteral("\"");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        if (pair) {
            out += c;
            out += text.at(++i);
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.unicode() == 0xFEFF || c.isSurrogate()) {
            // A lone surrogate is written as its escape, which the reader then refuses.
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out + QLatin1Char('"');
}
} // namespace

QString FoldAscii(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return out;
}

QString ChoiceKey(const ChosenName& name) {
    // The unit separator never occurs in a checked text, so that no two triples share a key.
    return FoldAscii(name.name) + QChar(0x1F) + FoldAscii(name.sex) + QChar(0x1F) + FoldAscii(name.origin);
}

QByteArray ChoicesFile::toJson(const Choices& choices) {
    QString out = QStringLiteral("{\n");
    out += QStringLiteral("    \"format\": %1,\n").arg(quoted(kFormatName));
    out += QStringLiteral("    \"version\": %1,\n").arg(kFormatVersion);
    out += QStringLiteral("    \"label\": %1,\n").arg(quoted(choices.label));
    out += QStringLiteral("    \"catalogue\": %1,\n").arg(choices.catalogue);
    out += QStringLiteral("    \"names\": [");
    for (qsizetype i = 0; i < choices.names.size(); ++i) {
        const ChosenName& n = choices.names.at(i);
        out += QLatin1String(i ? ",\n" : "\n");
        out += QStringLiteral("        {\"name\": %1, \"sex\": %2, \"origin\": %3, \"meaning\": %4, \"rank\": %5}")
                   .arg(quoted(n.name), quoted(n.sex), quoted(n.origin), quoted(n.meaning),
                        n.rank > 0 ? QString::number(n.rank) : QStringLiteral("null"));
    }
    out += QLatin1String(choices.names.isEmpty() ? "]\n}\n" : "\n    ]\n}\n");
    return out.toUtf8();
}

std::optional<Choices> ChoicesFile::parse(const QByteArray& bytes, int maxNames, QString* error) {
    QString ignored;
    if (!error)
        error = &ignored;
    if (bytes.size() > kMaxBytes) {
        *error = QStringLiteral("The file is larger than %1 MB, so it is not a choices file.")
                     .arg(kMaxBytes / (1024 * 1024));
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("The file is not a choices file: its JSON is damaged (%1 at byte %2).")
                     .arg(parseError.errorString())
                     .arg(parseError.offset);
        return std::nullopt;
    }
    const QJsonObject root = doc.object();
    if (!doc.isObject() || root.value(kFormat) != QJsonValue(kFormatName)) {
        *error = notChoicesFile();
        return std::nullopt;
    }
    const std::optional<qlonglong> version = wholeNumber(root.value(kVersion), 1, 1'000'000);
    if (!version) {
        *error = QStringLiteral("The choices file has no format version.");
        return std::nullopt;
    }
    if (*version != kFormatVersion) {
        *error = QStringLiteral("The choices file is in format %1; this version of Quillory reads format %2 only.")
                     .arg(*version)
                     .arg(kFormatVersion);
        return std::nullopt;
    }
    const QString where = QStringLiteral("The choices file");
    if (!onlyFields(root, {kFormat, kVersion, kLabel, kCatalogue, kNames}, where, error))
        return std::nullopt;
    Choices choices;
    const auto label = textField(root, kLabel, kMaxLabel, false, where, error);
    if (!label)
        return std::nullopt;
    choices.label = *label;
    const std::optional<qlonglong> catalogue = wholeNumber(root.value(kCatalogue), 0, 2147483647);
    if (!catalogue) {
        *error = QStringLiteral("The choices file's \"catalogue\" must be a whole number from 0.");
        return std::nullopt;
    }
    choices.catalogue = *catalogue;
    const QJsonValue names = root.value(kNames);
    if (!names.isArray()) {
        *error = QStringLiteral("The choices file has no list of \"names\".");
        return std::nullopt;
    }
    const QJsonArray list = names.toArray();
    if (list.size() > maxNames) {
        *error = QStringLiteral("The choices file holds %1 names; at most %2 can be compared (the selection limit).")
                     .arg(list.size())
                     .arg(qMax(maxNames, 0));
        return std::nullopt;
    }
    QHash<QString, int> keys;
    QHash<int, int> ranks;
    for (int i = 0; i < list.size(); ++i) {
        std::optional<ChosenName> n = parseName(list.at(i), i + 1, error);
        if (!n)
            return std::nullopt;
        const QString key = ChoiceKey(*n);
        if (const int first = keys.value(key)) {
            *error = QStringLiteral("Name %1 of the file (%2) repeats name %3.").arg(i + 1).arg(n->name).arg(first);
            return std::nullopt;
        }
        keys.insert(key, i + 1);
        if (n->rank > 0) {
            if (const int first = ranks.value(n->rank)) {
                *error = QStringLiteral("Name %1 of the file (%2) has rank %3, as name %4 has.")
                             .arg(i + 1)
                             .arg(n->name)
                             .arg(n->rank)
                             .arg(first);
                return std::nullopt;
            }
            ranks.insert(n->rank, i + 1);
        }
        choices.names.append(*n);
    }
    return choices;
}

std::optional<Choices> ChoicesFile::read(const QString& path, int maxNames, QString* error) {
    QString ignored;
    if (!error)
        error = &ignored;
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("The file could not be read.");
        return std::nullopt;
    }
    // One byte more than the limit tells a file at the limit from a larger one, whatever size() says.
    if (file.size() > kMaxBytes) {
        *error = QStringLiteral("The file is larger than %1 MB, so it is not a choices file.")
                     .arg(kMaxBytes / (1024 * 1024));
        return std::nullopt;
    }
    const QByteArray bytes = file.read(kMaxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("The file could not be read.");
        return std::nullopt;
    }
    return parse(bytes, maxNames, error);
}

bool ChoicesFile::write(const QString& path, const Choices& choices, QString* error) {
    QSaveFile file(path);
    const QByteArray bytes = toJson(choices);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("The file could not be written: %1").arg(file.errorString());
        return false;
    }
    return true;
}

QString ChoicesFile::checkLabel(const QString& label, QString* error) {
    QString ignored;
    if (!error)
        error = &ignored;
    const QString t = label.trimmed();
    if (t.isEmpty())
        *error = QStringLiteral("Please type the name under which your choices are shown.");
    else if (t.size() > kMaxLabel)
        *error = QStringLiteral("Please keep the name to %1 characters.").arg(kMaxLabel);
    else if (!plainText(t))
        *error = QStringLiteral("The name may not hold a line break or a control character.");
    else
        return t;
    return QString();
}

QString ChoicesFile::fileNameFor(const QString& label) {
    QString stem = label.trimmed();
    for (QChar& c : stem)
        if (c.unicode() < 0x20 || c == QChar(0x7f) || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    if (stem.startsWith(QLatin1Char('.')))
        stem[0] = QLatin1Char('_');
    if (stem.isEmpty())
        stem = QStringLiteral("My");
    else
        stem += QStringLiteral("'s");
    return stem + QStringLiteral(" choices.quillory.json");
}
