// SPDX-License-Identifier: MIT
#include "search/SoundsLike.h"

#include "data/Database.h"
#include "data/Statement.h"
#include "names/NameFold.h"
#include "names/Pronunciation.h"

#include <QProcess>

// Turns a typed name into keys for matching by sound. Pronunciations stored in the database come
// first; only when they give no key is the caller's reader asked for IPA, which passes through the
// same key building. EspeakIpa gets IPA from an espeak-ng process, blocking until it ends or times
// out.
QStringList SoundsLike::Keys(Database& db, const QString& text, const Reader& read) {
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return {};
    QStringList keys;
    auto add = [&](const Pronunciation::Form& f) {
        for (const QString& k : Pronunciation::QueryKeys(f))
            if (!keys.contains(k))
                keys << k;
    };
    if (db.isOpen()) {
        Statement q(db, "SELECT DISTINCT phon_form, phon_name FROM tblmaster, tblphoneme WHERE name_fold = ? AND "
                        "phon_name = name_desc AND phon_sex = name_sex");
        if (q.bind({NameFold::Fold(typed)}))
            while (q.next()) {
                add(Pronunciation::FromIpa(q.text(0)));
                // The names spelled nearly like it that sound close (SearchColumns::FillSpelledSounds).
                if (const QString k = QStringLiteral("@") + q.text(1); !keys.contains(k))
                    keys << k;
            }
    }
    // A closed database, a failed bind and an unknown name all arrive here; without a reader the
    // list stays empty.
    if (keys.isEmpty() && read) {
        QString ipa = read(typed);
        // The American flap, as in "Betty", is keyed as a plain t.
        ipa.replace(QStringLiteral("ɾ"), QStringLiteral("t"));
        add(Pronunciation::FromIpa(ipa, typed));
    }
    return keys;
}

QString SoundsLike::EspeakIpa(const QString& text) {
    QString said;
    // Line breaks become spaces, so "a\nb" is sent as the single line "a b".
    for (const QChar c : text.left(kLongestSaid))
        said += c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
                        c == QChar::LineSeparator || c == QChar::ParagraphSeparator
                    ? QLatin1Char(' ')
                    : c;
    said = said.simplified();
    if (said.isEmpty())
        return {};
    QProcess p;
    p.start(QStringLiteral("espeak-ng"),
            {QStringLiteral("-q"), QStringLiteral("--ipa"), QStringLiteral("-v"), QStringLiteral("en-us")});
    if (!p.waitForStarted(2000))
        return {};
    p.write(said.toUtf8() + '\n');
    // End of input lets espeak-ng finish; otherwise it would wait for more text until the timeout.
    p.closeWriteChannel();
    if (!p.waitForFinished(3000)) {
        p.kill();
        // Gives the killed process time to end before p is destroyed.
        p.waitForFinished(500);
        return {};
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0).trimmed();
}
