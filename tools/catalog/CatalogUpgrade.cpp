// SPDX-License-Identifier: MIT
#include "catalog/CatalogUpgrade.h"

#include "data/Database.h"
#include "data/Statement.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {
// One row of tblmaster joined with its origin and meaning texts, so entry holds readable texts and
// no ids. rowid is what carryInto uses both to address the row and to notice that two old choices
// landed on it; first is name_first, needed again when a shortlist row is written.
struct Row {
    qlonglong rowid;
    QString first;
    CatalogUpgrade::Entry entry;
};

// Keys and meanings are compared in this form, so case and outer spaces never keep two texts
// apart; spaces inside a text still do.
QString fold(const QString& s) {
    return s.trimmed().toLower();
}

// The zero character between the parts keeps them from running together. Without an origin the
// last part is empty, so "Anna" and "G" give "anna", "g" and "", which is the form of the keys in
// m_byNameSex; that index must be both filled and searched with the two-argument call.
QString key(const QString& name, const QString& sex, const QString& origin = {}) {
    return fold(name) + QChar(0) + fold(sex) + QChar(0) + fold(origin);
}

// The three texts go into one arg call, which replaces all places in a single pass, so a percent
// sign inside a name is not taken for a place to fill.
QString describe(const CatalogUpgrade::Entry& e) {
    return QStringLiteral("%1 (%2, %3)").arg(e.name, e.sex, e.origin);
}

// The rows of the new catalogue by name + sex + origin and by name + sex.
class NewCatalogue {
public:
    // The join leaves out a row of tblmaster whose origin or meaning id has no partner. Ordering
    // by rowid matters: the lists of both indexes are filled in that order, and find takes the
    // first of a list as the name's lead etymology.
    bool load(Database& db) {
        std::optional<Rowset> rs = db.OpenRecordset(
            "select tblmaster.rowid, name_first, name_desc, name_sex, org_desc, meaning_name from tblmaster, tblorg, "
            "tblmeaning where name_orgid = org_id and name_mid = meaning_id order by tblmaster.rowid ");
        if (!rs)
            return false;
        for (; !rs->isEOF(); rs->moveNext()) {
            const Row r{rs->field(0).toLongLong(), rs->text(1), {rs->text(2), rs->text(3), rs->text(4), rs->text(5)}};
            m_byKey[key(r.entry.name, r.entry.sex, r.entry.origin)].append(r);
            m_byNameSex[key(r.entry.name, r.entry.sex)].append(r);
        }
        return true;
    }

    // Every row the entry stands for: its siblings where the catalogue still has one row per meaning. A name and
    // sex that survive under other origins only keep the choice on their first row, the name's lead etymology.
    QList<Row> find(const CatalogUpgrade::Entry& e) const {
        // value answers an empty list for a key that is not there, so an entry without any match
        // comes back as an empty list and not as an error.
        QList<Row> rows = m_byKey.value(key(e.name, e.sex, e.origin));
        if (rows.isEmpty()) {
            const QList<Row> same = m_byNameSex.value(key(e.name, e.sex));
            // constFirst needs a list that is not empty, hence the test. The fallback gives one
            // row only, where an exact match gives every sibling.
            if (!same.isEmpty())
                rows = {same.constFirst()};
        }
        return rows;
    }

    // Ignores the origin, so it is true whenever find could answer at least its fallback row.
    bool has(const QString& name, const QString& sex) const { return m_byNameSex.contains(key(name, sex)); }

    // The one row of those that shows the entry: the one with its meaning, else the first.
    static Row pick(const QList<Row>& rows, const CatalogUpgrade::Entry& e) {
        // rows must not be empty; callers test that first. After find's fallback there is just one
        // row, and it is returned whatever its meaning says.
        for (const Row& r : rows)
            if (fold(r.entry.meaning) == fold(e.meaning))
                return r;
        return rows.constFirst();
    }

private:
    QHash<QString, QList<Row>> m_byKey;
    QHash<QString, QList<Row>> m_byNameSex;
};
} // namespace

// Either function may be left empty. carryInto tests each before calling it, because calling an
// empty std::function throws.
CatalogUpgrade::CatalogUpgrade(Rename originRename, Rename nameRename)
    : m_origin(std::move(originRename)), m_name(std::move(nameRename)) {}

