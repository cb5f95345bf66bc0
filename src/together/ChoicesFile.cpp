// SPDX-License-Identifier: MIT
#include "together/ChoicesFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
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

// A text the grids and the store can hold: valid UTF-16, on one line (U+2028 and U+2029 break a
// line as surely as a line feed), without control characters.
bool plainText(const QString& text) {
    if (!QStringView(text).isValidUtf16())
        return false;
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            return false;
    return true;
}

// The first character that takes no room on screen, so that "Aa\u200Bban" would look like the
// catalogue's "Aaban" while being another entry; 0 when there is none. The joiners U+200C and
// U+200D stay allowed: scripts and emoji need them.
char16_t invisibleCharacter(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == 0x00AD || u == 0x180E || u == 0x200B || u == 0x2060 || u == 0xFEFF)
            return u;
    }
    return 0;
}

bool bidiControl(char16_t u) {
    return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

// A JSON string's text from the bytes after its opening quote; *end is the index of its closing
// quote. The bytes are already known to be valid JSON.
QString jsonString(const QByteArray& bytes, qsizetype from, qsizetype* end) {
    QString out;
    QByteArray run;
    qsizetype i = from;
    for (; i < bytes.size() && bytes.at(i) != '"'; ++i) {
        if (bytes.at(i) != '\\') {
            run += bytes.at(i);
            continue;
        }
        out += QString::fromUtf8(run);
        run.clear();
        const char e = i + 1 < bytes.size() ? bytes.at(++i) : '\\';
        switch (e) {
        case 'b':
            out += QLatin1Char('\b');
            break;
        case 'f':
            out += QLatin1Char('\f');
            break;
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case 'u':
            out += QChar(char16_t(bytes.mid(i + 1, 4).toUShort(nullptr, 16)));
            i += 4;
            break;
        default:
            out += QLatin1Char(e);
            break;
        }
    }
    *end = i;
    return out + QString::fromUtf8(run);
}

// QJsonDocument keeps the last of two equal keys without a word, so that a file saying "version"
// twice would be read by its last one. The keys are checked here, on the bytes, before any field
// is trusted; the answer is the refusal, empty when every object's keys differ.
QString duplicateKey(const QByteArray& bytes) {
    struct Level {
        bool object = false;
        bool expectKey = false;
        bool names = false; // the list of names of the root
        int index = 1;      // the place of the current element of a list
        QString key;        // the key whose value comes next
        QSet<QString> keys;
        QString where;
    };
    QList<Level> stack;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c == '{' || c == '[') {
            Level l;
            l.object = c == '{';
            l.expectKey = l.object;
            l.names = !l.object && stack.size() == 1 && stack.first().key == QLatin1String("names");
            // A key inside a name entry, however deep, is told as that entry's.
            l.where = stack.size() == 2 && stack.last().names
                          ? QStringLiteral("Name %1 of the file").arg(stack.last().index)
                      : stack.isEmpty() ? QStringLiteral("The choices file")
                                        : stack.last().where;
            stack.append(l);
        } else if (c == '}' || c == ']') {
            if (!stack.isEmpty())
                stack.removeLast();
        } else if (c == ',' && !stack.isEmpty()) {
            stack.last().expectKey = stack.last().object;
            ++stack.last().index;
        } else if (c == ':' && !stack.isEmpty()) {
            stack.last().expectKey = false;
        } else if (c == '"') {
            qsizetype end = i;
            const QString text = jsonString(bytes, i + 1, &end);
            i = end;
            if (stack.isEmpty() || !stack.last().expectKey)
                continue;
            Level& l = stack.last();
            if (l.keys.contains(text))
                return QStringLiteral("%1 holds the field \"%2\" twice.")
                    .arg(l.where, ChoicesFile::shown(text.left(40)));
            l.keys.insert(text);
            l.key = text;
        }
    }
    return QString();
}

