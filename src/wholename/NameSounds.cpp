// SPDX-License-Identifier: MIT
#include "wholename/NameSounds.h"

#include "data/Database.h"
#include "data/Statement.h"
#include "names/Arpabet.h"
#include "names/NameFold.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {
// Finds how a name sounds by asking several sources in turn and taking the first answer that can
// be read. The public lookups clean the text with sayable and keep their result in a hash, and
// input puts three such results together for the whole-name check. The catalogue and the
// dictionary are tables of the store, while espeak-ng is run as a process that the calling thread
// waits for. These two limits and the wait after a kill bound that to about nine seconds.
constexpr int kStartMs = 3000;
constexpr int kRunMs = 5000;

// Asked before a table is queried, so that a store without it counts as having no answer.
bool hasTable(Database& db, const char* table) {
    Statement st(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    return st.isValid() && st.bind({QString::fromLatin1(table)}) && st.next();
}

// What goes to espeak-ng and to the dictionary: letters and apostrophes, anything else (a hyphen,
// markup, control characters, digits) read as a blank between words; cut to the checked length.
QString sayable(const QString& text) {
    QString out;
    for (QChar c : text)
        out += c.isLetter() || c.isMark() || c == QLatin1Char('\'') ? c : QLatin1Char(' ');
    // Blanks are collapsed before the length is measured, so removed characters do not use it up:
    // "Mary--Jane 2" counts as "Mary Jane".
    out = out.simplified();
    if (out.size() > WholeName::kMaxPartLength) {
        qsizetype at = WholeName::kMaxPartLength;
        if (out.at(at - 1).isHighSurrogate())
            --at;
        out.truncate(at);
    }
    // The cut may fall just after a blank, which would otherwise stay at the end.
    return out.trimmed();
}

// Forms of several words ("Van Buren") one after the other, the stress of the first word kept.
void append(Pronunciation::Form& whole, const Pronunciation::Form& word) {
    // Read before the word is added, because it shifts the word's syllable numbers behind those
    // already there: after one syllable, 0 and 1 become 1 and 2.
    const int offset = whole.syllables();
    if (whole.isEmpty() && word.stress >= 0)
        whole.stress = word.stress;
    whole.phonemes += word.phonemes;
    for (int s : word.syllableOf)
        whole.syllableOf += s + offset;
}
} // namespace

NameSounds::NameSounds(Database& db, QString program) : m_db(db), m_program(std::move(program)) {}

NameSounds::Sound NameSounds::fromCatalogue(const QString& text, const QString& sex) {
    Sound sound;
    if (text.isEmpty() || !m_db.isOpen() || !hasTable(m_db, "tblphoneme"))
        return sound;
    // The sex asked for first, then the boys' form: one answer for the same question every time.
    Statement st(m_db, "SELECT phon_form FROM tblphoneme WHERE phon_name = ? ORDER BY phon_sex = ? DESC, phon_sex");
    // The comparison in ORDER BY gives 1 for a matching row and 0 for the others, so DESC puts the
    // matches first. Asked for "G", the G row leads and B follows as the fallback.
    if (!st.isValid() || !st.bind({text, sex.isEmpty() ? QStringLiteral("B") : sex}))
        return sound;
    // A row whose IPA gives no form is passed over, so the form of the other sex can still answer.
    while (st.next()) {
        sound.form = Pronunciation::FromIpa(st.text(0));
        if (!sound.form.isEmpty()) {
            sound.source = Source::Catalogue;
            break;
        }
    }
    return sound;
}

NameSounds::Sound NameSounds::givenName(const QString& name, const QString& sex) {
    const QString text = sayable(name);
    // sayable leaves no line break in the text, so the separator keeps name and sex apart.
    // Spellings that fold alike share one entry, filled by whichever is asked for first.
    const QString key = NameFold::Fold(text) + QLatin1Char('\n') + sex;
    if (const auto it = m_given.constFind(key); it != m_given.constEnd())
        return *it;
    Sound sound = fromCatalogue(text, sex);
    if (sound.form.isEmpty())
        sound = fromDictionaryOrEspeak(text, {});
    // A failure is kept too, so a name without a pronunciation does not start espeak-ng again for
    // as long as this object lives.
    m_given.insert(key, sound);
    return sound;
}

NameSounds::Sound NameSounds::familyName(const QString& name) {
    const QString text = sayable(name);
    // Family names have a hash of their own because their sources are asked in another order, so
    // the same word may sound different as a given name.
    const QString key = NameFold::Fold(text);
    if (const auto it = m_family.constFind(key); it != m_family.constEnd())
        return *it;
    // A family name that is also a given name ("Thomas", "Grant") the dictionary lacks: the catalogue's.
    const Sound sound = fromDictionaryOrEspeak(text, [&] { return fromCatalogue(text, {}); });
    m_family.insert(key, sound);
    return sound;
}