// The reads are chained with &&, so the first one that fails ends the work and leaves its text in
// error, which must not be null. Call this before carryInto, which works only from the lists
// filled here.
bool CatalogUpgrade::readChoices(Database& old, QString* error) {
    // Runs one query and hands each row to take while the rowset stands on it; take must copy what
    // it needs before moveNext.
    const auto read = [&](const Sql& sql, const std::function<void(const Rowset&)>& take) {
        std::optional<Rowset> rs = old.OpenRecordset(sql);
        if (!rs) {
            *error = QStringLiteral("cannot read the choices of the old store");
            return false;
        }
        for (; !rs->isEOF(); rs->moveNext())
            take(*rs);
        return true;
    };
    // Emptied first because the reads below only append; a second call would otherwise hold every
    // choice twice.
    m_ticks.clear();
    m_shortlist.clear();
    m_ranking.clear();
    m_fullNames.clear();
    // A tick belongs to a name + sex + origin, as the program writes it.
    return read("select distinct name_desc, name_sex, org_desc from tblmaster, tblorg where name_orgid = org_id and "
                "name_select = 'Y' order by name_desc, name_sex, org_desc ",
                [&](const Rowset& r) {
                    // The meaning stays empty since the tick covers all meanings under that
                    // origin. With select distinct, sibling rows of one name, sex and origin
                    // become one entry, so ticksRead counts such groups and not rows.
                    m_ticks.append({r.text(0), r.text(1), r.text(2), QString()});
                }) &&
           read("select name_desc, name_sex, name_orgid, name_meaning from tblresult order by rowid ",
                [&](const Rowset& r) {
                    // name_orgid of this table is taken as the origin's text, as carryInto also
                    // writes it, so no lookup in tblorg is needed here.
                    m_shortlist.append({r.text(0), r.text(1), r.text(2), r.text(3)});
                }) &&
           read("select t10_id, t10_name, t10_sex, t10_orgid, t10_mid from tbltopn order by rowid ",
                [&](const Rowset& r) {
                    // The id is kept as text beside the entry and written back unchanged; only the
                    // four texts take part in the matching.
                    m_ranking.append({r.text(0), {r.text(1), r.text(2), r.text(3), r.text(4)}});
                }) &&
           read("select init_first, init_second, init_third, init_other, init_desc from tblinitial order by rowid ",
                [&](const Rowset& r) {
                    // carryInto picks these five by position, so the order of the columns here and
                    // in its insert must stay the same.
                    m_fullNames.append({r.text(0), r.text(1), r.text(2), r.text(3), r.text(4)});
                }) &&
           read("select topn, maxselect from tblsetup ",
                [&](const Rowset& r) {
                    m_topn = r.text(0);
                    m_maxselect = r.text(1);
                }) &&
           readComparison(old) && readSettings(old, error);
}

