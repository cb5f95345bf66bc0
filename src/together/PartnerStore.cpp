// SPDX-License-Identifier: MIT
#include "together/PartnerStore.h"

#include "data/Database.h"
#include "names/ReviewedEtymology.h"
#include "search/NameSelection.h"
#include "together/ChoicesStore.h"

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>

namespace {
// The values of partner_chosenby. They are spelled like the part names kMine, kTheirs and kBoth,
// and must stay so: chosenBy and LoadComparison use the part itself where nothing more exact is
// known.
const QString kChosenMine = QStringLiteral("mine");
const QString kChosenTheirs = QStringLiteral("theirs");
const QString kChosenBoth = QStringLiteral("both");

// No where clause: the store keeps one comparison at a time, so replacing it empties the table.
Sql deleteNames() {
    return "delete from tblpartner";
}
Sql deleteFile() {
    return "delete from tblpartnerfile";
}

Sql insertFile(const PartnerFile& f) {
    return Sql("insert into tblpartnerfile(pfile_label, pfile_catalogue, pfile_opened, pfile_path, pfile_digest) "
               "values(") +
           Sql::value(f.label) + ", " + Sql::value(QString::number(f.catalogue)) + ", " + Sql::value(f.opened) + ", " +
           Sql::value(f.path) + ", " + Sql::value(f.digest) + ") ";
}

QString chosenBy(const NameOrigin& o, const QString& part) {
    if (o.mine && o.theirs)
        return kChosenBoth;
    if (o.mine)
        return kChosenMine;
    if (o.theirs)
        return kChosenTheirs;
    return part;
}

// Makes the row for one origin of a name. The ranks, points and position belong to the name and
// are repeated in each of its rows; origin, meaning, catalogue mark and chooser come from o.
Sql insertName(const QString& part, int position, const ComparedName& n, const NameOrigin& o) {
    return Sql("insert into tblpartner(partner_part, partner_pos, partner_name, partner_sex, partner_origin, "
               "partner_meaning, partner_myrank, partner_theirrank, partner_points, partner_incat, "
               "partner_chosenby) values(") +
           Sql::value(part) + ", " + Sql::value(QString::number(position)) + ", " + Sql::value(n.name) + ", " +
           Sql::value(n.sex) + ", " + Sql::value(o.origin) + ", " + Sql::value(o.meaning) + ", " +
           Sql::value(QString::number(n.myRank)) + ", " + Sql::value(QString::number(n.theirRank)) + ", " +
           Sql::value(QString::number(n.points)) + ", " +
           Sql::value(o.inCatalogue ? QStringLiteral("Y") : QStringLiteral("N")) + ", " +
           Sql::value(chosenBy(o, part)) + ") ";
}

// The table name goes into the statement as it stands, without Sql::value, so pass only fixed
// names from this code.
Sql tableInfo(const char* table) {
    return Sql("PRAGMA table_info(") + table + ")";
}

// True when the table has the column; a store from before lacks the newer ones.
bool hasColumn(Database& db, const char* table, const QString& column) {
    // Column 1 of each table_info row is the column's name. A table that doesn't exist gives no
    // rows, and a failed query also answers false, so false doesn't prove that the column is
    // missing.
    std::optional<Rowset> rs = db.OpenRecordset(tableInfo(table));
    if (!rs)
        return false;
    for (; !rs->isEOF(); rs->moveNext())
        if (rs->text(1).compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The columns added after the first stores were made: a missing one is added, empty.
struct AddedColumn {
    const char* table;
    const char* column;
};
// The order matters: pfile_path is added before pfile_digest, so a table extended here that has
// the digest has the path as well. LoadComparison relies on this and asks for the digest alone.
constexpr AddedColumn kAddedColumns[] = {
    {"tblpartnerfile", "pfile_path"}, {"tblpartnerfile", "pfile_digest"}, {"tblpartner", "partner_chosenby"}};

// Both forms begin with the same three columns, so LoadComparison can read those by the same index
// and needs withPath only for columns 3 and 4.
Sql selectFile(bool withPath) {
    return withPath ? "select pfile_label, pfile_catalogue, pfile_opened, pfile_path, pfile_digest from tblpartnerfile "
                    : "select pfile_label, pfile_catalogue, pfile_opened from tblpartnerfile ";
}

// LoadComparison needs this order: part and position bring the rows of one name together, and
// rowid keeps its origins as they were written, the leading one first. The optional
// partner_chosenby comes last, at index 10, so the other indexes are the same in both forms.
Sql selectNames(bool withChosenBy) {
    return withChosenBy
               ? "select partner_part, partner_pos, partner_name, partner_sex, partner_origin, partner_meaning, "
                 "partner_myrank, partner_theirrank, partner_points, partner_incat, partner_chosenby from tblpartner "
                 "order by partner_part, partner_pos, rowid "
               : "select partner_part, partner_pos, partner_name, partner_sex, partner_origin, partner_meaning, "
                 "partner_myrank, partner_theirrank, partner_points, partner_incat from tblpartner "
                 "order by partner_part, partner_pos, rowid ";
}

// Here name_orgid is compared with the origin's text, not with an id as in tblmaster. All rows of
// the name under that origin go, whatever their meaning.
Sql deleteShortlistName(const QString& name, const QString& sex, const QString& origin) {
    return Sql("delete from tblresult ") + "where name_desc = " + Sql::value(name) + " " +
           "and name_orgid = " + Sql::value(origin) + " " + "and name_sex = " + Sql::value(sex) + " ";
}

// The Save's insert-select, narrowed to one name.
Sql insertShortlistName(const QString& name, const QString& sex, const QString& origin) {
    // The added text starts with "and", so the statement from InsertShortlist must end inside its
    // where clause.
    return NameSelection::InsertShortlist() + "and name_desc = " + Sql::value(name) + " " +
           "and org_desc = " + Sql::value(origin) + " " + "and name_sex = " + Sql::value(sex) + " ";
}

// Bounded before the cast so that a damaged value can't overflow an int; anything below zero reads
// as 0.
int number(const QString& text) {
    return int(qBound(0LL, LeadingNumber(text), 1'000'000LL));
}

// Pairs each list with its part name, for i from 0 to 2; there is no check on other values. The
// pointers lead into c, which must outlive them. Both writeComparison and rowsOf go through here,
// so they walk the parts in the same order.
std::pair<const QString*, const QList<ComparedName>*> partsOf(const Comparison& c, int i) {
    const std::pair<const QString*, const QList<ComparedName>*> parts[] = {
        {&PartnerStore::kBoth, &c.both}, {&PartnerStore::kMine, &c.onlyMine}, {&PartnerStore::kTheirs, &c.onlyTheirs}};
    return parts[i];
}

// Deletes the old rows before writing the new ones, so call it inside a transaction: after a
// failure halfway, only a rollback brings the old rows back.
bool writeComparison(Database& db, const Comparison& c) {
    if (!db.ExecuteSQL(deleteNames()))
        return false;
    for (int p = 0; p < 3; ++p) {
        const auto [part, names] = partsOf(c, p);
        // Positions start at 1 in each part and count names, not rows: a second name with two
        // origins gives two rows at position 2, which LoadComparison joins into one name again.
        for (int i = 0; i < names->size(); ++i)
            for (const NameOrigin& o : OriginsOf(names->at(i)))
                if (!db.ExecuteSQL(insertName(*part, i + 1, names->at(i), o)))
                    return false;
    }
    return true;
}

// The comparison as the rows it is stored as, to tell whether comparing again changed anything.
QStringList rowsOf(const Comparison& c) {
    // The position isn't written into the rows, because their order in the list already shows it:
    // two names that change places give a different list. The separator 0x1F keeps neighbouring
    // fields apart, so that "ab" and "c" don't read the same as "a" and "bc".
    QStringList out;
    for (int p = 0; p < 3; ++p) {
        const auto [part, names] = partsOf(c, p);
        for (const ComparedName& n : *names)
            for (const NameOrigin& o : OriginsOf(n))
                out << QStringList{*part,
                                   n.name,
                                   n.sex,
                                   o.origin,
                                   o.meaning,
                                   QString::number(n.myRank),
                                   QString::number(n.theirRank),
                                   QString::number(n.points),
                                   o.inCatalogue ? QStringLiteral("Y") : QStringLiteral("N"),
                                   chosenBy(o, *part)}
                           .join(QChar(0x1F));
    }
    return out;
}

// A hand-checked etymology leads a name's origins, as on the name card.
void reviewedFirst(Database& db, ComparedName& n) {
    // With fewer than two origins there is nothing to reorder, which also saves the lookup in the
    // store.
    if (n.origins.size() < 2)
        return;
    const std::optional<ReviewedEtymology> r = ReviewedEtymologies::Load(db, n.name, n.sex);
    if (!r)
        return;
    const auto it = std::find_if(n.origins.begin(), n.origins.end(), [&](const NameOrigin& o) {
        return o.origin.compare(r->origin, Qt::CaseInsensitive) == 0;
    });
    // Moves the found origin to the front and keeps the others in their order: A, B, C with C
    // reviewed becomes C, A, B.
    if (it != n.origins.end())
        std::rotate(n.origins.begin(), it, it + 1);
}

// Fills in what MergeChoices can't know without the store: whether this catalogue has each origin,
// and which origin leads. JoinOrigins comes last because it builds the name's joined texts and its
// inCatalogue from the finished list.
void markCatalogue(Database& db, Comparison& c) {
    for (QList<ComparedName>* list : {&c.both, &c.onlyMine, &c.onlyTheirs})
        for (ComparedName& n : *list) {
            // A name without a list gets one from its single origin and meaning, so that the loop
            // below has an entry to mark.
            if (n.origins.isEmpty())
                n.origins = OriginsOf(n);
            for (NameOrigin& o : n.origins)
                o.inCatalogue = ChoicesStore::InCatalogue(db, n.name, n.sex, o.origin);
            reviewedFirst(db, n);
            JoinOrigins(n);
        }
}

// The comparison of the user's choices now, every saved name of them, with the other parent's names.
std::optional<Comparison> compare(Database& db, const QList<ChosenName>& theirs) {
    const std::optional<QList<ChosenName>> mine = ChoicesStore::MyChoices(db);
    if (!mine)
        return std::nullopt;
    Comparison c = MergeChoices(*mine, theirs);
    markCatalogue(db, c);
    return c;
}

// The other parent's names as the stored comparison holds them, one an origin they chose it under.
QList<ChosenName> theirNames(const Comparison& c) {
    QList<ChosenName> out;
    for (const QList<ComparedName>* list : {&c.both, &c.onlyTheirs})
        for (const ComparedName& n : *list)
            for (const NameOrigin& o : OriginsOf(n))
                if (o.theirs)
                    out.append({n.name, n.sex, o.origin, o.meaning, n.theirRank});
    return out;
}

QString now() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}
} // namespace

namespace PartnerStore {
QStringList CreateStatements() {
    return {
        // One row per origin of a name of the comparison: its part, its place there (shared by the
        // rows of one name), each parent's rank (0: none), its doubled Borda points (names both
        // chose), whether this catalogue has it ("Y"/"N") and who chose it under that origin.
        QStringLiteral("CREATE TABLE IF NOT EXISTS tblpartner (partner_part TEXT COLLATE NOCASE, "
                       "partner_pos INTEGER, partner_name TEXT COLLATE NOCASE, partner_sex TEXT COLLATE NOCASE, "
                       "partner_origin TEXT COLLATE NOCASE, partner_meaning TEXT COLLATE NOCASE, "
                       "partner_myrank INTEGER, partner_theirrank INTEGER, partner_points INTEGER, "
                       "partner_incat TEXT COLLATE NOCASE, partner_chosenby TEXT COLLATE NOCASE)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS tblpartnerfile (pfile_label TEXT COLLATE NOCASE, "
                       "pfile_catalogue INTEGER, pfile_opened TEXT COLLATE NOCASE, pfile_path TEXT, "
                       "pfile_digest TEXT COLLATE NOCASE)"),
    };
}

// Counts how many of the two tables exist, so 2 means that both are there.
Sql HasTablesQuery() {
    return Sql("select count(*) from sqlite_master where type = ") + Sql::value(QStringLiteral("table")) + " " +
           "and name in (" + Sql::value(QStringLiteral("tblpartner")) + ", " +
           Sql::value(QStringLiteral("tblpartnerfile")) + ") ";
}

// The tables come first, since a column can only be added to a table that exists. Tables made just
// now already have every column, so the second loop changes only older ones. Running it again on a
// complete store does nothing, which is why SaveComparison can call it each time.
bool EnsureTables(Database& db) {
    for (const QString& statement : CreateStatements())
        if (!db.ExecuteSQL(Sql(statement)))
            return false;
    for (const AddedColumn& a : kAddedColumns)
        if (!hasColumn(db, a.table, QString::fromLatin1(a.column)) &&
            !db.ExecuteSQL(Sql("ALTER TABLE ") + a.table + " ADD COLUMN " + a.column + " TEXT"))
            return false;
    return true;
}

// The steps run from left to right and the first failure ends the chain with false. EnsureTables
// must lead, because the deletes and inserts need the tables and the newer columns.
bool SaveComparison(Database& db, const PartnerFile& file, const Comparison& comparison) {
    return db.RunInTransaction([&] {
        return EnsureTables(db) && db.ExecuteSQL(deleteFile()) && db.ExecuteSQL(insertFile(file)) &&
               writeComparison(db, comparison);
    });
}

std::optional<StoredComparison> LoadComparison(Database& db) {
    // A store from before comparisons is read without an error: it simply holds none; one from
    // before paths and origins per row is read with what it has.
    if (LeadingNumber(db.GetFieldValue(HasTablesQuery())) != 2)
        return std::nullopt;
    const bool withPath = hasColumn(db, "tblpartnerfile", QStringLiteral("pfile_digest"));
    std::optional<Rowset> file = db.OpenRecordset(selectFile(withPath));
    if (!file || file->isEOF())
        return std::nullopt;
    StoredComparison out;
    out.file = {file->text(0), LeadingNumber(file->text(1)), file->text(2), withPath ? file->text(3) : QString(),
                withPath ? file->text(4) : QString()};
    const bool withChosenBy = hasColumn(db, "tblpartner", QStringLiteral("partner_chosenby"));
    std::optional<Rowset> rows = db.OpenRecordset(selectNames(withChosenBy));
    if (!rows)
        return std::nullopt;
    // These three remember the name the previous row belonged to. number() never gives less than
    // 0, so the position -1 matches no row and the first one starts a new name.
    QString lastPart;
    int lastPosition = -1;
    QList<ComparedName>* lastList = nullptr;
    for (; !rows->isEOF(); rows->moveNext()) {
        const QString part = rows->text(0);
        QList<ComparedName>* list = part == kBoth     ? &out.comparison.both
                                    : part == kMine   ? &out.comparison.onlyMine
                                    : part == kTheirs ? &out.comparison.onlyTheirs
                                                      : nullptr;
        // A row with an unknown part is passed over, and the remembered name stays as it was.
        if (!list)
            continue;
        const int position = number(rows->text(1));
        // Rows from before partner_chosenby have no value there, so the part decides: a row in
        // "both" then counts as chosen by both parents under its origin.
        QString chosen = withChosenBy ? rows->text(10) : QString();
        if (chosen.isEmpty())
            chosen = part;
        const NameOrigin origin{rows->text(4), rows->text(5), rows->text(9) == QLatin1String("Y"),
                                chosen == kChosenMine || chosen == kChosenBoth,
                                chosen == kChosenTheirs || chosen == kChosenBoth};
        // The rows of one name share their part and place.
        if (list != lastList || part != lastPart || position != lastPosition || list->isEmpty()) {
            // The name's own fields are taken from its first row; the later rows of the same name
            // add only their origins.
            ComparedName n;
            n.name = rows->text(2);
            n.sex = rows->text(3);
            n.myRank = number(rows->text(6));
            n.theirRank = number(rows->text(7));
            n.points = number(rows->text(8));
            list->append(n);
        }
        list->last().origins.append(origin);
        // Done after each row, since no row marks the end of a name. With Greek and then Latin,
        // the origin text is first "Greek" and then "Greek, Latin".
        JoinOrigins(list->last());
        lastList = list;
        lastPart = part;
        lastPosition = position;
    }
    return out;
}

RefreshedComparison RefreshComparison(Database& db) {
    RefreshedComparison out;
    const std::optional<StoredComparison> stored = LoadComparison(db);
    if (!stored)
        return out;
    out.before = stored->file;
    // Kept is the answer from here on unless a later step sets another. The returns for an empty
    // path, a failed compare and a failed save rely on it.
    out.result = RefreshedComparison::Kept;
    const QString path = stored->file.path;
    if (path.isEmpty())
        return out;
    if (!QFileInfo::exists(path)) {
        out.result = RefreshedComparison::Gone;
        return out;
    }
    const std::optional<QByteArray> bytes = ChoicesFile::readBytes(path, &out.error);
    // The digest and the parse use the same bytes, so the digest stored later belongs to the
    // content that was compared, even if the file changes in between.
    const QString digest = bytes ? ChoicesFile::digest(*bytes) : QString();
    const std::optional<Choices> theirs =
        bytes ? ChoicesFile::parse(*bytes, ChoicesFile::kMaxNames, &out.error) : std::nullopt;
    if (!theirs) {
        out.result = RefreshedComparison::Refused;
        return out;
    }
    // Past this point only the store can fail, and it reports that itself, so Kept goes back with
    // an empty error.
    out.error.clear();
    const std::optional<Comparison> c = compare(db, theirs->names);
    if (!c)
        return out;
    const bool changed = digest != stored->file.digest;
    // An unchanged file isn't enough to stop here, because the user's own choices or the catalogue
    // may have changed since. Only when the new rows equal the stored ones too is the write left
    // out.
    if (!changed && rowsOf(*c) == rowsOf(stored->comparison)) {
        out.result = RefreshedComparison::Same;
        return out;
    }
    // The opening time moves on only when the file's content did. If the user has just ranked
    // another name, the digest is the same but the rows differ: the comparison is stored again
    // with its old time, and the result is Same.
    PartnerFile file{theirs->label, theirs->catalogue, changed ? now() : stored->file.opened, path, digest};
    if (!SaveComparison(db, file, *c))
        return out;
    out.result = changed ? RefreshedComparison::Changed : RefreshedComparison::Same;
    return out;
}

bool ImportChoices(Database& db, const QString& path, QString* error) {
    QString ignored;
    if (!error)
        error = &ignored;
    error->clear();
    // Read once for both the parse and the digest, so the stored digest describes exactly the
    // content that was compared.
    const std::optional<QByteArray> bytes = ChoicesFile::readBytes(path, error);
    if (!bytes)
        return false;
    const std::optional<Choices> theirs = ChoicesFile::parse(*bytes, ChoicesFile::kMaxNames, error);
    if (!theirs)
        return false;
    const std::optional<Comparison> c = compare(db, theirs->names);
    if (!c)
        return false;
    // The path is stored as an absolute one so that RefreshComparison finds the file again
    // whatever the working directory is then.
    const PartnerFile file{theirs->label, theirs->catalogue, now(), QFileInfo(path).absoluteFilePath(),
                           ChoicesFile::digest(*bytes)};
    return SaveComparison(db, file, *c);
}

bool AddToShortlist(Database& db, const ComparedName& name, QString* error) {
    QString ignored;
    if (!error)
        error = &ignored;
    error->clear();
    const std::optional<StoredComparison> stored = LoadComparison(db);
    // The caller's name serves only as a key. Its origins and ranks are taken from the stored
    // comparison, so an outdated copy in a window can't put anything else on the shortlist.
    const QString key = NameKey(name.name, name.sex);
    const ComparedName* theirsOnly = nullptr;
    if (stored)
        for (const ComparedName& n : stored->comparison.onlyTheirs)
            if (NameKey(n.name, n.sex) == key)
                theirsOnly = &n;
    if (!theirsOnly) {
        *error =
            QStringLiteral("%1 is not a name that only the other parent chose.").arg(ChoicesFile::shown(name.name));
        return false;
    }
    // Every origin of theirs that this catalogue holds goes onto the shortlist.
    QList<NameOrigin> origins;
    // The catalogue is asked again instead of using the stored inCatalogue mark, which tells only
    // how things stood when the comparison was written.
    for (const NameOrigin& o : OriginsOf(*theirsOnly))
        if (ChoicesStore::InCatalogue(db, theirsOnly->name, theirsOnly->sex, o.origin))
            origins << o;
    if (origins.isEmpty()) {
        *error = QStringLiteral("%1 (%2, %3) is %4, so it can't be added to your shortlist.")
                     .arg(ChoicesFile::shown(theirsOnly->name), theirsOnly->sex, ChoicesFile::shown(theirsOnly->origin),
                          kNotInCatalogue);
        return false;
    }
    const ComparedName n = *theirsOnly;
    // Their names come from the stored comparison, not from the file, so a name can still be added
    // after the file was moved or deleted.
    const QList<ChosenName> theirs = theirNames(stored->comparison);
    return db.RunInTransaction([&] {
        for (const NameOrigin& o : origins) {
            // The tick is set by origin id, while the shortlist statements below take the origin's
            // text.
            const QString originId = db.GetFieldValue(NameSelection::OriginIdQuery(o.origin));
            if (!db.ExecuteSQL(NameSelection::UpdateStatement(QStringLiteral("Y"), n.name, originId, n.sex)))
                return false;
            // Must follow the update directly, since changes() tells of the latest statement. No
            // row ticked counts as a failure, and returning false gives up the whole transaction,
            // including origins already handled.
            if (db.changes() == 0) {
                *error = QStringLiteral("%1 could not be ticked in the catalogue.").arg(ChoicesFile::shown(n.name));
                return false;
            }
            // Deleting first keeps a name that is already on the shortlist under this origin from
            // standing there twice.
            if (!db.ExecuteSQL(deleteShortlistName(n.name, n.sex, o.origin)) ||
                !db.ExecuteSQL(insertShortlistName(n.name, n.sex, o.origin)))
                return false;
        }
        // Compared inside the transaction, so that MyChoices already sees the new shortlist rows
        // and the name moves from their part to "both". Only tblpartner is rewritten; the file's
        // label, time and digest stay, as the file itself was not read.
        const std::optional<Comparison> c = compare(db, theirs);
        return c && writeComparison(db, *c);
    });
}
} // namespace PartnerStore
