// SPDX-License-Identifier: MIT
#include "catalog/SpellingTable.h"

#include "data/BirthsBlob.h"
#include "data/Database.h"
#include "data/Statement.h"
#include "names/NameFold.h"
#include "names/Pronunciation.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <numeric>
#include <vector>

namespace {
// Union-find over the names of one sex: a name joins the group of its spelling key and of its folded
// spelling, so that a name without a form still meets the names spelled like it.
struct Groups {
    // Holds, for each index into the names, another index of its group; a root holds itself. Since
    // join keeps the lower root, a root is the lowest index of its group.
    std::vector<int> parent;
    int find(int i) {
        // Each step points i at its grandparent, which shortens the path for later calls. With 5
        // under 3, 3 under 1 and 1 under 0, find(5) moves 5 to 1 and returns 0.
        while (parent[size_t(i)] != i)
            i = parent[size_t(i)] = parent[size_t(parent[size_t(i)])];
        return i;
    }
    void join(int a, int b) {
        a = find(a);
        b = find(b);
        if (a != b)
            parent[size_t(std::max(a, b))] = std::min(a, b);
    }
};

constexpr int kSince = 2000;
} // namespace

// Reads each name with its form and births, joins the names that share a key, then writes one row
// per name with its root as the group number. It opens its own transaction, so db must not already
// be in one, as SQLite refuses a nested BEGIN. A failure rolls back and leaves *figures untouched.
bool SpellingTable::Write(Database& db, Figures* figures, QString* error) {
    Figures f;
    auto failed = [&](const QString& why) {
        if (error)
            *error = why;
        db.runScript("ROLLBACK");
        return false;
    };
    if (QString why; !db.runScript("BEGIN; DELETE FROM tblspelling; DELETE FROM tblbirthsyears", &why))
        return failed(why);

    struct Name {
        QString name, sex, spellingKey;
        qlonglong births = 0; // since 2000
    };
    std::vector<Name> names;
    {
        // The left joins keep names that have no form or no births. The order fixes each name's
        // index, and with it the group numbers, so the same rows give the same numbers again.
        Statement q(db, "SELECT DISTINCT name_desc, name_sex, phon_form, births_years FROM tblmaster "
                        "LEFT JOIN tblphoneme ON phon_name = name_desc AND phon_sex = name_sex "
                        "LEFT JOIN tblbirths ON births_name = name_desc AND births_sex = name_sex "
                        "ORDER BY name_sex, name_desc");
        while (q.next()) {
            Name n{q.text(0), q.text(1).toUpper(), Pronunciation::SpellingKey(Pronunciation::FromIpa(q.text(2))), 0};
            const QList<BirthsBlob::Year> years = BirthsBlob::Decode(q.blob(3));
            for (const BirthsBlob::Year& y : years) {
                // Only births from 2000 on are summed, while earlier years still widen the range
                // of years below.
                if (y.year >= kSince)
                    n.births += y.births;
                // Zero means that no year has been seen yet; passed to std::min it would stay the
                // lowest for good.
                f.firstYear = f.firstYear ? std::min(f.firstYear, y.year) : y.year;
                f.lastYear = std::max(f.lastYear, y.year);
            }
            f.namesWithBirths += years.isEmpty() ? 0 : 1;
            names.push_back(std::move(n));
        }
        if (q.failed())
            return failed(q.error());
    }
    f.names = int(names.size());

    Groups g;
    g.parent.resize(names.size());
    std::iota(g.parent.begin(), g.parent.end(), 0);
    QHash<QString, int> firstOf; // sex + key -> a name of it
    for (int i = 0; i < int(names.size()); ++i) {
        const Name& n = names[size_t(i)];
        // The prefixes keep the two kinds of key apart, so a spelling key that happens to read
        // like another name's folded spelling does not join them.
        for (const QString& k : {QStringLiteral("s") + n.spellingKey, QStringLiteral("f") + NameFold::Fold(n.name)}) {
            // Only the prefix is left when a key is empty. Without this test all names of one sex
            // that lack a spelling key would fall into one group.
            if (k.size() == 1)
                continue;
            const QString at = n.sex + QLatin1Char('\t') + k;
            // Only the first name with a key is remembered, and later ones join it. Groups chain:
            // if A shares a spelling key with B, and B a folded spelling with C, all three end in
            // one group.
            if (const auto it = firstOf.constFind(at); it != firstOf.cend())
                g.join(i, *it);
            else
                firstOf.insert(at, i);
        }
    }

    Statement insert(db, "INSERT INTO tblspelling (spelling_name, spelling_sex, spelling_group, spelling_births) "
                         "VALUES (?, ?, ?, ?)");
    if (!insert.isValid())
        return failed(insert.error());
    QHash<int, Group> members;
    for (int i = 0; i < int(names.size()); ++i) {
        const Name& n = names[size_t(i)];
        // Roots are read only after all the joins, since a later join can still change them. A
        // name without other spellings gets its own index as its group.
        const int root = g.find(i);
        if (!insert.exec({n.name, n.sex, root, n.births}))
            return failed(insert.error());
        Group& group = members[root];
        group.sex = n.sex;
        group.names << n.name;
        group.births += n.births;
    }
    QList<Group> groups;
    // Names on their own have their row in the table but are not counted as groups.
    for (Group& group : members)
        if (group.names.size() > 1) {
            ++f.groups;
            f.namesInGroups += int(group.names.size());
            groups.append(group);
        }
    // More names come first; births since 2000 decide between groups of equal size.
    std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        return a.names.size() != b.names.size() ? a.names.size() > b.names.size() : a.births > b.births;
    });
    f.largest = groups.mid(0, kLargestShown);
    // Each largest group's names, most given first, for the report.
    QHash<QString, qlonglong> birthsOf;
    // The same name can stand under both sexes, so the sex is part of the key.
    for (const Name& n : names)
        birthsOf.insert(n.sex + QLatin1Char('\t') + n.name, n.births);
    for (Group& group : f.largest)
        std::sort(group.names.begin(), group.names.end(), [&](const QString& a, const QString& b) {
            return birthsOf.value(group.sex + QLatin1Char('\t') + a) >
                   birthsOf.value(group.sex + QLatin1Char('\t') + b);
        });

    // When no name has births the table stays empty instead of getting a row with the years 0 and
    // 0.
    if (f.lastYear) {
        Statement years(db, "INSERT INTO tblbirthsyears (years_first, years_last) VALUES (?, ?)");
        if (!years.exec({f.firstYear, f.lastYear}))
            return failed(years.error());
    }
    if (QString why; !db.runScript("COMMIT", &why))
        return failed(why);
    // Handed over only after the commit, so the caller never gets figures for rows that were
    // rolled back.
    if (figures)
        *figures = f;
    return true;
}

