// SPDX-License-Identifier: MIT
#include "catalog/NicknameTable.h"

#include "data/Database.h"
#include "data/Statement.h"
#include "names/NameFold.h"

#include <QFile>
#include <QHash>
#include <QSet>

namespace {
// The smaller name goes first, so tony/anthony and anthony/tony share one key. The null character
// between them keeps two different pairs from running together into the same text.
QString pairKey(const QString& a, const QString& b) {
    return a < b ? a + QChar(0) + b : b + QChar(0) + a;
}

// Takes both "\n" and "\r\n" endings. A text that ends in a newline leaves an empty last element;
// Resolve skips blank lines, and keeping them in the list keeps its line numbers right.
QStringList lines(const QByteArray& text) {
    QStringList out = QString::fromUtf8(text).split(QLatin1Char('\n'));
    for (QString& l : out)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    return out;
}
} // namespace

// Works in three passes: read the data, read the resolution, then match them pair by pair. The
// first error ends the work, and lists already begun may then be partly filled, so ok() has to be
// asked before they are used.
NicknameTable::Resolution NicknameTable::Resolve(const QByteArray& csv, const QByteArray& resolvedTsv) {
    Resolution r;
    QList<QPair<QString, QString>> data;
    QSet<QString> listed; // "a\0b" in the data's own direction
    const QStringList csvLines = lines(csv);
    // Index 0 is the heading line. Messages use i + 1 because readers count lines from one. Fields
    // are split at plain commas with no quoting, so a comma inside a name makes the line invalid.
    for (qsizetype i = 1; i < csvLines.size(); ++i) {
        if (csvLines[i].trimmed().isEmpty())
            continue;
        const QStringList f = csvLines[i].split(QLatin1Char(','));
        if (f.size() != 3 || f[1] != QLatin1String("has_nickname") || f[0].isEmpty() || f[2].isEmpty()) {
            r.error = QStringLiteral("line %1 of the nicknames is not name,has_nickname,name").arg(i + 1);
            return r;
        }
        const QString full = f[0].trimmed().toLower();
        const QString nick = f[2].trimmed().toLower();
        // Drops a line repeated in the same direction only. The reverse direction is kept, since
        // the last pass must see that a pair is listed both ways round.
        if (listed.contains(full + QChar(0) + nick))
            continue;
        listed.insert(full + QChar(0) + nick);
        data.append({full, nick});
    }

    struct Settled {
        QString full, nick, kind;
        int line;
        bool used = false;
    };
    QHash<QString, Settled> settled;
    const QStringList tsvLines = lines(resolvedTsv);
    for (qsizetype i = 1; i < tsvLines.size(); ++i) {
        if (tsvLines[i].trimmed().isEmpty())
            continue;
        const QStringList f = tsvLines[i].split(QLatin1Char('\t'));
        // value(2) gives an empty text when the column is missing, so it may be read before the
        // size is checked; an empty kind then fails the test below.
        const QString kind = f.value(2);
        if (f.size() < 3 || f[0].isEmpty() || f[1].isEmpty() ||
            (kind != QLatin1String("short") && kind != QLatin1String("related") &&
             kind != QLatin1String("unrelated"))) {
            r.error = QStringLiteral("line %1 of the resolved nicknames is not full, short, kind, reason").arg(i + 1);
            return r;
        }
        // The key ignores direction, so a pair settled once as "tony, anthony" and again as
        // "anthony, tony" is refused as a repeat instead of one line silently replacing the other.
        const QString key = pairKey(f[0].toLower(), f[1].toLower());
        if (settled.contains(key)) {
            r.error =
                QStringLiteral("line %1 of the resolved nicknames settles %2 and %3 again").arg(i + 1).arg(f[0], f[1]);
            return r;
        }
        settled.insert(key, {f[0].toLower(), f[1].toLower(), kind, int(i + 1)});
    }

    // Handles each pair once, whichever way round it comes first. Without this a pair listed both
    // ways would be added, or counted as dropped, twice.
    QSet<QString> done;
    for (const auto& [full, nick] : std::as_const(data)) {
        const QString key = pairKey(full, nick);
        if (done.contains(key))
            continue;
        done.insert(key);
        const auto s = settled.find(key);
        if (s == settled.end()) {
            // With no settlement the data's own direction is used, which works only if it is
            // listed in one direction. A name listed as its own nickname is also stopped here,
            // because its reverse is the same entry.
            if (listed.contains(nick + QChar(0) + full)) {
                r.error = QStringLiteral("%1 and %2 are each listed as the other's nickname and the resolved "
                                         "nicknames do not say which is which")
                              .arg(full, nick);
                return r;
            }
            r.nicknames.append({full, nick});
            continue;
        }
        // The direction comes from the resolution, not from the data, which is how a pair listed
        // the wrong way round is turned. Marking it used feeds the check after the loop.
        s->used = true;
        if (s->kind == QLatin1String("short"))
            r.nicknames.append({s->full, s->nick});
        else if (s->kind == QLatin1String("related"))
            r.related.append({s->full, s->nick});
        else
            ++r.dropped;
    }
    for (const Settled& s : std::as_const(settled))
        if (!s.used) {
            r.error = QStringLiteral("line %1 of the resolved nicknames (%2, %3) settles no pair of the data")
                          .arg(s.line)
                          .arg(s.full, s.nick);
            return r;
        }
    return r;
}

