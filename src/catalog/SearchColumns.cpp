// SPDX-License-Identifier: MIT
#include "catalog/SearchColumns.h"

#include "data/Database.h"
#include "data/Statement.h"
#include "names/NameFold.h"
#include "names/SpellingGroups.h"

#include <QIODevice>
#include <QList>
#include <QPair>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {
// Completes the data that name search reads. Fill folds texts that have no folded form, then works
// out how each name and sex without a row in tblphoneme is said, and stores that form with its
// sound keys. FillSpelledSounds reads those stored forms back to link names spelled nearly alike,
// so it belongs after Fill. In both, threads only compute, each into a slot of its own, while the
// calling thread runs the SQL and writes in a fixed order. A failure ends the call with false and
// the reason in *error, if the caller gave one.
bool fail(const Statement& st, QString* error) {
    if (error)
        *error = st.error();
    return false;
}

// Runs work(i) for every i below n on a few threads, in blocks; each call writes only its own slot, so the
// result is the same as in order.
template <typename Work> void inParallel(qsizetype n, const Work& work) {
    constexpr qsizetype kBlock = 256;
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into one
    // thread.
    const qsizetype threads = std::clamp<qsizetype>(std::thread::hardware_concurrency(), 1, 4);
    // Below 1024 items the work runs on the calling thread, as starting threads would cost more
    // than it gains.
    if (threads == 1 || n < 4 * kBlock) {
        for (qsizetype i = 0; i < n; ++i)
            work(i);
        return;
    }
    std::atomic<qsizetype> next{0};
    // Declared after next, so it is destroyed first: the jthreads join there, while the counter
    // they share still exists, and all work is done when the function returns.
    std::vector<std::jthread> workers;
    for (qsizetype t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            // fetch_add hands each block to one thread only. For n = 1100 the blocks start at 0,
            // 256, 512, 768 and 1024, and the last stops at 1100; a thread that draws 1280 or more
            // ends.
            for (qsizetype from = next.fetch_add(kBlock); from < n; from = next.fetch_add(kBlock))
                for (qsizetype i = from; i < std::min(n, from + kBlock); ++i)
                    work(i);
        });
}

// The rows of a table whose text has no folded form yet, by rowid; read whole before any update.
bool unfolded(Database& db, const char* sql, QList<QPair<qlonglong, QString>>& rows, QString* error) {
    Statement q(db, sql);
    while (q.next())
        rows.append({q.integer(0), q.text(1)});
    return !q.failed() || fail(q, error);
}

// The select must give rowid and text in that order, and the update must take the folded text
// first and the rowid second.
bool foldTable(Database& db, const char* select, const char* update, QStringList* names, QString* error) {
    QList<QPair<qlonglong, QString>> rows;
    if (!unfolded(db, select, rows, error))
        return false;
    Statement u(db, update);
    for (const auto& [rowid, text] : rows) {
        if (!u.exec({NameFold::Fold(text), rowid}))
            return fail(u, error);
        if (names)
            names->append(text);
    }
    return !u.failed() || fail(u, error);
}
} // namespace

SearchColumns::SpokenForms SearchColumns::ReadSpokenForms(QIODevice& file) {
    SpokenForms out;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // A line without a tab is skipped. As the line is trimmed first, a name followed by a tab
        // and nothing else counts as such a line. A name given twice keeps its last reading.
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab > 0)
            out.insert(line.left(tab), line.mid(tab + 1).trimmed());
    }
    return out;
}

SearchColumns::ReviewedForms SearchColumns::ReadReviewedForms(QIODevice& file) {
    ReviewedForms out;
    file.readLine(); // the header
    while (!file.atEnd()) {
        // Trimming drops trailing tabs, so a row with an empty form comes out with two fields and
        // is skipped. Fields after the third are ignored.
        const QStringList f = QString::fromUtf8(file.readLine()).trimmed().split(QLatin1Char('\t'));
        if (f.size() >= 3)
            out.insert(f[0].trimmed() + QLatin1Char('\t') + f[1].trimmed().toUpper(), f[2].trimmed());
    }
    return out;
}

