// SPDX-License-Identifier: MIT
#include "together/PartnerStore.h"

#include "data/Database.h"
#include "search/NameSelection.h"
#include "together/ChoicesStore.h"

#include <QDateTime>

namespace {
Sql deleteNames() {
    return "delete from tblpartner";
}
Sql deleteFile() {
    return "delete from tblpartnerfile";
}

Sql insertFile(const PartnerFile& f) {
    return Sql("insert into tblpartnerfile(pfile_label, pfile_catalogue, pfile_opened) values(") + Sql::value(f.label) +
           ", " + Sql::value(QString::number(f.catalogue)) + ", " + Sql::value(f.opened) + ") ";
}

Sql insertName(const QString& part, int position, const ComparedName& n) {
    return Sql("insert into tblpartner(partner_part, partner_pos, partner_name, partner_sex, partner_origin, "
               "partner_meaning, partner_myrank, partner_theirrank, partner_points, partner_incat) values(") +
           Sql::value(part) + ", " + Sql::value(QString::number(position)) + ", " + Sql::value(n.name) + ", " +
           Sql::value(n.sex) + ", " + Sql::value(n.origin) + ", " + Sql::value(n.meaning) + ", " +
           Sql::value(QString::number(n.myRank)) + ", " + Sql::value(QString::number(n.theirRank)) + ", " +
           Sql::value(QString::number(n.points)) + ", " +
           Sql::value(n.inCatalogue ? QStringLiteral("Y") : QStringLiteral("N")) + ") ";
}

Sql selectFile() {
    return "select pfile_label, pfile_catalogue, pfile_opened from tblpartnerfile ";
}

Sql selectNames() {
    return "select partner_part, partner_name, partner_sex, partner_origin, partner_meaning, partner_myrank, "
           "partner_theirrank, partner_points, partner_incat from tblpartner order by partner_part, partner_pos ";
}

Sql deleteShortlistName(const ComparedName& n) {
    return Sql("delete from tblresult ") + "where name_desc = " + Sql::value(n.name) + " " +
           "and name_orgid = " + Sql::value(n.origin) + " " + "and name_sex = " + Sql::value(n.sex) + " ";
}

// The Save's insert-select, narrowed to one name.
Sql insertShortlistName(const ComparedName& n) {
    return NameSelection::InsertShortlist() + "and name_desc = " + Sql::value(n.name) + " " +
           "and org_desc = " + Sql::value(n.origin) + " " + "and name_sex = " + Sql::value(n.sex) + " ";
}

int number(const QString& text) {
    return int(qBound(0LL, LeadingNumber(text), 1'000'000LL));
}

bool writeComparison(Database& db, const Comparison& c) {
    if (!db.ExecuteSQL(deleteNames()))
        return false;
    const std::pair<const QString*, const QList<ComparedName>*> parts[] = {
        {&PartnerStore::kBoth, &c.both}, {&PartnerStore::kMine, &c.onlyMine}, {&PartnerStore::kTheirs, &c.onlyTheirs}};
    for (const auto& [part, names] : parts)
        for (int i = 0; i < names->size(); ++i)
            if (!db.ExecuteSQL(insertName(*part, i + 1, names->at(i))))
                return false;
    return true;
}

void markCatalogue(Database& db, Comparison& c) {
    for (QList<ComparedName>* list : {&c.both, &c.onlyMine, &c.onlyTheirs})
        for (ComparedName& n : *list)
            n.inCatalogue = ChoicesStore::InCatalogue(db, n.name, n.sex, n.origin);
}

// The comparison of the user's choices now with the other parent's names.
std::optional<Comparison> compare(Database& db, const QList<ChosenName>& theirs) {
    const std::optional<QList<ChosenName>> mine = ChoicesStore::MyChoices(db, ChoicesStore::SelectionLimit(db));
    if (!mine)
        return std::nullopt;
    Comparison c = MergeChoices(*mine, theirs);
    markCatalogue(db, c);
    return c;
}

// The other parent's names as the stored comparison holds them, in their order.
QList<ChosenName> theirNames(const Comparison& c) {
    QList<ChosenName> out;
    for (const QList<ComparedName>* list : {&c.both, &c.onlyTheirs})
        for (const ComparedName& n : *list)
            out.append({n.name, n.sex, n.origin, n.meaning, n.theirRank});
    return out;
}
} // namespace

