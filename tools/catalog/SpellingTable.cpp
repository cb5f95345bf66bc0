// SPDX-License-Identifier: MIT
#include "catalog/SpellingTable.h"

#include "data/BirthsBlob.h"
#include "names/SpellingGroups.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <sqlcipher/sqlite3.h>

namespace {
QString columnText(sqlite3_stmt* st, int i) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
}

void bindText(sqlite3_stmt* st, int i, const QString& s) {
    const QByteArray v = s.toUtf8();
    sqlite3_bind_text(st, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
}

class Statement {
public:
    Statement(sqlite3* h, const char* sql) { ok = sqlite3_prepare_v2(h, sql, -1, &st, nullptr) == SQLITE_OK; }
    ~Statement() { sqlite3_finalize(st); }
    sqlite3_stmt* st = nullptr;
    bool ok = false;
};

bool run(sqlite3* h, const char* sql) {
    return sqlite3_exec(h, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}
} // namespace

bool SpellingTable::Write(sqlite3* h, Figures* figures, QString* error) {
    Figures f;
    auto failed = [&] {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(h));
        run(h, "ROLLBACK");
        return false;
    };
    if (!run(h, "BEGIN") || !run(h, "DELETE FROM tblspelling") || !run(h, "DELETE FROM tblbirthsyears"))
        return failed();

    // The names of each sex, once each (the rows hold a name once for every origin).
    QHash<QString, QStringList> bySex;
    {
        Statement names(h, "SELECT DISTINCT name_desc, name_sex FROM tblmaster ORDER BY name_sex, name_desc");
        if (!names.ok)
            return failed();
        while (sqlite3_step(names.st) == SQLITE_ROW) {
            bySex[columnText(names.st, 1).toUpper()].append(columnText(names.st, 0));
            ++f.names;
        }
    }

    Statement insert(h, "INSERT INTO tblspelling (spelling_name, spelling_sex, spelling_other) VALUES (?, ?, ?)");
    if (!insert.ok)
        return failed();
    auto add = [&](const QString& name, const QString& sex, const QString& other) {
        bindText(insert.st, 1, name);
        bindText(insert.st, 2, sex);
        bindText(insert.st, 3, other);
        const bool ok = sqlite3_step(insert.st) == SQLITE_DONE;
        sqlite3_reset(insert.st);
        return ok;
    };
    QList<Group> groups;
    for (auto it = bySex.cbegin(); it != bySex.cend(); ++it) {
        const QStringList& names = it.value();
        QHash<int, QStringList> others;
        for (const auto& [i, j] : SpellingGroups::Pairs(names)) {
            if (!add(names[i], it.key(), names[j]) || !add(names[j], it.key(), names[i]))
                return failed();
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
        Statement births(h, "SELECT births_years FROM tblbirths");
        if (!births.ok)
            return failed();
        while (sqlite3_step(births.st) == SQLITE_ROW) {
            const QByteArray blob(static_cast<const char*>(sqlite3_column_blob(births.st, 0)),
                                  sqlite3_column_bytes(births.st, 0));
            const QList<BirthsBlob::Year> years = BirthsBlob::Decode(blob);
            if (years.isEmpty())
                continue;
            f.firstYear = f.firstYear ? std::min(f.firstYear, years.first().year) : years.first().year;
            f.lastYear = std::max(f.lastYear, years.last().year);
        }
    }
    {
        // Names of the catalogue with births, counted once for each name and sex.
        Statement count(h, "SELECT count(*) FROM (SELECT DISTINCT name_desc, name_sex FROM tblmaster) "
                           "WHERE EXISTS (SELECT 1 FROM tblbirths WHERE births_name = name_desc AND "
                           "births_sex = name_sex AND length(births_years) > 0)");
        if (!count.ok || sqlite3_step(count.st) != SQLITE_ROW)
            return failed();
        f.namesWithBirths = sqlite3_column_int(count.st, 0);
    }
    if (f.lastYear) {
        Statement years(h, "INSERT INTO tblbirthsyears (years_first, years_last) VALUES (?, ?)");
        if (!years.ok)
            return failed();
        sqlite3_bind_int(years.st, 1, f.firstYear);
        sqlite3_bind_int(years.st, 2, f.lastYear);
        if (sqlite3_step(years.st) != SQLITE_DONE)
            return failed();
    }
    if (!run(h, "COMMIT"))
        return failed();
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
