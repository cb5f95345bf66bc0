// SPDX-License-Identifier: MIT
#include "catalog/NameDetails.h"

#include "catalog/CatalogText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {
// The keys that hold the text of an entry, in the order they are looked for.
const char* const kTextKeys[] = {"meaning", "meanings", "definition", "description", "translation", "text"};
// Nesting beyond this is debris, not structure.
constexpr int kMaxDepth = 8;
// A longer "language" is a sentence that landed in the wrong field.
constexpr int kMaxLabel = 60;

// A label over the limit is dropped, not cut, so the callers go on to their next source for an
// origin.
QString label(const QString& raw) {
    const QString l = CleanOriginLabel(raw);
    return l.size() > kMaxLabel ? QString() : l;
}

// The first usable label of a string or a list of strings.
QString firstLabel(const QJsonValue& v) {
    if (v.isString())
        return label(v.toString());
    // Elements that are no strings, or whose label cleans to nothing, are passed over; an empty
    // result means that no element was usable.
    if (v.isArray())
        for (const QJsonValue& e : v.toArray())
            if (e.isString())
                if (const QString l = label(e.toString()); !l.isEmpty())
                    return l;
    return {};
}

// Empty for any other text, which parse takes as the sign to try the record's own "sex".
QString sexCode(const QString& s) {
    const QString v = s.trimmed().toLower();
    if (v == QLatin1String("m") || v == QLatin1String("male") || v == QLatin1String("b") || v == QLatin1String("boy"))
        return QStringLiteral("B");
    if (v == QLatin1String("f") || v == QLatin1String("female") || v == QLatin1String("g") ||
        v == QLatin1String("girl"))
        return QStringLiteral("G");
    return {};
}

// Walks the "meaning" value of a record, whatever its shape, and appends an entry for each text
// found. The origin is handed down the walk: a language named at one level holds for what lies
// below it until a deeper one replaces it.
class Collector {
public:
    Collector(const QString& name, QList<NameDetails::Entry>& out, QStringList& native)
        : m_name(name), m_out(out), m_native(native) {}