QStringList SpellingTable::Lines(const Figures& f) {
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    // A catalogue without names gives no percentage, which avoids dividing by zero; 1 name of 8
    // gives " (12.5%)".
    auto share = [&](int part) {
        return f.names ? QStringLiteral(" (%1%)").arg(100.0 * part / f.names, 0, 'f', 1) : QString();
    };
    QStringList out;
    out << QStringLiteral("  %1 %2 of %3%4, %5 to %6")
               .arg(QStringLiteral("names with births:"), -26)
               .arg(en.toString(f.namesWithBirths), en.toString(f.names), share(f.namesWithBirths))
               .arg(f.firstYear)
               .arg(f.lastYear);
    out << QStringLiteral("  %1 %2 groups holding %3 names%4")
               .arg(QStringLiteral("spelling groups:"), -26)
               .arg(en.toString(f.groups), en.toString(f.namesInGroups), share(f.namesInGroups));
    for (const Group& g : f.largest) {
        // At most 12 names are printed for each group, and ", ..." marks a longer one.
        const QStringList shown = g.names.mid(0, 12);
        out << QStringLiteral("  %1 %2 (%3 names, %4 babies since 2000): %5%6")
                   .arg(QString(), -26)
                   .arg(g.sex)
                   .arg(g.names.size())
                   .arg(en.toString(g.births), shown.join(QStringLiteral(", ")),
                        g.names.size() > shown.size() ? QStringLiteral(", ...") : QString());
    }
    return out;
}
