// SPDX-License-Identifier: MIT
#include "together/ChoicesStore.h"

#include "data/Database.h"
#include "worksheets/TopNStore.h"

#include <QSet>

namespace ChoicesStore {
Sql CatalogueVersionQuery() {
    return "PRAGMA user_version";
}

Sql SelectionLimitQuery() {
    return "select maxselect from tblsetup ";
}

// A plain inner join over the three tables, so a name row whose meaning or origin id matches no
// row counts as nothing, and the answer is 0 even though tblmaster has the name.
Sql InCatalogueQuery(const QString& name, const QString& sex, const QString& origin) {
    return Sql("select count(*) from tblmaster, tblmeaning, tblorg ") + "where name_mid = meaning_id " +
           "and name_orgid = org_id " + "and name_desc = " + Sql::value(name) + " " +
           "and org_desc = " + Sql::value(origin) + " " + "and name_sex = " + Sql::value(sex) + " ";
}

qlonglong CatalogueVersion(Database& db) {
    // A value below zero is raised to 0, the same answer as for a store without a version.
    return qMax(0LL, LeadingNumber(db.GetFieldValue(CatalogueVersionQuery())));
}

int SelectionLimit(Database& db) {
    // Bounded while still a qlonglong, so that the cast to int can't overflow: 5,000,000 becomes
    // 1,000,000 and -3 becomes 0.
    return int(qBound(0LL, LeadingNumber(db.GetFieldValue(SelectionLimitQuery())), 1'000'000LL));
}

bool InCatalogue(Database& db, const QString& name, const QString& sex, const QString& origin) {
    return LeadingNumber(db.GetFieldValue(InCatalogueQuery(name, sex, origin))) > 0;
}

std::optional<QList<ChosenName>> MyChoices(Database& db, int limit) {
    std::optional<Rowset> ranking = db.OpenRecordset(TopNStore::SelectRanking());
    if (!ranking)
        return std::nullopt;
    QList<ChosenName> ranked;
    for (; !ranking->isEOF(); ranking->moveNext()) {
        const int rank = int(qBound(0LL, LeadingNumber(ranking->text(QStringLiteral("t10_id"))), 1'000'000LL));
        ranked.append({ranking->text(QStringLiteral("t10_name")), ranking->text(QStringLiteral("t10_sex")),
                       ranking->text(QStringLiteral("t10_orgid")), ranking->text(QStringLiteral("t10_mid")), rank});
    }
    ranking->close();
    std::optional<Rowset> shortlist = db.OpenRecordset(TopNStore::SelectShortlist());
    if (!shortlist)
        return std::nullopt;
    QList<ChosenName> out;
    QSet<QString> seen;
    // The first name with a given key wins and later ones are dropped. Once limit names are in,
    // nothing more is added, so a limit of 0 gives an empty list.
    auto add = [&](const ChosenName& n) {
        if (out.size() >= limit || seen.contains(ChoiceKey(n)))
            return;
        seen.insert(ChoiceKey(n));
        out.append(n);
    };
    // The ranked names go in before the shortlist: one that stands in both keeps its rank, and its
    // shortlist row, which would carry rank 0, is dropped as already seen.
    for (const ChosenName& n : ranked)
        add(n);
    for (; !shortlist->isEOF(); shortlist->moveNext())
        add({shortlist->text(QStringLiteral("name_desc")), shortlist->text(QStringLiteral("name_sex")),
             shortlist->text(QStringLiteral("name_orgid")), shortlist->text(QStringLiteral("name_meaning")), 0});
    return out;
}

bool ExportChoices(Database& db, const QString& path, const QString& label, QString* error) {
    QString ignored;
    if (!error)
        error = &ignored;
    // Cleared at the start because callers read an empty error after a false return as a store
    // failure that was already reported.
    error->clear();
    Choices choices;
    choices.label = ChoicesFile::checkLabel(label, error);
    if (choices.label.isEmpty())
        return false;
    std::optional<QList<ChosenName>> names = MyChoices(db);
    if (!names)
        return false;
    if (names->isEmpty()) {
        *error = kEmptyShortlist;
        return false;
    }
    choices.names = *names;
    choices.catalogue = CatalogueVersion(db);
    // A file that this program would refuse to read is not written: the other parent could not open it.
    QString why;
    // The JSON is parsed back with the same kMaxNames limit that ImportChoices uses, and why then
    // holds the reason the reader would give.
    if (!ChoicesFile::parse(ChoicesFile::toJson(choices), ChoicesFile::kMaxNames, &why)) {
        *error = QStringLiteral("Your choices can't be exported: %1").arg(why);
        return false;
    }
    return ChoicesFile::write(path, choices, error);
}
} // namespace ChoicesStore
