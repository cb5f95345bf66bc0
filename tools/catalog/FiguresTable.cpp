// SPDX-License-Identifier: MIT
#include "catalog/FiguresTable.h"

#include "data/BirthsBlob.h"
#include "data/Database.h"
#include "data/Statement.h"

#include <QLocale>
#include <QSet>
#include <algorithm>
#include <climits>
#include <functional>
#include <tuple>

using NameFigures::Figures;

// Adds up the births of each spelling group and ranks the groups against one another. Groups may
// overlap, so a name can be in several: it gets the figure of the group it leads, or else of the
// first group that holds it. Names with births but no group count as groups of one.
QHash<QString, FiguresTable::GroupFigure> FiguresTable::GroupFigures(const Groups& groups,
                                                                     const QHash<QString, Figures>& own) {
    QHash<QString, GroupFigure> out;
    QSet<QString> leading; // names whose figure is that of the group they lead
    QSet<QString> seen;    // the groups counted, as their sorted members
    QList<qint64> units;   // the latest births of every group, for the ranks
    for (const QStringList& group : groups) {
        QStringList members;
        for (const QString& n : group)
            members << n.toLower();
        // constFirst below needs at least one member.
        if (members.isEmpty())
            continue;
        // The first name leads the group. Duplicates go next, so that a name listed twice does not
        // add its births twice.
        const QString lead = members.constFirst();
        members.removeDuplicates();
        GroupFigure f;
        for (const QString& m : std::as_const(members)) {
            const auto it = own.constFind(m);
            // A spelling without births adds nothing to the sum but still receives the group's
            // figure below.
            if (it == own.cend())
                continue;
            f.latestBirths += it->latestBirths;
            f.births10 += it->births10;
        }
        QStringList sorted = members;
        sorted.sort();
        // From pairs, Ana brings the group Ana, Anna and Anna brings Anna, Ana. Sorted, both have
        // one key, so their births take one place in the ranking and not two.
        if (const QString key = sorted.join(QChar(0)); !seen.contains(key)) {
            seen.insert(key);
            units.append(f.latestBirths);
        }
        // A name's first group fills its figure. The group it leads may come later and then
        // replaces it, but just once; leading remembers that, so further groups change nothing.
        for (const QString& m : std::as_const(members)) {
            const auto it = out.find(m);
            if (it == out.end()) {
                out.insert(m, f);
                if (m == lead)
                    leading.insert(m);
            } else if (m == lead && !leading.contains(m)) {
                *it = f;
                leading.insert(m);
            }
        }
    }
    // Must follow the loop over the groups, since only then is it known which names have none.
    for (auto it = own.cbegin(); it != own.cend(); ++it)
        if (!out.contains(it.key())) {
            out.insert(it.key(), {it->latestBirths, it->births10, std::nullopt});
            units.append(it->latestBirths);
        }
    // Falling order is required by the search below, which has to use the same comparison.
    std::sort(units.begin(), units.end(), std::greater<>());
    // Groups without births in the latest year keep an empty rank.
    for (GroupFigure& f : out)
        if (f.latestBirths > 0)
            f.rank = 1 + int(std::lower_bound(units.cbegin(), units.cend(), f.latestBirths, std::greater<>()) -
                             units.cbegin());
    return out;
}

// tblspelling holds either whole groups (spelling_group, the same number for the spellings of one another) or
// pairs of spellings both ways round (spelling_other). The pairs' connected sets would join most names of a
// first letter (Alana, Alina, Aline, ...), so from pairs a name's group is the name with the spellings listed
// for it, and those groups overlap.
bool FiguresTable::ReadGroups(Database& db, QHash<QString, Groups>* bySex, QString* error) {
    // Stays false unless the column is found, and decides the query and the way its rows are read.
    bool whole = false;
    {
        Statement columns(db, "PRAGMA table_info(tblspelling)");
        while (columns.next())
            whole = whole || columns.text(1).compare(QLatin1String("spelling_group"), Qt::CaseInsensitive) == 0;
    }
    // Groups are built from neighbouring rows, so each query must sort by what marks a group;
    // unsorted rows would split one group into several.
    Statement rows(db, whole ? "SELECT spelling_name, upper(spelling_sex), spelling_group FROM tblspelling "
                               "ORDER BY upper(spelling_sex), spelling_group"
                             : "SELECT spelling_name, upper(spelling_sex), spelling_other FROM tblspelling "
                               "ORDER BY spelling_name, spelling_sex");
    QString sex;
    QString lead; // the name of the pairs read, or the group's number
    while (rows.next()) {
        const QString s = rows.text(1);
        // In whole groups the number marks the group and column 0 gives the member; in pairs the
        // name in column 0 marks it and column 2 gives the member.
        const QString at = rows.text(whole ? 2 : 0);
        // A change of sex also starts a new group, since the same name can follow for the other
        // sex.
        if (s != sex || at.compare(lead, Qt::CaseInsensitive) != 0) {
            sex = s;
            // A pair group starts with the name itself, which its rows do not list as a member:
            // the pairs Ana, Anna and Ana, Anne give Ana, Anna, Anne, led by Ana.
            lead = at;
            (*bySex)[sex].append(whole ? QStringList() : QStringList{lead});
        }
        (*bySex)[sex].last().append(rows.text(whole ? 0 : 2));
    }
    // Rows read before a failure are already in bySex, so the caller must not use it after false.
    if (rows.failed() || !rows.isValid()) {
        if (error)
            *error = rows.error();
        return false;
    }
    return true;
}