SearchColumns::Said SearchColumns::FormOf(const QString& name, const QString& sex, const QString& pronunciation,
                                          const SpokenForms& spoken, const ReviewedForms& reviewed) {
    // The key must be built as ReadReviewedForms builds it, with the sex in upper case; the name
    // has to match in case too. A reviewed form that FromIpa cannot read falls through to the
    // data's pronunciation.
    if (const auto it = reviewed.constFind(name + QLatin1Char('\t') + sex.toUpper()); it != reviewed.cend())
        if (Pronunciation::Form f = Pronunciation::FromIpa(*it); !f.isEmpty())
            return {f, QStringLiteral("reviewed")};
    if (Pronunciation::Form f = Pronunciation::FromIpa(pronunciation, name); !f.isEmpty())
        return {f, QStringLiteral("data")};
    // A name without an entry gives an empty text here, which ends in the empty Said below unless
    // FromIpa reads a form from it.
    QString ipa = spoken.value(name);
    // espeak-ng writes the American flap of Betty as ɾ, which is a t or d here, not an r.
    ipa.replace(QStringLiteral("ɾ"), QStringLiteral("t"));
    if (Pronunciation::Form f = Pronunciation::FromIpa(ipa, name); !f.isEmpty())
        return {f, QStringLiteral("espeak")};
    return {};
}

bool SearchColumns::Fill(Database& db, QString* error) {
    return Fill(db, {}, {}, error);
}

// Opens no transaction of its own: after a failure, the rows written so far stay unless the caller
// has one open and rolls it back.
bool SearchColumns::Fill(Database& db, const SpokenForms& spoken, const ReviewedForms& reviewed, QString* error) {
    if (!db.isOpen()) {
        if (error)
            *error = QStringLiteral("The database is not open.");
        return false;
    }
    if (!foldTable(db, "SELECT rowid, org_desc FROM tblorg WHERE org_fold IS NULL AND org_desc IS NOT NULL",
                   "UPDATE tblorg SET org_fold = ? WHERE rowid = ?", nullptr, error) ||
        !foldTable(db,
                   "SELECT rowid, meaning_name FROM tblmeaning WHERE meaning_fold IS NULL AND meaning_name IS NOT NULL",
                   "UPDATE tblmeaning SET meaning_fold = ? WHERE rowid = ?", nullptr, error) ||
        !foldTable(db, "SELECT rowid, name_desc FROM tblmaster WHERE name_fold IS NULL AND name_desc IS NOT NULL",
                   "UPDATE tblmaster SET name_fold = ? WHERE rowid = ?", nullptr, error))
        return false;

    // Every name and sex that has no form yet, with the data's pronunciation of it.
    struct Unsaid {
        QString name, sex, pronunciation;
    };
    QList<Unsaid> unsaid;
    {
        // The left join keeps names that have no detail row; their pronunciation reads as empty. A
        // name that got no form has no tblphoneme row either, so later calls pick it up again and
        // can give it a form once a source has one.
        Statement q(db, "SELECT DISTINCT name_desc, name_sex, detail_pronunciation FROM tblmaster LEFT JOIN tbldetail "
                        "ON detail_name = name_desc AND detail_sex = name_sex WHERE name_desc IS NOT NULL AND "
                        "NOT EXISTS (SELECT 1 FROM tblphoneme WHERE phon_name = name_desc AND phon_sex = name_sex)");
        // The rows are read to the end before anything is written, because the inserts below
        // change tblphoneme, which this query tests.
        while (q.next())
            unsaid.append({q.text(0), q.text(1).toUpper(), q.text(2)});
        if (q.failed())
            return fail(q, error);
    }
    Statement form(db, "INSERT OR REPLACE INTO tblphoneme (phon_name, phon_sex, phon_form, phon_syllables, "
                       "phon_stress, phon_source) VALUES (?, ?, ?, ?, ?, ?)");
    Statement key(db, "INSERT OR IGNORE INTO tblsound (sound_key, sound_name) VALUES (?, ?)");
    if (!form.isValid())
        return fail(form, error);
    if (!key.isValid())
        return fail(key, error);
    // The forms and keys are worked out on a few threads, then written in the order of the rows.
    struct Worked {
        Said said;
        QStringList keys;
    };
    // Sized before the threads start, so that no element moves while another thread writes its
    // own.
    std::vector<Worked> worked(size_t(unsaid.size()));
    inParallel(unsaid.size(), [&](qsizetype i) {
        const Unsaid& u = unsaid.at(i);
        Worked& w = worked[size_t(i)];
        w.said = FormOf(u.name, u.sex, u.pronunciation, spoken, reviewed);
        // A name no one can say here still meets itself, under its folded spelling.
        w.keys = w.said.form.isEmpty() ? QStringList{QStringLiteral("~") + NameFold::Fold(u.name)}
                                       : Pronunciation::SoundKeys(w.said.form);
    });
    for (qsizetype i = 0; i < unsaid.size(); ++i) {
        const Unsaid& u = unsaid.at(i);
        const Worked& w = worked[size_t(i)];
        // Only a name with a form gets a tblphoneme row; its keys are written in either case.
        if (!w.said.form.isEmpty()) {
            const Pronunciation::Form& f = w.said.form;
            if (!form.exec({u.name, u.sex, f.text(), f.syllables(), f.stress, w.said.source}))
                return fail(form, error);
        }
        for (const QString& k : std::as_const(w.keys))
            if (!key.exec({k, u.name}))
                return fail(key, error);
    }
    return true;
}