bool CatalogUpgrade::readSettings(Database& old, QString* error) {
    // The parent's settings go across as stored; a store from before them has none to carry.
    m_settings.clear();
    // Selecting from a table that does not exist would be an error, so the schema is asked first.
    // That keeps a store without settings apart from one that cannot be read.
    Statement table(old, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'tblsettings'");
    // next is false both when there is no row and when the query failed; only the first of these
    // means there is nothing to carry.
    if (!table.next()) {
        if (!table.failed())
            return true;
        *error = QStringLiteral("cannot read the settings of the old store");
        return false;
    }
    Statement rows(old, "SELECT setting_key, setting_value FROM tblsettings ORDER BY setting_key");
    // The value is taken as a variant and not as text, and is later bound in that form.
    while (rows.next())
        m_settings.append({rows.text(0), rows.value(1)});
    // The loop also ends on a failure, so this test is what keeps a half-read list from passing as
    // complete.
    if (rows.failed() || !rows.isValid()) {
        *error = QStringLiteral("cannot read the settings of the old store");
        return false;
    }
    return true;
}

// Has no failing outcome: without a stored comparison m_comparison is empty, and both carryInto
// and summary then pass over it.
bool CatalogUpgrade::readComparison(Database& old) {
    // A store from before comparisons holds none; the comparison's names are texts, carried as they are.
    m_comparison = PartnerStore::LoadComparison(old);
    return true;
}

// Expects readChoices to have succeeded before. It indexes the new catalogue, writes the choices
// in one transaction and deals with the comparison last; error is written on every failure and
// must not be null.
bool CatalogUpgrade::carryInto(Database& fresh, QString* error) {
    NewCatalogue catalogue;
    if (!catalogue.load(fresh)) {
        *error = QStringLiteral("cannot read the new catalogue");
        return false;
    }
    // Reset so that a repeated call reports only its own work; the choices that were read are left
    // alone and can be carried again.
    m_ticksCarried = m_shortlistCarried = m_ranksCarried = m_fullNamesCarried = m_merged = m_settingsCarried = 0;
    m_unmatched.clear();
    // Takes the entry by value, so the renames change a copy and the stored choice keeps its old
    // texts.
    const auto renamed = [&](Entry e) {
        if (m_origin)
            e.origin = m_origin(e.origin);
        if (m_name)
            e.name = m_name(e.name);
        return e;
    };
    // Searches with the renamed entry but records the unmatched one as it was read, so the user
    // finds the spelling of the old store in the summary. Callers need not report an empty result
    // again.
    const auto rowsOf = [&](const QString& list, const Entry& e) {
        const QList<Row> rows = catalogue.find(renamed(e));
        if (rows.isEmpty())
            m_unmatched.append({list, e});
        return rows;
    };

    // Each failed write returns false at once, which skips the remaining steps and ends in the one
    // error text below.
    const bool ok = fresh.RunInTransaction([&] {
        // Holds the rowids ticked so far, across all entries, since two old origins can lead to
        // the same new row.
        QSet<qlonglong> ticked;
        for (const Entry& e : std::as_const(m_ticks)) {
            const QList<Row> rows = rowsOf(QStringLiteral("tick"), e);
            // An entry counts as carried when it ticks at least one new row. Say Anna was ticked
            // under Greek and Hebrew and the new catalogue has one row, Hebrew: Greek comes first
            // and takes that row through the fallback, so carried is 1; Hebrew then finds it
            // ticked, so merged is 1.
            bool added = false;
            for (const Row& r : rows) {
                if (ticked.contains(r.rowid))
                    continue;
                ticked.insert(r.rowid);
                added = true;
                if (!fresh.ExecuteSQL(Sql("update tblmaster set name_select = 'Y' where rowid = ") +
                                      Sql::value(QString::number(r.rowid))))
                    return false;
            }
            // An entry without rows falls through both branches, as rowsOf has listed it already.
            // Carried, merged and unmatched ticks therefore add up to the ticks read.
            if (added)
                ++m_ticksCarried;
            else if (!rows.isEmpty())
                ++m_merged;
        }

        QSet<qlonglong> listed;
        for (const Entry& e : std::as_const(m_shortlist)) {
            const QList<Row> rows = rowsOf(QStringLiteral("shortlist"), e);
            if (rows.isEmpty())
                continue;
            // A shortlist entry stands for one meaning, so it takes a single row, where a tick
            // takes all siblings.
            const Row r = NewCatalogue::pick(rows, e);
            // Reading the old list in rowid order means that the earlier of two entries on one row
            // is kept.
            if (listed.contains(r.rowid)) {
                ++m_merged;
                continue;
            }
            listed.insert(r.rowid);
            // The texts come from the new row and not from the old entry, so the shortlist agrees
            // with the new catalogue's spelling, origin and meaning.
            if (!fresh.ExecuteSQL(Sql("insert into tblresult (name_desc, name_orgid, name_sex, name_meaning, "
                                      "name_first, name_select) values (") +
                                  Sql::value(r.entry.name) + ", " + Sql::value(r.entry.origin) + ", " +
                                  Sql::value(r.entry.sex) + ", " + Sql::value(r.entry.meaning) + ", " +
                                  Sql::value(r.first) + ", 'Y')"))
                return false;
            ++m_shortlistCarried;
        }

        QSet<qlonglong> ranked;
        for (const Rank& k : std::as_const(m_ranking)) {
            const QList<Row> rows = rowsOf(QStringLiteral("ranking"), k.entry);
            if (rows.isEmpty())
                continue;
            // The old meaning decides between siblings; if its wording has changed in the new
            // catalogue, the first sibling is taken.
            const Row r = NewCatalogue::pick(rows, k.entry);
            // Two ranked siblings that became one row keep the first rank given.
            if (ranked.contains(r.rowid)) {
                ++m_merged;
                continue;
            }
            ranked.insert(r.rowid);
            // The id is the old one and is not renumbered: if 1, 2 and 3 were given and the second
            // finds no row, 1 and 3 remain.
            if (!fresh.ExecuteSQL(Sql("insert into tbltopn (t10_id, t10_name, t10_orgid, t10_sex, t10_mid) values (") +
                                  Sql::value(k.id) + ", " + Sql::value(r.entry.name) + ", " +
                                  Sql::value(r.entry.origin) + ", " + Sql::value(r.entry.sex) + ", " +
                                  Sql::value(r.entry.meaning) + ")"))
                return false;
            ++m_ranksCarried;
        }

        // Full names are the user's own texts: they are carried as written.
        for (const QStringList& f : std::as_const(m_fullNames)) {
            // Neither renames nor the catalogue are consulted here, so a full name can never end
            // up in the unmatched list.
            if (!fresh.ExecuteSQL(Sql("insert into tblinitial (init_first, init_second, init_third, init_other, "
                                      "init_desc) values (") +
                                  Sql::value(f.at(0)) + ", " + Sql::value(f.at(1)) + ", " + Sql::value(f.at(2)) + ", " +
                                  Sql::value(f.at(3)) + ", " + Sql::value(f.at(4)) + ")"))
                return false;
            ++m_fullNamesCarried;
        }

        // An empty m_topn leaves both values of the new store as they are. The update has no
        // condition and so sets every row of tblsetup.
        if (!m_topn.isEmpty() && !fresh.ExecuteSQL(Sql("update tblsetup set topn = ") + Sql::value(m_topn) +
                                                   ", maxselect = " + Sql::value(m_maxselect)))
            return false;

        // Prepared once and run for each setting, with key and value bound and not pasted into the
        // text.
        Statement setting(fresh, "INSERT OR REPLACE INTO tblsettings (setting_key, setting_value) VALUES (?, ?)");
        for (const auto& [key, value] : std::as_const(m_settings))
            if (!setting.exec({key, value}))
                return false;
        // Set only after the loop, because any failure inside it has already left the function.
        m_settingsCarried = int(m_settings.size());
        return true;
    });
    if (!ok) {
        *error = QStringLiteral("cannot write the choices into the new store");
        return false;
    }
    // The comparison goes across as it was stored; a name of it that this catalogue held and the new one does
    // not is listed, as the other choices are.
    if (m_comparison) {
        const Comparison& c = m_comparison->comparison;
        for (const QList<ComparedName>* part : {&c.both, &c.onlyMine, &c.onlyTheirs})
            for (const ComparedName& n : *part) {
                // A name can have several origins. It counts as held when at least one was in the
                // catalogue, so a name that was never there is not reported as lost.
                const QList<NameOrigin> origins = OriginsOf(n);
                const bool held =
                    std::any_of(origins.begin(), origins.end(), [](const NameOrigin& o) { return o.inCatalogue; });
                // value(0) answers a default entry when the list is empty, so a name without
                // origins is handled without a test of its own.
                const Entry e = renamed({n.name, n.sex, origins.value(0).origin, origins.value(0).meaning});
                if (held && !catalogue.has(e.name, e.sex))
                    m_unmatched.append({QStringLiteral("comparison"), {n.name, n.sex, e.origin, e.meaning}});
            }
    }
    // The renames above served only the check; the comparison itself is written with the names it
    // was stored with.
    if (m_comparison && !PartnerStore::SaveComparison(fresh, m_comparison->file, m_comparison->comparison)) {
        *error = QStringLiteral("cannot write the last comparison into the new store");
        return false;
    }
    return true;
}

// Reads the totals of readChoices and the counts of carryInto, so it makes sense only after both
// have succeeded.
QStringList CatalogUpgrade::summary() const {
    QStringList out;
    // Full names show no total because each is written without matching, so none can be left out.
    out << QStringLiteral("Carried over: %1 of %2 ticked names, %3 of %4 shortlisted, %5 of %6 ranked, %7 full names.")
               .arg(m_ticksCarried)
               .arg(m_ticks.size())
               .arg(m_shortlistCarried)
               .arg(m_shortlist.size())
               .arg(m_ranksCarried)
               .arg(m_ranking.size())
               .arg(m_fullNamesCarried);
    if (m_settingsCarried > 0)
        out << QStringLiteral("%1 settings kept.").arg(m_settingsCarried);
    if (m_merged > 0)
        out << QStringLiteral("%1 of them met another on one row of the new catalogue.").arg(m_merged);
    if (m_comparison)
        out << QStringLiteral("The last comparison, with %1's choices, is kept.").arg(m_comparison->file.label);
    if (m_unmatched.isEmpty())
        out << QStringLiteral("Every choice found its name in the new catalogue.");
    else
        out << QStringLiteral("Not in the new catalogue (name, sex, origin), left out:");
    // Adds nothing when the list is empty, so the line above it then closes the summary.
    for (const Unmatched& u : m_unmatched)
        out << QStringLiteral("  %1: %2").arg(u.list, describe(u.entry));
    return out;
}