namespace {
// The own figures of every name of the births (lower case), with ranks, for one sex.
struct SexFigures {
    QHash<QString, Figures> own;
    QHash<QString, int> rank;
    // This and before are sums over all names of the sex, against which Write has a single name's
    // trend judged.
    qint64 recent = 0;
    qint64 before = 0;
};

// Ranks of the latest year by births; equal births keep the data's order (its own rank, then the name), so
// that the ranks are the data's wherever it holds one.
void rank(SexFigures& s) {
    struct Entry {
        qint64 births;
        int dataRank;
        QString name;
    };
    QList<Entry> entries;
    // Names without births in the latest year get no rank. A name without a rank in the data is
    // given the largest number, so that among equal births it comes after those that have one.
    for (auto it = s.own.cbegin(); it != s.own.cend(); ++it)
        if (it->latestBirths > 0)
            entries.append({it->latestBirths, it->latestDataRank > 0 ? it->latestDataRank : INT_MAX, it.key()});
    // Births are compared with a and b swapped, which puts the largest first, while data rank and
    // name run upwards. Two names of 40 births, one with data rank 12 and one with none, come in
    // that order.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(b.births, a.dataRank, a.name) < std::tie(a.births, b.dataRank, b.name);
    });
    // Each name gets a place of its own, unlike the group ranks, where equal births share one.
    for (qsizetype i = 0; i < entries.size(); ++i)
        s.rank.insert(entries[i].name, int(i) + 1);
}

// An empty variant is stored as NULL, which keeps "no rank" apart from any number.
QVariant optional(const std::optional<int>& v) {
    return v ? QVariant(*v) : QVariant();
}
} // namespace