// Answers false (with *error) when the object holds a field that is not one of known.
bool onlyFields(const QJsonObject& object, const QStringList& known, const QString& where, QString* error) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!known.contains(it.key())) {
            *error =
                QStringLiteral("%1 holds the unknown field \"%2\".").arg(where, ChoicesFile::shown(it.key().left(40)));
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

// The trimmed text of a field, refused when missing, not a text, too long, empty (unless allowed),
// holding characters that the store's one-line texts never hold, or (for a text that names
// something: a label, a name, an origin) a character that cannot be seen.
std::optional<QString> textField(const QJsonObject& object, const QString& key, int maxLength, bool allowEmpty,
                                 bool names, const QString& where, QString* error) {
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
    if (const char16_t u = names ? invisibleCharacter(text) : 0) {
        *error = QStringLiteral("%1: \"%2\" holds a character that cannot be seen (U+%3).")
                     .arg(where, key, QString::number(uint(u), 16).toUpper().rightJustified(4, QLatin1Char('0')));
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
    const auto name = textField(o, kName, ChoicesFile::kMaxName, false, true, where, error);
    if (!name)
        return std::nullopt;
    n.name = *name;
    const QString shownName = ChoicesFile::shown(n.name);
    const QJsonValue sex = o.value(kSex);
    if (!sex.isString() || (sex.toString() != QLatin1String("B") && sex.toString() != QLatin1String("G"))) {
        *error = QStringLiteral("%1 (%2): \"sex\" must be \"B\" or \"G\".").arg(where, shownName);
        return std::nullopt;
    }
    n.sex = sex.toString();
    const auto origin = textField(o, kOrigin, ChoicesFile::kMaxOrigin, false, true, where, error);
    const auto meaning =
        origin ? textField(o, kMeaning, ChoicesFile::kMaxMeaning, true, false, where, error) : std::nullopt;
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
                     .arg(where, shownName)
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

QString NameKey(const QString& name, const QString& sex) {
    return FoldAscii(name) + QChar(0x1F) + FoldAscii(sex);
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
    if (const QString twice = duplicateKey(bytes); !twice.isEmpty()) {
        *error = twice;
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
    const auto label = textField(root, kLabel, kMaxLabel, false, true, where, error);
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
        *error = QStringLiteral("The choices file holds %1 names; at most %2 can be compared.")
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
            *error =
                QStringLiteral("Name %1 of the file (%2) repeats name %3.").arg(i + 1).arg(shown(n->name)).arg(first);
            return std::nullopt;
        }
        keys.insert(key, i + 1);
        if (n->rank > 0) {
            if (const int first = ranks.value(n->rank)) {
                *error = QStringLiteral("Name %1 of the file (%2) has rank %3, as name %4 has.")
                             .arg(i + 1)
                             .arg(shown(n->name))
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

std::optional<QByteArray> ChoicesFile::readBytes(const QString& path, QString* error) {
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
    return bytes;
}

std::optional<Choices> ChoicesFile::read(const QString& path, int maxNames, QString* error) {
    const std::optional<QByteArray> bytes = readBytes(path, error);
    if (!bytes)
        return std::nullopt;
    return parse(*bytes, maxNames, error);
}

QString ChoicesFile::digest(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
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
    else if (invisibleCharacter(t))
        *error = QStringLiteral("The name may not hold a character that cannot be seen.");
    else
        return t;
    return QString();
}

QString ChoicesFile::fileNameFor(const QString& label) {
    // Markup is no part of a name: "<b>Mum</b>" offers "Mum's choices", not "_b_Mum__b_'s choices".
    QString text = label;
    text.remove(QRegularExpression(QStringLiteral("<[^<>]*>")));
    QString stem;
    for (const char32_t c : text.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        const bool letter = QChar::isLetterOrNumber(c) || category == QChar::Mark_NonSpacing ||
                            category == QChar::Mark_SpacingCombining || category == QChar::Mark_Enclosing;
        if (letter || (c < 0x80 && QStringLiteral(" -'.,()&+_").contains(QLatin1Char(char(c)))))
            stem += QString::fromUcs4(&c, 1);
        else if (category != QChar::Other_Format) // bidi controls and invisible characters leave no gap
            stem += QLatin1Char(' ');
    }
    stem = stem.simplified();
    // No leading dot (a hidden file, or "..") and no trailing one.
    while (!stem.isEmpty() && (stem.front() == QLatin1Char('.') || stem.front() == QLatin1Char(' ')))
        stem.remove(0, 1);
    while (!stem.isEmpty() && (stem.back() == QLatin1Char('.') || stem.back() == QLatin1Char(' ')))
        stem.chop(1);
    if (stem.isEmpty())
        stem = QStringLiteral("My");
    else
        stem += QStringLiteral("'s");
    return stem + QStringLiteral(" choices.quillory.json");
}

QString ChoicesFile::shown(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (!bidiControl(c.unicode()))
            out += c;
    for (const char32_t c : out.toUcs4()) {
        const QChar::Direction d = QChar::direction(c);
        if (d == QChar::DirR || d == QChar::DirAL || d == QChar::DirAN)
            return QChar(0x2068) + out + QChar(0x2069);
    }
    return out;
}
