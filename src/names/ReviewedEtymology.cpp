// SPDX-License-Identifier: MIT
#include "names/ReviewedEtymology.h"

#include "data/Database.h"

#include <QSet>
#include <QStringDecoder>
#include <QStringList>

namespace {
// Languages a source form may name as its own ("Old French Olivier, from Latin oliva"): the card then
// shows it as written instead of putting the entry's origin before it.
bool NamesItsLanguage(const QString& source, const QString& origin) {
    // The entry "Old " ends in a blank on purpose: it stands for every source that begins with
    // that word, such as "Old French" or "Old Norse". The other entries are full language names
    // and must end at a word boundary in the source.
    static const QStringList languages = {
        "Akkadian",  "Anglo-Norman", "Arabic",   "Aramaic",        "Basque",         "Breton",       "Brittonic",
        "Bulgarian", "Cornish",      "Dakota",   "Danish",         "Dutch",          "Egyptian",     "English",
        "Etruscan",  "Frankish",     "French",   "Gaulish",        "German",         "Germanic",     "Greek",
        "Guarani",   "Hawaiian",     "Hebrew",   "Igbo",           "Irish",          "Italian",      "Japanese",
        "Kongo",     "Late Latin",   "Latin",    "Medieval Latin", "Middle English", "Middle Irish", "Norman",
        "Norwegian", "Occitan",      "Old ",     "Persian",        "Phoenician",     "Portuguese",   "Russian",
        "Sanskrit",  "Scots",        "Scottish", "Slavic",         "Spanish",        "Swahili",      "Turkish",
        "Welsh",     "Yucatec",      "Zapotec"};
    // The entry's own origin is tried first because it may be a language the list does not hold.
    // The added blank keeps an origin from matching the start of a longer word.
    if (source.startsWith(origin + QLatin1Char(' ')))
        return true;
    // A language counts only as a whole word. "Germanic wulf" fails on "German", since a letter
    // follows it, and passes on "Germanic"; "Latin, oliva" passes on the comma. The size test has
    // to come before at(), which would otherwise read past the end of a source that is just the
    // language.
    for (const QString& l : languages)
        if (source.startsWith(l) &&
            (l.endsWith(QLatin1Char(' ')) || source.size() == l.size() || !source.at(l.size()).isLetter()))
            return true;
    return false;
}

// A source that is a phrase of its own ("from Charles, ...", "diminutive of Marie") rather than a form.
bool IsPhrase(const QString& source) {
    // Each start ends in a blank, so "form " does not match "formal". The comparison is
    // case-sensitive: a source has to begin in lower case to be read as a phrase.
    static const QStringList starts = {"from ",  "via ",     "diminutive ", "short ",   "pet ",  "feminine ",
                                       "after ", "surname ", "form ",       "variant ", "blend "};
    for (const QString& s : starts)
        if (source.startsWith(s))
            return true;
    return false;
}
} // namespace

// Joins the source and the note into one sentence. With origin "Hebrew", source "Kalev" and note
// "often explained as dog", the result is "From Hebrew Kalev; often explained as dog."
QString ReviewedEtymology::explanation() const {
    QStringList parts;
    // The phrase test comes first because such a source already begins with "from" or a relation,
    // and putting "from" and the origin before it would garble it.
    if (IsPhrase(source))
        parts << source;
    else if (NamesItsLanguage(source, origin))
        parts << QStringLiteral("from %1").arg(source);
    else if (!source.isEmpty())
        parts << QStringLiteral("from %1 %2").arg(origin, source);
    if (!note.isEmpty())
        parts << note;
    if (parts.isEmpty())
        return {};
    QString body = parts.join(QStringLiteral("; "));
    if (!body.endsWith(QLatin1Char('.')))
        body += QLatin1Char('.');
    // A note that already says so ("modern American coinage") is not told twice.
    const bool saysSo =
        body.startsWith(QLatin1String(uncertain() ? "origin uncertain" : "modern"), Qt::CaseInsensitive);
    // After a prefix the body keeps its own first letter, as it continues a sentence that has
    // already begun.
    if (uncertain() && !saysSo)
        return QStringLiteral("Origin uncertain: ") + body;
    if (modern() && !saysSo)
        return QStringLiteral("Modern name: ") + body;
    // Index 0 exists here: only texts that are not empty were added to parts, and an empty list
    // has already returned.
    body[0] = body.at(0).toUpper();
    return body;
}