namespace PartnerStore {
QStringList CreateStatements() {
    return {
        // One row per name of the comparison: its part, its place there, each parent's rank (0: none),
        // its doubled Borda points (names both chose) and whether this catalogue has it ("Y"/"N").
        QStringLiteral("CREATE TABLE IF NOT EXISTS tblpartner (partner_part TEXT COLLATE NOCASE, "
                       "partner_pos INTEGER, partner_name TEXT COLLATE NOCASE, partner_sex TEXT COLLATE NOCASE, "
                       "partner_origin TEXT COLLATE NOCASE, partner_meaning TEXT COLLATE NOCASE, "
                       "partner_myrank INTEGER, partner_theirrank INTEGER, partner_points INTEGER, "
                       "partner_incat TEXT COLLATE NOCASE)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS tblpartnerfile (pfile_label TEXT COLLATE NOCASE, "
                       "pfile_catalogue INTEGER, pfile_opened TEXT COLLATE NOCASE)"),
    };
}

Sql HasTablesQuery() {
    return Sql("select count(*) from sqlite_master where type = ") + Sql::value(QStringLiteral("table")) + " " +
           "and name in (" + Sql::value(QStringLiteral("tblpartner")) + ", " +
           Sql::value(QStringLiteral("tblpartnerfile")) + ") ";
}

bool EnsureTables(Database& db) {
    for (const QString& statement : CreateStatements())
        if (!db.ExecuteSQL(Sql(statement)))
            return false;
    return true;
}

bool SaveComparison(Database& db, const PartnerFile& file, const Comparison& comparison) {
    return db.RunInTransaction([&] {
        return EnsureTables(db) && db.ExecuteSQL(deleteFile()) && db.ExecuteSQL(insertFile(file)) &&
               writeComparison(db, comparison);
    });
}

std::optional<StoredComparison> LoadComparison(Database& db) {
    // A store from before comparisons is read without an error: it simply holds none.
    if (LeadingNumber(db.GetFieldValue(HasTablesQuery())) != 2)
        return std::nullopt;
    std::optional<Rowset> file = db.OpenRecordset(selectFile());
    if (!file || file->isEOF())
        return std::nullopt;
    StoredComparison out;
    out.file = {file->text(0), LeadingNumber(file->text(1)), file->text(2)};
    std::optional<Rowset> rows = db.OpenRecordset(selectNames());
    if (!rows)
        return std::nullopt;
    for (; !rows->isEOF(); rows->moveNext()) {
        ComparedName n{
            rows->text(1),         rows->text(2),         rows->text(3),         rows->text(4),
            number(rows->text(5)), number(rows->text(6)), number(rows->text(7)), rows->text(8) == QLatin1String("Y")};
        const QString part = rows->text(0);
        if (part == kBoth)
            out.comparison.both.append(n);
        else if (part == kMine)
            out.comparison.onlyMine.append(n);
        else if (part == kTheirs)
            out.comparison.onlyTheirs.append(n);
    }
    return out;
}

bool ImportChoices(Database& db, const QString& path, QString* error) {
    QString ignored;
    if (!error)
        error = &ignored;
    error->clear();
    const int limit = ChoicesStore::SelectionLimit(db);
    const std::optional<Choices> theirs = ChoicesFile::read(path, limit, error);
    if (!theirs)
        return false;
    const std::optional<Comparison> c = compare(db, theirs->names);
    if (!c)
        return false;
    const PartnerFile file{theirs->label, theirs->catalogue, QDateTime::currentDateTimeUtc().toString(Qt::ISODate)};
    return SaveComparison(db, file, *c);
}

bool AddToShortlist(Database& db, const ComparedName& name, QString* error) {
    QString ignored;
    if (!error)
        error = &ignored;
    error->clear();
    const std::optional<StoredComparison> stored = LoadComparison(db);
    const ChosenName chosen{name.name, name.sex, name.origin, name.meaning, 0};
    const bool theirsOnly =
        stored && std::any_of(stored->comparison.onlyTheirs.begin(), stored->comparison.onlyTheirs.end(),
                              [&](const ComparedName& n) {
                                  return ChoiceKey({n.name, n.sex, n.origin, {}, 0}) == ChoiceKey(chosen);
                              });
    if (!theirsOnly) {
        *error = QStringLiteral("%1 is not a name that only the other parent chose.").arg(name.name);
        return false;
    }
    if (!ChoicesStore::InCatalogue(db, name.name, name.sex, name.origin)) {
        *error = QStringLiteral("%1 (%2, %3) is %4, so it can't be added to your shortlist.")
                     .arg(name.name, name.sex, name.origin, kNotInCatalogue);
        return false;
    }
    const QList<ChosenName> theirs = theirNames(stored->comparison);
    return db.RunInTransaction([&] {
        const QString originId = db.GetFieldValue(NameSelection::OriginIdQuery(name.origin));
        if (!db.ExecuteSQL(NameSelection::UpdateStatement(QStringLiteral("Y"), name.name, originId, name.sex)))
            return false;
        if (db.changes() == 0) {
            *error = QStringLiteral("%1 could not be ticked in the catalogue.").arg(name.name);
            return false;
        }
        if (!db.ExecuteSQL(deleteShortlistName(name)) || !db.ExecuteSQL(insertShortlistName(name)))
            return false;
        const std::optional<Comparison> c = compare(db, theirs);
        return c && writeComparison(db, *c);
    });
}
} // namespace PartnerStore
