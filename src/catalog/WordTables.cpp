// SPDX-License-Identifier: MIT
#include "catalog/WordTables.h"

#include "data/Database.h"
#include "data/Statement.h"
#include "names/Arpabet.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>

namespace {
// Turns three downloaded word sources into clean lists and writes them to the word tables. The
// Parse functions touch no database: each takes the bytes of one source, drops what does not fit
// and keeps the first of repeated words in the order of the source. Write then replaces the
// content of both tables with the lists it is given. ParseDictionary, ParseOffensive and Write
// report through error without testing it, so it must point to a string.
constexpr int kShortestWord = 3;
constexpr int kLongestWord = 6;

// Expects lower case. Letters must stand at both ends, so "o'brien" passes while "'bout" and
// "word(2)" do not. isLetter alone would let "é" through; the loop then refuses it.
bool isWord(const QString& w) {
    if (w.isEmpty() || !w.at(0).isLetter() || !w.back().isLetter())
        return false;
    for (QChar c : w)
        if (!(c >= QLatin1Char('a') && c <= QLatin1Char('z')) && c != QLatin1Char('\'') && c != QLatin1Char('-') &&
            c != QLatin1Char('.'))
            return false;
    return true;
}
} // namespace

QList<QPair<QString, QString>> WordTables::ParseDictionary(const QByteArray& indexJs, QString* error) {
    QList<QPair<QString, QString>> out;
    if (!indexJs.contains("export const dictionary = {")) {
        *error = QStringLiteral("the file is not the CMU dictionary's index.js");
        return out;
    }
    // Matches a whole line holding one quoted word and its codes, with or without the closing
    // comma; other lines of the script, such as the opening one, are passed over. Static, so it is
    // compiled once.
    static const QRegularExpression entry(QStringLiteral("^\\s*\"([^\"]+)\"\\s*:\\s*\"([A-Z0-2 ]+)\",?\\s*$"));
    QSet<QString> seen;
    for (const QByteArray& line : indexJs.split('\n')) {
        const QRegularExpressionMatch m = entry.match(QString::fromUtf8(line));
        if (!m.hasMatch())
            continue;
        // Lowered before the tests, since isWord takes only a to z and seen compares exactly.
        const QString word = m.captured(1).toLower();
        if (!isWord(word) || seen.contains(word))
            continue;
        seen.insert(word);
        out += {word, m.captured(2).simplified()};
    }
    if (out.isEmpty())
        *error = QStringLiteral("the CMU dictionary's index.js holds no words");
    return out;
}

QStringList WordTables::ParseOffensive(const QByteArray& json, QString* error) {
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parse);
    QStringList out;
    // Valid JSON that is not a list, such as an object, leaves no parse error, so it needs a
    // message of its own.
    if (!doc.isArray()) {
        *error = parse.error != QJsonParseError::NoError ? parse.errorString()
                                                         : QStringLiteral("the offensive words are not a list");
        return out;
    }
    QSet<QString> seen;
    for (const QJsonValue& v : doc.array()) {
        // An entry that is not a string converts to an empty text and is dropped with the blank
        // ones.
        const QString w = v.toString().trimmed().toLower();
        if (!w.isEmpty() && !seen.contains(w)) {
            seen.insert(w);
            out += w;
        }
    }
    return out;
}

QStringList WordTables::ParseWordList(const QByteArray& text) {
    QStringList out;
    QSet<QString> seen;
    for (const QByteArray& raw : text.split('\n')) {
        // Also removes the carriage return of a file with Windows line ends, which would otherwise
        // count towards the length.
        const QByteArray line = raw.trimmed();
        if (line.size() < kShortestWord || line.size() > kLongestWord)
            continue;
        bool lower = true;
        // A capital, apostrophe or accented letter rules out the whole line: "Anna" and "cat's"
        // are dropped, not shortened or lowered.
        for (char c : line)
            lower = lower && c >= 'a' && c <= 'z';
        const QString w = QString::fromLatin1(line);
        if (lower && !seen.contains(w)) {
            seen.insert(w);
            out += w;
        }
    }
    return out;
}

bool WordTables::Write(Database& db, const Words& words, QString* error) {
    return db.RunInTransaction([&] {
        Statement clearSounds(db, "DELETE FROM tblwordsound");
        Statement clearLexicon(db, "DELETE FROM tbllexicon");
        Statement sound(db, "INSERT OR IGNORE INTO tblwordsound (word, word_arpabet) VALUES (?, ?)");
        Statement lex(db, "INSERT OR IGNORE INTO tbllexicon (lex_word, lex_kind) VALUES (?, ?)");
        // All four statements are checked before the first delete runs, so a missing table is
        // reported before anything is emptied.
        for (Statement* st : {&clearSounds, &clearLexicon, &sound, &lex})
            if (!st->isValid()) {
                *error = QStringLiteral("cannot write the word tables: %1").arg(st->error());
                return false;
            }
        if (!clearSounds.exec() || !clearLexicon.exec()) {
            *error = QStringLiteral("cannot empty the word tables: %1").arg(clearSounds.error() + clearLexicon.error());
            return false;
        }
        // Packed a byte a token where that gives the text back exactly; else as the text.
        for (const auto& [word, arpabet] : words.sounds)
            if (const QByteArray packed = Arpabet::Pack(arpabet);
                !sound.exec({word, packed.isEmpty() ? QVariant(arpabet) : QVariant(packed)})) {
                *error = QStringLiteral("cannot write the pronunciation of %1: %2").arg(word, sound.error());
                return false;
            }
        // Holds pointers to the caller's lists, not copies; they are used only within this call.
        const std::pair<const QStringList*, QString> kinds[] = {{&words.offensive, QStringLiteral("offensive")},
                                                                {&words.ordinary, QStringLiteral("word")}};
        for (const auto& [list, kind] : kinds)
            for (const QString& w : *list)
                if (!lex.exec({w, kind})) {
                    *error = QStringLiteral("cannot write the word %1: %2").arg(w, lex.error());
                    return false;
                }
        return true;
    });
}