NameSounds::Sound NameSounds::fromDictionaryOrEspeak(const QString& text, const std::function<Sound()>& between) {
    Sound sound;
    if (text.isEmpty()) {
        sound.unknownReason = QStringLiteral("it holds no letters");
        return sound;
    }
    if (m_db.isOpen() && hasTable(m_db, "tblwordsound")) {
        Statement st(m_db, "SELECT word_arpabet FROM tblwordsound WHERE word = ?");
        Pronunciation::Form whole;
        bool all = st.isValid();
        // All words or none: if "Van" is found and "Buren" is not, the half form is dropped and
        // the next source gets the whole text.
        for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (!all)
                break;
            Pronunciation::Form f;
            if (st.bind({word}) && st.next())
                f = Arpabet::ToForm(Arpabet::Unstored(st.value(0)));
            all = !f.isEmpty();
            append(whole, f);
        }
        if (all && !whole.isEmpty()) {
            sound.form = whole;
            sound.source = Source::Dictionary;
            return sound;
        }
    }
    // Only a form counts here; when the callback has none, its result is dropped and espeak-ng has
    // the last word on the reason.
    if (between) {
        const Sound other = between();
        if (!other.form.isEmpty())
            return other;
    }
    QString reason;
    const QString ipa = espeakIpa(text, &reason);
    if (!ipa.isEmpty()) {
        sound.form = Pronunciation::FromIpa(ipa);
        if (!sound.form.isEmpty()) {
            sound.source = Source::Espeak;
            return sound;
        }
        // espeakIpa leaves the reason unset when it returns text, so an answer that yields no form
        // needs one here.
        reason = QStringLiteral("espeak-ng's answer could not be read");
    }
    sound.unknownReason = reason;
    return sound;
}

QString NameSounds::espeakIpa(const QString& text, QString* reason) {
    // Cleaned here as well, since the method is public and may be given raw text; cleaning text
    // twice changes nothing.
    const QString input = sayable(text);
    if (input.isEmpty()) {
        *reason = QStringLiteral("it holds no letters");
        return {};
    }
    // A program with a slash is taken as a path and must be executable; a bare name is searched
    // for on PATH.
    const QString program = m_program.contains(QLatin1Char('/'))
                                ? (QFileInfo(m_program).isExecutable() ? m_program : QString())
                                : QStandardPaths::findExecutable(m_program);
    if (program.isEmpty()) {
        *reason = QStringLiteral("espeak-ng is not installed");
        return {};
    }
    QProcess p;
    // The word goes in on standard input: whatever a parent types, it never becomes an option.
    p.start(program, {QStringLiteral("-q"), QStringLiteral("--ipa"), QStringLiteral("-v"), QStringLiteral("en-us"),
                      QStringLiteral("--stdin")});
    if (!p.waitForStarted(kStartMs)) {
        *reason = QStringLiteral("espeak-ng does not start");
        return {};
    }
    p.write(input.toUtf8() + '\n');
    // Ends the input, so that the program does not go on waiting for more text.
    p.closeWriteChannel();
    if (!p.waitForFinished(kRunMs)) {
        p.kill();
        // Gives the killed process time to end before p is destroyed at the return.
        p.waitForFinished(1000);
        *reason = QStringLiteral("espeak-ng did not answer");
        return {};
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *reason = QStringLiteral("espeak-ng failed");
        return {};
    }
    // One line a clause; the words of a name are read as one.
    QString ipa = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    ipa.remove(QLatin1Char(' '));
    if (ipa.isEmpty())
        *reason = QStringLiteral("espeak-ng gave no pronunciation");
    return ipa;
}

WholeName::Input NameSounds::input(const QString& first, const QString& middle, const QString& last,
                                   const QString& sex) {
    WholeName::Input in;
    // Pairs the text as written, not the cleaned one, with the form found for it.
    auto part = [](const QString& written, const Sound& s) {
        return WholeName::Part{written, s.form, s.unknownReason};
    };
    if (!first.trimmed().isEmpty())
        in.first = part(first, givenName(first, sex));
    else
        in.first.written = first;
    // Each word of a double middle name is a given name of its own.
    if (!middle.trimmed().isEmpty()) {
        Pronunciation::Form whole;
        QString reason;
        bool all = true;
        for (const QString& word : sayable(middle).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const Sound s = givenName(word, sex);
            // One word without a form makes the whole middle name unknown, with that word's
            // reason, since a partial form would pass for the full name.
            if (s.form.isEmpty()) {
                all = false;
                reason = s.unknownReason;
                break;
            }
            append(whole, s.form);
        }
        in.middle = WholeName::Part{middle, all ? whole : Pronunciation::Form(), all ? QString() : reason};
    } else {
        in.middle.written = middle;
    }
    if (!last.trimmed().isEmpty())
        in.last = part(last, familyName(last));
    else
        in.last.written = last;
    return in;
}