    void value(const QJsonValue& v, const QString& origin, int depth) {
        // The outermost value has depth 0, and each step into a list or an object's value adds
        // one.
        if (depth > kMaxDepth)
            return;
        if (v.isString())
            text(v.toString(), origin);
        else if (v.isArray())
            for (const QJsonValue& e : v.toArray())
                value(e, origin, depth + 1);
        else if (v.isObject())
            object(v.toObject(), origin, depth);
    }

private:
    void text(QString raw, QString origin) {
        // A whole entry written out as one text: "{language: Hungarian, meaning: ...}".
        static const QRegularExpression inlineEntry(
            QStringLiteral("^\\W*language\\W*[:=]\\s*([^,;:{}\"]+?)\\W*[,;]\\s*\\W*meaning\\W*[:=]\\s*(.*)$"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        // "{language: Hungarian, meaning: brave}" gives the label "Hungarian", which replaces the
        // origin handed down, and the rest from "brave" on as the text. If the label is unusable
        // the old origin stays, but the text is still cut.
        if (const auto m = inlineEntry.match(raw); m.hasMatch()) {
            if (const QString l = label(m.captured(1)); !l.isEmpty())
                origin = l;
            raw = m.captured(2);
        }
        QString meaning = CleanMeaning(raw);
        // The name given as its own meaning is cleared before the next test, so that a language
        // named with it is still recorded.
        if (meaning.compare(m_name, Qt::CaseInsensitive) == 0)
            meaning.clear();
        // An entry with an origin and no meaning is kept; rows() falls back on it when no entry
        // has a meaning.
        if (meaning.isEmpty() && origin.isEmpty())
            return;
        m_out.append({origin, meaning});
    }

    void object(const QJsonObject& o, const QString& origin, int depth) {
        // Some lists hold whole records of other names: their meanings are not this name's.
        if (const QJsonValue other = o.value(QLatin1String("name"));
            other.isString() && DisplayName(other.toString(), QString()).compare(m_name, Qt::CaseInsensitive) != 0)
            return;
        // The order of kTextKeys decides, not that of the object: with both "definition" and
        // "meaning" present, "meaning" is read and the other is ignored.
        const char* textKey = nullptr;
        for (const char* k : kTextKeys)
            if (o.contains(QLatin1String(k))) {
                textKey = k;
                break;
            }
        if (textKey || o.contains(QLatin1String("language"))) {
            QString own = firstLabel(o.value(QLatin1String("language")));
            // {"Hebrew": "<the name in Hebrew>", "meaning": "to descend"}: the other key names the language.
            if (own.isEmpty() && !o.contains(QLatin1String("language")))
                for (auto it = o.begin(); it != o.end() && own.isEmpty(); ++it)
                    if (IsLanguageLabel(it.key(), m_name)) {
                        // A label that is not empty ends the loop, so the first language key that
                        // gives one wins.
                        own = CleanOriginLabel(it.key());
                        // The value beside the language is the name in that language's script.
                        if (const QString v = CleanMeaning(it.value().toString());
                            !v.isEmpty() && !m_native.contains(v))
                            m_native.append(v);
                    }
            // An object that names no language of its own takes the one handed down, which may be
            // empty.
            const QString org = own.isEmpty() ? origin : own;
            if (!textKey) {
                text(QString(), org);
                return;
            }
            // A list or object under the text key goes back through value(), one level deeper and
            // with this object's language.
            const QJsonValue t = o.value(QLatin1String(textKey));
            if (t.isString())
                text(t.toString(), org);
            else
                value(t, org, depth + 1);
            return;
        }
        // {"English": "full of spirit", "Hebrew": "grace"}: each key a language.
        for (auto it = o.begin(); it != o.end(); ++it) {
            // "Italian: meaning" names the language of its text as well.
            static const QRegularExpression fieldAfter(QStringLiteral("\\s*[:\\-]\\s*meaning\\s*$"),
                                                       QRegularExpression::CaseInsensitiveOption);
            const QString keyLabel = QString(it.key()).remove(fieldAfter);
            // Keys that name no language are skipped with all that lies below them.
            if (!IsLanguageLabel(keyLabel, m_name))
                continue;
            const QString l = CleanOriginLabel(keyLabel);
            if (it.value().isString())
                text(it.value().toString(), l);
            else if (it.value().isArray() || it.value().isObject())
                value(it.value(), l, depth + 1);
        }
    }

    // References, not copies: the name and both lists must outlive the Collector.
    const QString& m_name;
    QList<NameDetails::Entry>& m_out;
    QStringList& m_native;
};
} // namespace

NameDetails NameDetails::parse(const QString& rowName, const QString& rowSex, const QByteArray& nameData) {
    NameDetails d;
    // Unreadable data gives an empty object, so the lookups below find nothing and the result
    // rests on the row's name and sex, with "Unknown" as its origin.
    const QJsonDocument doc = QJsonDocument::fromJson(nameData);
    d.readable = doc.isObject();
    const QJsonObject o = doc.object();
    d.name = DisplayName(rowName, o.value(QLatin1String("name")).toString());
    d.sex = sexCode(rowSex);
    // The row's sex wins; the record is asked when the row gives no known code.
    if (d.sex.isEmpty())
        d.sex = sexCode(o.value(QLatin1String("sex")).toString());
    d.language = firstLabel(o.value(QLatin1String("language")));
    // The fallback is the first of these to give a label: language, country, "Unknown". It is thus
    // never empty when rows() uses it.
    d.fallbackOrigin = d.language;
    // A list gives each usable country, a single text at most one.
    if (const QJsonValue countries = o.value(QLatin1String("country")); countries.isArray()) {
        for (const QJsonValue& c : countries.toArray())
            if (const QString l = c.isString() ? label(c.toString()) : QString(); !l.isEmpty())
                d.countries << l;
    } else if (const QString l = firstLabel(countries); !l.isEmpty()) {
        d.countries << l;
    }
    if (d.fallbackOrigin.isEmpty())
        d.fallbackOrigin = firstLabel(o.value(QLatin1String("country")));
    if (d.fallbackOrigin.isEmpty())
        d.fallbackOrigin = QStringLiteral("Unknown");
    // d.name has to be set before this, as the walk compares texts and records with it. The origin
    // starts empty, not as the fallback, so that rows() can tell which entries named their own.
    Collector(d.name, d.entries, d.native).value(o.value(QLatin1String("meaning")), QString(), 0);
    const QJsonValue pron = o.value(QLatin1String("pronunciation"));
    // The first of several pronunciations is taken; at(0) of an empty list is undefined and turns
    // into an empty text.
    d.pronunciation = CatalogWriter::singleLine(pron.isArray() ? pron.toArray().at(0).toString() : pron.toString());
    d.notes = CatalogWriter::singleLine(o.value(QLatin1String("notes")).toString());
    return d;
}

QList<CatalogName> NameDetails::rows() const {
    QList<CatalogName> out;
    QString named; // the first language named by an entry without a meaning
    for (const Entry& e : entries) {
        // A language without a meaning gets no row beside real meanings: entries "Hebrew" without
        // text and "grace" without origin give one row, "grace" under the fallback.
        if (e.meaning.isEmpty()) {
            if (named.isEmpty())
                named = e.origin;
            continue;
        }
        out.append({name, sex, e.origin.isEmpty() ? fallbackOrigin : e.origin, e.meaning});
    }
    // A name without a meaning still gets one row, so it is not lost from the catalogue.
    if (out.isEmpty())
        out.append({name, sex, named.isEmpty() ? fallbackOrigin : named, QString()});
    return out;
}