bool SearchColumns::FillSpelledSounds(Database& db, int* pairs, QString* error) {
    QStringList names;
    QList<QList<Pronunciation::Form>> forms;
    {
        QList<QStringList> texts;
        Statement q(db, "SELECT phon_name, phon_form FROM tblphoneme ORDER BY phon_name");
        while (q.next()) {
            const QString name = q.text(0);
            // The order brings the rows of one name together, so comparing with the last name is
            // enough. Rows for Alex F and Alex M become one entry in names with two texts at the
            // same index. That index also serves forms, stored, asked and the spelling pairs.
            if (names.isEmpty() || names.last().compare(name, Qt::CaseInsensitive) != 0) {
                names << name;
                texts.append(QStringList());
            }
            texts.last() << q.text(1);
        }
        if (q.failed())
            return fail(q, error);
        // Resized before the threads start, since appending from several threads would move the
        // list under them.
        forms.resize(texts.size());
        inParallel(texts.size(), [&](qsizetype i) {
            for (const QString& t : std::as_const(texts.at(i)))
                forms[i] << Pronunciation::FromIpa(t);
        });
    }
    // One transaction, not one a pair: each would wait for the disk.
    const bool own = !db.inTransaction();
    if (own && !db.runScript("BEGIN", error))
        return false;
    auto failed = [&](const Statement& st) {
        if (own)
            db.runScript("ROLLBACK");
        return fail(st, error);
    };
    // Only the "@" keys go; the sound keys and "~" keys that Fill wrote share the table and must
    // stay. Without this, pairs from an earlier run would linger.
    Statement clear(db, "DELETE FROM tblsound WHERE substr(sound_key, 1, 1) = '@'");
    if (!clear.exec())
        return failed(clear);
    Statement key(db, "INSERT OR IGNORE INTO tblsound (sound_key, sound_name) VALUES (?, ?)");
    if (!key.isValid())
        return failed(key);
    // Each name's sound keys once: a pair whose keys already meet needs no pair of its own. The pairs of
    // spellings are found meanwhile on a thread of their own.
    std::vector<QSet<QString>> stored(size_t(names.size())), asked(size_t(names.size()));
    QList<QPair<int, int>> spellings;
    {
        // The jthread joins at the end of this block, so spellings is complete before it is read
        // below. Until then only that thread may touch it; names is only read by both sides.
        const std::jthread pairing([&] { spellings = SpellingGroups::Pairs(names); });
        inParallel(names.size(), [&](qsizetype i) {
            for (const Pronunciation::Form& f : forms.at(i)) {
                for (const QString& k : Pronunciation::SoundKeys(f))
                    stored[size_t(i)].insert(k);
                for (const QString& k : Pronunciation::QueryKeys(f))
                    asked[size_t(i)].insert(k);
            }
        });
    }
    // Whether each pair sounds alike, on a few threads; the pairs are then written in their order.
    std::vector<char> alikePair(size_t(spellings.size()), 0);
    inParallel(spellings.size(), [&](qsizetype p) {
        const auto& [i, j] = spellings.at(p);
        // The slot stays 0, so such a pair is neither written nor counted.
        if (asked[size_t(i)].intersects(stored[size_t(j)]))
            return;
        bool alike = false;
        // One close pair among the forms is enough: a name said in two ways matches if either way
        // does. Once alike is true, CloseInSound is not called again.
        for (const Pronunciation::Form& a : forms.at(i))
            for (const Pronunciation::Form& b : forms.at(j))
                alike = alike || Pronunciation::CloseInSound(a, b);
        alikePair[size_t(p)] = alike;
    });
    int found = 0;
    for (qsizetype p = 0; p < spellings.size(); ++p) {
        const auto& [i, j] = spellings.at(p);
        if (!alikePair[size_t(p)])
            continue;
        // Written both ways, so that either name leads to the other: Micheal and Michael give
        // "@Micheal" with Michael and "@Michael" with Micheal.
        if (!key.exec({QStringLiteral("@") + names[i], names[j]}) ||
            !key.exec({QStringLiteral("@") + names[j], names[i]}))
            return failed(key);
        // Counts pairs, not rows: one pair adds one here and up to two rows to tblsound.
        ++found;
    }
    if (own && !db.runScript("COMMIT", error))
        return false;
    if (pairs)
        *pairs = found;
    return true;
}