// Both files are read from the Qt resources of the program, so nothing has to be present on disk.
// If either cannot be opened, the result carries an error and empty lists.
NicknameTable::Resolution NicknameTable::Shipped() {
    QFile csv(QStringLiteral(":/data/nicknames/names.csv"));
    QFile tsv(QStringLiteral(":/data/nicknames-resolved.tsv"));
    if (!csv.open(QIODevice::ReadOnly) || !tsv.open(QIODevice::ReadOnly)) {
        Resolution r;
        r.error = QStringLiteral("the nicknames are missing from the tool");
        return r;
    }
    return Resolve(csv.readAll(), tsv.readAll());
}

// Every letter at the start or after a non-letter is raised, so "mary-ann" gives "Mary-Ann". Other
// letters are left as they come, so a capital in the middle stays.
QString NicknameTable::Capitalised(const QString& name) {
    QString out = name;
    bool start = true;
    for (QChar& c : out) {
        if (start && c.isLetter())
            c = c.toUpper();
        start = !c.isLetter();
    }
    return out;
}

// Deleting and refilling share one transaction, and each failure after it goes through the lambda,
// which rolls back so that the former rows remain. Only the nicknames list is read: related,
// dropped and error are not looked at here.
bool NicknameTable::Write(Database& db, const Resolution& nicknames, QString* error) {
    auto failed = [&](const QString& why) {
        if (error)
            *error = why;
        db.runScript("ROLLBACK");
        return false;
    };
    if (QString why; !db.runScript("BEGIN; DELETE FROM tblnickname", &why))
        return failed(why);
    // The catalogue's own spelling of each name: its first in the catalogue's order that folds alike.
    QHash<QString, QString> written;
    {
        // The binary order fixes which spelling comes first, and only the first for each fold is
        // kept, so the same catalogue always gives the same spelling.
        Statement names(db, "SELECT DISTINCT name_desc FROM tblmaster ORDER BY name_desc COLLATE BINARY");
        while (names.next()) {
            const QString fold = NameFold::Fold(names.text(0));
            if (!written.contains(fold))
                written.insert(fold, names.text(0));
        }
        // next() also ends the loop when reading fails, so the failure has to be asked for
        // separately; otherwise a half-read catalogue would pass for a complete one.
        if (names.failed())
            return failed(names.error());
    }
    const auto shown = [&](const QString& name) { return written.value(NameFold::Fold(name), Capitalised(name)); };
    // Two pairs of the data can turn into the same pair once both are written in the catalogue's
    // spelling; OR IGNORE lets a row that breaks a uniqueness rule be skipped instead of ending
    // the run. Names that fold alike are left out, since they would make a name its own nickname.
    Statement insert(db, "INSERT OR IGNORE INTO tblnickname (nick_full, nick_short) VALUES (?, ?)");
    for (const auto& [full, nick] : nicknames.nicknames)
        if (NameFold::Fold(full) != NameFold::Fold(nick) && !insert.exec({shown(full), shown(nick)}))
            return failed(insert.error());
    if (QString why; !db.runScript("COMMIT", &why))
        return failed(why);
    return true;
}