namespace ReviewedEtymologies {
namespace {
// The number is filled in before the message, so a percent sign and digit inside the message
// cannot be taken for a place to fill.
QString lineError(int line, const QString& what) {
    return QStringLiteral("line %1: %2").arg(line).arg(what);
}
} // namespace

// All or nothing: every return with an error leaves entries empty, so a caller cannot pick up half
// a table.
Table Parse(const QByteArray& utf8) {
    Table t;
    // Stateless makes a sequence cut off at the end of the input an error, instead of holding it
    // back for a next call.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion runs when the result is turned into a QString, so hasError can only be asked
    // after this line.
    const QString text = decode(utf8);
    if (decode.hasError()) {
        t.error = QStringLiteral("the table is not UTF-8 text");
        return t;
    }
    QStringList lines = text.split(QLatin1Char('\n'));
    // One line end closes the last line; it opens no empty line of its own.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    // Empty input splits into one empty string, which was dropped above, so it ends here with the
    // header error. Carriage returns are removed from a copy, which lets a table with Windows line
    // ends pass.
    if (lines.isEmpty() || QString(lines.constFirst()).remove(QLatin1Char('\r')) != QLatin1String(kHeader)) {
        t.error =
            lineError(1, QStringLiteral("the header must be \"%1\"")
                             .arg(QString::fromLatin1(kHeader).replace(QLatin1Char('\t'), QLatin1String("<tab>"))));
        return t;
    }
    // Holds the folded name, a tab and the sex. No field can contain a tab after the split, so two
    // different pairs cannot give one key.
    QSet<QString> seen;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const int line = int(i + 1);
        QString l = lines.at(i);
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        const QStringList f = l.split(QLatin1Char('\t'));
        // The split keeps empty fields, so a row with only a name, sex and origin still needs its
        // four trailing tabs. An empty line gives one field and is caught here, with a message of
        // its own.
        if (f.size() != 7) {
            t.error = lineError(line, l.trimmed().isEmpty() ? QStringLiteral("an empty line")
                                                            : QStringLiteral("%1 fields, not 7").arg(f.size()));
            t.entries.clear();
            return t;
        }
        // Fields are trimmed before they are checked, so one holding only blanks counts as empty.
        ReviewedEtymology e{f.at(0).trimmed(), f.at(1).trimmed(), f.at(2).trimmed(), f.at(3).trimmed(),
                            f.at(4).trimmed(), f.at(5).trimmed(), f.at(6).trimmed(), line};
        // The tests run in order and the first that fails gives the message. The key is made only
        // for an otherwise valid entry and is still in scope in the last branch, which records it.
        if (e.name.isEmpty())
            t.error = lineError(line, QStringLiteral("the name is empty"));
        else if (e.sex != QLatin1String("B") && e.sex != QLatin1String("G"))
            t.error = lineError(line, QStringLiteral("the sex \"%1\" is neither B nor G").arg(e.sex));
        else if (e.origin.isEmpty())
            t.error = lineError(line, QStringLiteral("the origin is empty"));
        else if (!e.status.isEmpty() && !e.uncertain() && !e.modern())
            t.error = lineError(
                line, QStringLiteral("the status \"%1\" is none of uncertain, modern or empty").arg(e.status));
        else if (!e.status.isEmpty() && e.note.isEmpty())
            t.error = lineError(line, QStringLiteral("an entry marked %1 needs a note saying why").arg(e.status));
        else if (const QString key = e.name.toCaseFolded() + QLatin1Char('\t') + e.sex; seen.contains(key))
            t.error = lineError(line, QStringLiteral("%1 (%2) is given twice").arg(e.name, e.sex));
        else
            seen.insert(key);
        if (!t.error.isEmpty()) {
            t.entries.clear();
            return t;
        }
        t.entries.append(e);
    }
    return t;
}

// UNIQUE compares with the columns' NOCASE rule, so names differing only in ASCII case collide.
// Parse folds case beyond ASCII too, and so refuses such pairs before they get here.
Sql CreateStatement() {
    return "CREATE TABLE IF NOT EXISTS tblreviewed (reviewed_name TEXT COLLATE NOCASE NOT NULL, "
           "reviewed_sex TEXT COLLATE NOCASE NOT NULL, reviewed_origin TEXT COLLATE NOCASE NOT NULL, "
           "reviewed_meaning TEXT COLLATE NOCASE, reviewed_source TEXT COLLATE NOCASE, "
           "reviewed_status TEXT COLLATE NOCASE, reviewed_note TEXT COLLATE NOCASE, "
           "UNIQUE (reviewed_name, reviewed_sex))";
}

// The line number is not stored; it means something only for the table that was parsed.
Sql InsertStatement(const ReviewedEtymology& e) {
    return Sql("insert into tblreviewed (reviewed_name, reviewed_sex, reviewed_origin, reviewed_meaning, "
               "reviewed_source, reviewed_status, reviewed_note) values (") +
           Sql::value(e.name) + ", " + Sql::value(e.sex) + ", " + Sql::value(e.origin) + ", " + Sql::value(e.meaning) +
           ", " + Sql::value(e.source) + ", " + Sql::value(e.status) + ", " + Sql::value(e.note) + ")";
}

// Load reads these columns by position, so their order must stay that of the fields in
// ReviewedEtymology.
Sql SelectQuery(const QString& name, const QString& sex) {
    return Sql("select reviewed_name, reviewed_sex, reviewed_origin, reviewed_meaning, reviewed_source, "
               "reviewed_status, reviewed_note from tblreviewed ") +
           "where reviewed_name = " + Sql::value(name) + " " + "and reviewed_sex = " + Sql::value(sex) + " ";
}

// Existing rows are not removed: an entry whose name and sex are already in the table breaks its
// UNIQUE rule. The first refused statement ends the loop and makes the lambda return false.
bool Write(Database& db, const QList<ReviewedEtymology>& entries) {
    return db.RunInTransaction([&] {
        if (!db.ExecuteSQL(CreateStatement()))
            return false;
        for (const ReviewedEtymology& e : entries)
            if (!db.ExecuteSQL(InsertStatement(e)))
                return false;
        return true;
    });
}

std::optional<ReviewedEtymology> Load(Database& db, const QString& name, const QString& sex) {
    // A store of an older catalogue has no such table: asking it would only raise the store's error.
    if (db.GetFieldValue("select count(*) from sqlite_master where type = 'table' and name = 'tblreviewed' ") !=
        QLatin1String("1"))
        return std::nullopt;
    std::optional<Rowset> rs = db.OpenRecordset(SelectQuery(name, sex));
    if (!rs || rs->isEOF())
        return std::nullopt;
    // The line is 0 because an entry read from the store has no place in a text table.
    return ReviewedEtymology{rs->text(0), rs->text(1), rs->text(2), rs->text(3),
                             rs->text(4), rs->text(5), rs->text(6), 0};
}
} // namespace ReviewedEtymologies
