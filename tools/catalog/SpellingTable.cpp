// SPDX-License-Identifier: MIT
#include "catalog/SpellingTable.h"

#include "data/BirthsBlob.h"
#include "data/Database.h"
#include "data/Statement.h"
#include "names/SpellingGroups.h"

#include <QHash>
#include <QLocale>
#include <algorithm>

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

    // The names of each sex, once each (the rows hold a name once for every origin).
    QHash<QString, QStringList> bySex;
    {
        Statement names(db, "SELECT DISTINCT name_desc, name_sex FROM tblmaster ORDER BY name_sex, name_desc");
        while (names.next()) {
            bySex[names.text(1).toUpper()].append(names.text(0));
            ++f.names;
        }
        if (names.failed())
            return failed(names.error());
    }

    Statement insert(db, "INSERT INTO tblspelling (spelling_name, spelling_sex, spelling_other) VALUES (?, ?, ?)");
    if (!insert.isValid())
        return failed(insert.error());
    QList<Group> groups;
    for (auto it = bySex.cbegin(); it != bySex.cend(); ++it) {
        const QStringList& names = it.value();
        QHash<int, QStringList> others;
        for (const auto& [i, j] : SpellingGroups::Pairs(names)) {
            if (!insert.exec({names[i], it.key(), names[j]}) || !insert.exec({names[j], it.key(), names[i]}))
                return failed(insert.error());
            others[i] << names[j];
            others[j] << names[i];
            ++f.pairs;
        }
        f.namesInGroups += int(others.size());
        for (auto o = others.cbegin(); o != others.cend(); ++o)
            groups.append({names[o.key()], it.key(), o.value()});
    }
    std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        return a.others.size() != b.others.size() ? a.others.size() > b.others.size() : a.name < b.name;
    });
    f.largest = groups.mid(0, kLargestShown);

    {
        Statement births(db, "SELECT births_years FROM tblbirths");
        while (births.next()) {
            const QList<BirthsBlob::Year> years = BirthsBlob::Decode(births.blob(0));
            if (years.isEmpty())
                continue;
            f.firstYear = f.firstYear ? std::min(f.firstYear, years.first().year) : years.first().year;
            f.lastYear = std::max(f.lastYear, years.last().year);
        }
        if (births.failed())
            return failed(births.error());
    }
    {
        // Names of the catalogue with births, counted once for each name and sex.
        Statement count(db, "SELECT count(*) FROM (SELECT DISTINCT name_desc, name_sex FROM tblmaster) "
                            "WHERE EXISTS (SELECT 1 FROM tblbirths WHERE births_name = name_desc AND "
                            "births_sex = name_sex AND length(births_years) > 0)");
        if (!count.next())
            return failed(count.error());
        f.namesWithBirths = int(count.integer(0));
    }
    if (f.lastYear) {
        Statement years(db, "INSERT INTO tblbirthsyears (years_first, years_last) VALUES (?, ?)");
        if (!years.exec({f.firstYear, f.lastYear}))
            return failed(years.error());
    }
    if (QString why; !db.runScript("COMMIT", &why))
        return failed(why);
    if (figures)
        *figures = f;
    return true;
}

QStringList SpellingTable::Lines(const Figures& f) {
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    auto share = [&](int part) {
        return f.names ? QStringLiteral(" (%1%)").arg(100.0 * part / f.names, 0, 'f', 1) : QString();
    };
    QStringList out;
    out << QStringLiteral("  %1 %2 of %3%4, %5 to %6")
               .arg(QStringLiteral("names with births:"), -26)
               .arg(en.toString(f.namesWithBirths), en.toString(f.names), share(f.namesWithBirths))
               .arg(f.firstYear)
               .arg(f.lastYear);
    out << QStringLiteral("  %1 %2 names with other spellings%3, %4 pairs")
               .arg(QStringLiteral("spelling groups:"), -26)
               .arg(en.toString(f.namesInGroups), share(f.namesInGroups), en.toString(f.pairs));
    for (const Group& g : f.largest)
        out << QStringLiteral("  %1 %2 (%3) and %4 others: %5")
                   .arg(QString(), -26)
                   .arg(g.name, g.sex)
                   .arg(g.others.size())
                   .arg(g.others.join(QStringLiteral(", ")));
    return out;
}
