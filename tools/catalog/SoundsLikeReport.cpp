// SPDX-License-Identifier: MIT
#include "catalog/SoundsLikeReport.h"

#include "data/Database.h"
#include "data/Statement.h"
#include "names/NameFold.h"
#include "search/SoundsLike.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {
// Scores the sound-alike search against a judged table of names. Parse turns the tab-separated
// text into judged rows, and Shipped feeds it the built-in resource. Measure looks up each row's
// sound keys in the store and sorts the answers into right, wrong and missed; Lines prints the
// totals and the targets. The Result that Measure returns carries the counts and the lists for
// each target, and its two ratios are worked out from the counts on demand.
QStringList listOf(const QString& field) {
    QStringList out;
    for (const QString& n : field.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const QString t = n.trimmed(); !t.isEmpty())
            out << t;
    return out;
}

// The names after "unsure:" in a note: capitalised words, whatever follows each in brackets.
QStringList unsureOf(const QString& note) {
    // A note such as "unsure: Mia (short), Maya" gives Mia and Maya; a note without the marker
    // gives an empty list.
    const qsizetype at = note.indexOf(QLatin1String("unsure:"));
    if (at < 0)
        return {};
    QString rest = note.mid(at + 7);
    // Brackets go first, because a capitalised word inside them would otherwise be taken for a
    // name.
    static const QRegularExpression brackets(QStringLiteral("\\([^)]*\\)"));
    rest.remove(brackets);
    static const QRegularExpression word(QStringLiteral("\\b[A-Z][\\w'’-]+"));
    QStringList out;
    for (auto it = word.globalMatch(rest); it.hasNext();)
        out << it.next().captured();
    return out;
}
} // namespace

QList<SoundsLikeReport::Judged> SoundsLikeReport::Parse(const QByteArray& tsv) {
    QList<Judged> out;
    const QStringList lines = QString::fromUtf8(tsv).split(QLatin1Char('\n'));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(QLatin1Char('\t'));
        // The empty string after a final line feed has one field and is dropped here. The fifth
        // field, the note, may be absent: value(4) then yields an empty string.
        if (f.size() < 4)
            continue;
        out.append({f[0].trimmed(), f[1].trimmed().toUpper(), listOf(f[2]), listOf(f[3]), unsureOf(f.value(4))});
    }
    return out;
}

QList<SoundsLikeReport::Judged> SoundsLikeReport::Shipped() {
    QFile f(QStringLiteral(":/data/soundalikes-judged.tsv"));
    // A resource that does not open gives an empty list, which a caller cannot tell from a set
    // without rows.
    return f.open(QIODevice::ReadOnly) ? Parse(f.readAll()) : QList<Judged>();
}

double SoundsLikeReport::Result::precision() const {
    // With nothing found the ratio is 0 instead of a division by zero; 8 right and 2 wrong give
    // 0.8.
    return truePositives + falsePositives ? double(truePositives) / (truePositives + falsePositives) : 0.0;
}

double SoundsLikeReport::Result::recall() const {
    return truePositives + falseNegatives ? double(truePositives) / (truePositives + falseNegatives) : 0.0;
}

SoundsLikeReport::Result SoundsLikeReport::Measure(Database& db, const QList<Judged>& judged) {
    Result r;
    Statement held(db, "SELECT 1 FROM tblspelling WHERE spelling_name = ? AND spelling_sex = ?");
    for (const Judged& j : judged) {
        Target t{j.name, j.sex, {}, {}, {}};
        const QStringList keys = SoundsLike::Keys(db, j.name, nullptr);
        // One placeholder is written for each key, so three keys give "IN (?, ?, ?)". The values
        // must be bound in the same order: the keys, then the sex, then kGiven.
        QString sql = QStringLiteral("SELECT DISTINCT sound_name FROM tblsound, tblspelling WHERE sound_key IN (");
        for (qsizetype i = 0; i < keys.size(); ++i)
            sql += i ? QStringLiteral(", ?") : QStringLiteral("?");
        sql += QStringLiteral(") AND spelling_name = sound_name AND spelling_sex = ? AND spelling_births >= ?");
        QVariantList values;
        for (const QString& k : keys)
            values << k;
        values << j.sex << kGiven;
        Statement q(db, sql);
        // Compared folded, so that another spelling of the target which folds alike, such as Zoë
        // for Zoe, counts neither for nor against the search.
        const QString self = NameFold::Fold(j.name);
        auto in = [](const QStringList& list, const QString& name) { return list.contains(name, Qt::CaseInsensitive); };
        // A target without keys skips the query; its found list stays empty, and its sound-alikes
        // that the catalogue holds count as missed.
        if (!keys.isEmpty() && q.bind(values))
            while (q.next()) {
                const QString n = q.text(0);
                if (NameFold::Fold(n) == self || in(j.unsure, n))
                    continue;
                t.found << n;
                if (in(j.alike, n))
                    ++r.truePositives;
                else {
                    // A name that the set does not mention at all is also wrong here, not just a
                    // listed false friend.
                    ++r.falsePositives;
                    t.wrong << n;
                }
                // A tally beside the others: a false friend that is not listed as alike has
                // already been counted as a false positive.
                if (in(j.falseFriends, n))
                    ++r.falseFriendsFound;
            }
        // A sound-alike with no spelling row for this sex goes to notHeld and so does not lower
        // recall; of the rest, those absent from found are the misses.
        for (const QString& a : j.alike)
            if (!held.bind({a, j.sex}) || !held.next())
                ++r.notHeld;
            else if (!in(t.found, a)) {
                ++r.falseNegatives;
                t.missed << a;
            }
        ++r.targets;
        r.perTarget.append(t);
    }
    return r;
}

QStringList SoundsLikeReport::Lines(const Result& r, bool everyTarget) {
    QStringList out;
    out << QStringLiteral("  %1 precision %2%, recall %3% on %4 judged names (%5 found right, %6 wrong, %7 missed; "
                          "%8 false friends found; %9 judged names the catalogue does not hold left out)")
               .arg(QStringLiteral("Sounds Like:"), -26)
               .arg(100.0 * r.precision(), 0, 'f', 1)
               .arg(100.0 * r.recall(), 0, 'f', 1)
               .arg(r.targets)
               .arg(r.truePositives)
               .arg(r.falsePositives)
               .arg(r.falseNegatives)
               .arg(r.falseFriendsFound)
               .arg(r.notHeld);
    // Unless every target is asked for, those with nothing wrong and nothing missed are left out.
    for (const Target& t : r.perTarget)
        if (everyTarget || !t.wrong.isEmpty() || !t.missed.isEmpty())
            out << QStringLiteral("  %1 %2, %3: wrong %4; missed %5")
                       .arg(QString(), -26)
                       .arg(t.name, t.sex, t.wrong.join(QStringLiteral(", ")), t.missed.join(QStringLiteral(", ")));
    return out;
}