// Rebuilds tblfigures from the births, the spellings and the pronunciations within one
// transaction. The steps depend on each other: the latest year is needed to count births, all
// births to rank them, and the ranks and groups to write the rows.
bool FiguresTable::Write(Database& db, Counts* counts, QString* error) {
    // Filled locally and handed over only after the commit, so the caller's counts stay untouched
    // on failure.
    Counts c;
    // Every failure after the start leaves through here, so the rollback brings back the rows
    // deleted at the beginning.
    auto failed = [&](const QString& why) {
        if (error)
            *error = why;
        db.runScript("ROLLBACK");
        return false;
    };
    if (QString why; !db.runScript("BEGIN; DELETE FROM tblfigures", &why))
        return failed(why);
    {
        Statement years(db, "SELECT years_last FROM tblbirthsyears");
        if (years.next())
            c.latestYear = int(years.integer(0));
        if (years.failed())
            return failed(years.error());
    }

    QHash<QString, SexFigures> bySex;
    {
        Statement births(db, "SELECT births_name, upper(births_sex), births_years FROM tblbirths");
        while (births.next()) {
            SexFigures& s = bySex[births.text(1)];
            const Figures f = NameFigures::Count(BirthsBlob::Decode(births.blob(2)), c.latestYear);
            // Keyed in lower case, as are the groups and syllables; the lookups below use the same
            // form.
            s.own.insert(births.text(0).toLower(), f);
            s.recent += f.recent;
            s.before += f.before;
        }
        if (births.failed())
            return failed(births.error());
    }
    // Has to wait for the loop above, as a rank depends on all names of the sex.
    for (SexFigures& s : bySex)
        rank(s);

    QHash<QString, Groups> groups;
    if (QString why; !ReadGroups(db, &groups, &why))
        return failed(why);
    QHash<QString, QHash<QString, GroupFigure>> groupFigures;
    // A sex without spelling groups passes an empty list, and each of its names then counts as a
    // group of one.
    for (auto it = bySex.cbegin(); it != bySex.cend(); ++it)
        groupFigures.insert(it.key(), GroupFigures(groups.value(it.key()), it->own));

    // Syllables come with the pronunciations, when the catalogue has them.
    QHash<QString, int> syllables; // lower-case name + sex
    {
        // The table is optional, and a query on a missing table would fail, so its absence is
        // settled here and leaves the syllables NULL.
        Statement has(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'tblphoneme'");
        if (has.next()) {
            // Only counts above zero are read, so a zero ends up as NULL, like a name that is not
            // listed.
            Statement phon(db, "SELECT phon_name, upper(phon_sex), phon_syllables FROM tblphoneme "
                               "WHERE phon_syllables > 0");
            while (phon.next())
                syllables.insert(phon.text(0).toLower() + QChar(0) + phon.text(1), int(phon.integer(2)));
            if (phon.failed() || !phon.isValid())
                return failed(phon.error());
        }
        if (has.failed())
            return failed(has.error());
    }

    // The fifteen places are filled by position in the exec call below, so columns and values have
    // to be changed together.
    Statement insert(db, "INSERT INTO tblfigures (fig_name, fig_sex, fig_latest_births, fig_latest_rank, "
                         "fig_births10, fig_first_year, fig_peak_year, fig_peak_births, fig_trend, fig_sex_share, "
                         "fig_syllables, fig_letters, fig_group_latest_births, fig_group_latest_rank, "
                         "fig_group_births10) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    if (!insert.isValid())
        return failed(insert.error());
    Statement names(db, "SELECT DISTINCT name_desc, upper(name_sex) FROM tblmaster");
    // Stands in for a name of the catalogue that has no births, so that it still gets a row.
    const Figures none;
    while (names.next()) {
        const QString name = names.text(0);
        const QString sex = names.text(1);
        const QString key = name.toLower();
        const SexFigures& s = bySex[sex];
        const Figures& f = s.own.contains(key) ? s.own[key] : none;
        const std::optional<int> rank = s.rank.contains(key) ? std::optional<int>(s.rank[key]) : std::nullopt;
        // The sex share sets the same name's births under both sexes against each other, so the
        // other sex has to be looked up too.
        const QString otherSex = sex == QLatin1String("B") ? QStringLiteral("G") : QStringLiteral("B");
        const qint64 other = bySex.value(otherSex).own.value(key).births20;
        // With no births on either side there is nothing to divide by, and the share is NULL. For
        // 30 births as a girl and 70 as a boy, the G row gets 0.3 and the B row 0.7.
        const QVariant share =
            f.births20 + other > 0 ? QVariant(double(f.births20) / double(f.births20 + other)) : QVariant();
        // Can be empty; the row then stores NULL and is counted under an empty key, which Lines
        // shows as too few births.
        const std::optional<NameFigures::Trend> trend =
            NameFigures::TrendOf({f.recent, f.before, s.recent, s.before, f.firstYear, f.peakYear});
        // GroupFigures covers every name that has births or stands in a group, so the default
        // serves only names with neither.
        const GroupFigure g = groupFigures[sex].value(key, {f.latestBirths, f.births10, rank});
        const auto syl = syllables.constFind(key + QChar(0) + sex);
        // A year of 0 means none was found and is stored as NULL.
        auto year = [](int y) { return y > 0 ? QVariant(y) : QVariant(); };
        if (!insert.exec({name, sex, f.latestBirths, optional(rank), f.births10, year(f.firstYear), year(f.peakYear),
                          f.firstYear > 0 ? QVariant(f.peakBirths) : QVariant(),
                          trend ? QVariant(NameFigures::Key(*trend)) : QVariant(), share,
                          syl != syllables.cend() ? QVariant(*syl) : QVariant(), NameFigures::Letters(name),
                          g.latestBirths, optional(g.rank), g.births10}))
            return failed(insert.error());
        // Counted after the insert succeeded. Each row falls into one trend key and one band, so
        // the trends and the bands each add up to the rows.
        ++c.rows;
        c.withSyllables += syl != syllables.cend() ? 1 : 0;
        ++c.trends[trend ? NameFigures::Key(*trend) : QString()];
        ++c.bands[int(NameFigures::BandOf(rank, f.births10))];
    }
    if (names.failed())
        return failed(names.error());
    // A commit that fails is treated like any other failure and rolled back.
    if (QString why; !db.runScript("COMMIT", &why))
        return failed(why);
    if (counts)
        *counts = c;
    return true;
}

QStringList FiguresTable::Lines(const Counts& c) {
    // A fixed locale gives the same separators on every machine, such as 12,345.
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    QStringList trends;
    // The order is spelled out because the hash of counts has none; a trend that did not occur
    // shows 0.
    for (const NameFigures::Trend t :
         {NameFigures::Trend::Rising, NameFigures::Trend::Falling, NameFigures::Trend::Steady,
          NameFigures::Trend::Comeback, NameFigures::Trend::New})
        trends << QStringLiteral("%1 %2").arg(NameFigures::Text(t), en.toString(c.trends.value(NameFigures::Key(t))));
    trends << QStringLiteral("too few births %1").arg(en.toString(c.trends.value(QString())));
    QStringList bands;
    for (const NameFigures::Band b : {NameFigures::Band::Top100, NameFigures::Band::Top1000,
                                      NameFigures::Band::LessCommon, NameFigures::Band::Rare})
        bands << QStringLiteral("%1 %2").arg(NameFigures::Text(b), en.toString(c.bands[int(b)]));
    // The width of -26 pads each heading on the right, so the texts after it line up. The year is
    // passed as a plain number, without the locale, so that it gets no thousands separator.
    return {QStringLiteral("  %1 %2 names of %3, %4 with syllables")
                .arg(QStringLiteral("figures:"), -26)
                .arg(en.toString(c.rows))
                .arg(c.latestYear)
                .arg(en.toString(c.withSyllables)),
            QStringLiteral("  %1 %2").arg(QStringLiteral("trends:"), -26).arg(trends.join(QStringLiteral(", "))),
            QStringLiteral("  %1 %2").arg(QStringLiteral("popularity:"), -26).arg(bands.join(QStringLiteral(", ")))};
}
