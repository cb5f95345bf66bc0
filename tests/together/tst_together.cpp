// SPDX-License-Identifier: MIT
// Two installations, two parents: one exports, the other imports and compares. The comparison is
// checked against the merge worked out by hand, kept across a restart, replaced by the next file,
// and an import leaves the user's ticks, shortlist and ranking as they were; adding one of the
// other parent's names changes that name only.
#include "StoreSnapshot.h"
#include "names/ReviewedEtymology.h"
#include "search/NameSelection.h"
#include "support/TestInstallation.h"
#include "together/ChoicesStore.h"
#include "together/PartnerStore.h"
#include "worksheets/TopNStore.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {
// Each row is name, sex, origin, meaning. Bella stands twice with the same sex and origin, so her
// two meanings must come out as one choice. O'Neil carries a quote into the store's statements and
// is the name left out of my catalogue.
const QList<CatalogName> kCatalog = {
    {"Anna", "G", "Hebrew", "grace"},       {"Bella", "G", "Latin", "beautiful"}, {"Bella", "G", "Latin", "lovely"},
    {"Chloe", "G", "Greek", "green shoot"}, {"Dora", "G", "Greek", "gift"},       {"Ethan", "B", "Hebrew", "strong"},
    {"Finn", "B", "Irish", "fair"},         {"O'Neil", "B", "Irish", "champion"},
};

// Drops every row of the name, so a name with two meanings would lose both. The match is exact,
// case included.
QList<CatalogName> without(const QString& name) {
    QList<CatalogName> out;
    for (const CatalogName& n : kCatalog)
        if (n.name != name)
            out << n;
    return out;
}

// The meaning is used only for a ranked pick, where it goes into the ranking row; a tick is set by
// name, origin and sex alone.
struct Pick {
    QString name, sex, origin, meaning, rank; // rank "" for shortlisted only
};

// Ticks and saves the names as the Search tab would, then ranks those with a rank.
void choose(TestInstallation& in, const QList<Pick>& picks) {
    QList<TopNRow> ranking;
    for (const Pick& p : picks) {
        // The origin goes before the sex here and in TopNRow, the other way round from Pick. All
        // are text, so a swap would compile and then tick or rank the wrong row. A failed QVERIFY
        // leaves this helper only; the calling test goes on with the failure recorded.
        QVERIFY(NameSelection::SetSelected(*in.db, p.name, p.origin, p.sex, true));
        if (!p.rank.isEmpty())
            ranking << TopNRow{p.rank, p.name, p.origin, p.sex, p.meaning};
    }
    // Takes no names: it works from the ticks in the store, so it has to come after the whole
    // loop.
    QVERIFY(NameSelection::SaveShortlist(*in.db));
    // Called with an empty list too when no pick has a rank.
    QVERIFY(TopNStore::SaveRanking(*in.db, ranking));
}

// Rank 0 stands for a name that is shortlisted but not ranked.
QString rank(int r) {
    return r > 0 ? QString::number(r) : QStringLiteral("-");
}

// The comparison as "name(mine/theirs)" for the names both chose, "name(rank)" for the others,
// with "!" after a name that is not in this catalogue.
QStringList describe(const Comparison& c) {
    auto list = [](const QList<ComparedName>& names, int which) {
        QStringList out;
        for (const ComparedName& n : names) {
            // Ranks 1 and 2 give "1/2" for a name both chose, and 0 and 1 give "-/1"; the two
            // other lists print only the rank of the parent who chose the name.
            const QString ranks = which == 0   ? rank(n.myRank) + QLatin1Char('/') + rank(n.theirRank)
                                  : which == 1 ? rank(n.myRank)
                                               : rank(n.theirRank);
            out << n.name + QLatin1Char('(') + ranks + QLatin1Char(')') + (n.inCatalogue ? "" : "!");
        }
        return out.join(QLatin1Char(' '));
    };
    // The answer has three entries whatever was chosen, an empty list giving an empty text, so a
    // test may take one by its index: 0 both, 1 mine, 2 theirs.
    return {list(c.both, 0), list(c.onlyMine, 1), list(c.onlyTheirs, 2)};
}

// The user's own choices: every table but the comparison's.
QStringList ownChoices(Database& db) {
    // Compared before and after an import, this shows a change in any other table the dump covers,
    // not only in the ticks, the shortlist and the ranking.
    return StoreSnapshot::Without(StoreSnapshot::Dump(db), {"tblpartner", "tblpartnerfile"});
}
// Every table of the store, the comparison's two included.
QStringList everything(Database& db) {
    // The two tables are added by name, so they are in the list whether or not the dump holds
    // them.
    return StoreSnapshot::Dump(db) + StoreSnapshot::Table(db, "tblpartner") +
           StoreSnapshot::Table(db, "tblpartnerfile");
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A short write counts as a failure. Truncating leaves no tail of a longer old file, and the
    // file is closed when f goes out of scope, so the next reader finds all the bytes.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}
} // namespace

// Each test, and each row of a data test, gets two new installations with their choices made and
// Sam's file exported by init(); cleanup() then checks that neither store showed a message. The
// two sides share nothing but the exported files.
class TestTogether : public QObject {
    Q_OBJECT

    // Sam's installation knows every name; this one has no O'Neil.
    std::unique_ptr<TestInstallation> sam, me;
    // One folder for the whole run, unlike the installations. init() writes sam.json again before
    // each test, so a test may damage or delete that file without touching the next one.
    QTemporaryDir files;
    QString samFile;

private slots:
    void init() {
        sam = std::make_unique<TestInstallation>(kCatalog);
        me = std::make_unique<TestInstallation>(without("O'Neil"));
        QVERIFY(sam->ok() && me->ok());
        // The export writes this number as the catalogue of the file. It is set for Sam only, so a
        // test can tell his file (3) from mine (0).
        QVERIFY(sam->db->ExecuteSQL("PRAGMA user_version = 3"));
        // Chloe and Anna are the names both parents choose, in opposite order; Ethan, Bella and
        // O'Neil are Sam's alone. Bella and O'Neil have no rank, which gives his list a ranked and
        // an unranked part.
        choose(*sam, {{"Chloe", "G", "Greek", "green shoot", "01"},
                      {"Anna", "G", "Hebrew", "grace", "02"},
                      {"Ethan", "B", "Hebrew", "strong", "03"},
                      {"Bella", "G", "Latin", "beautiful", ""},
                      {"O'Neil", "B", "Irish", "champion", ""}});
        // Dora and Finn are mine alone, one ranked and one not. Chloe is on my shortlist without a
        // rank, so the common names cover a ranked name meeting an unranked one.
        choose(*me, {{"Anna", "G", "Hebrew", "grace", "01"},
                     {"Dora", "G", "Greek", "gift", "02"},
                     {"Chloe", "G", "Greek", "green shoot", ""},
                     {"Finn", "B", "Irish", "fair", ""}});
        samFile = files.filePath("sam.json");
        QString error;
        // The blanks around the label are there on purpose: the tests expect it back as "Sam".
        QVERIFY2(ChoicesStore::ExportChoices(*sam->db, samFile, " Sam ", &error), qPrintable(error));
    }

    // The list must be empty even of messages that were expected, so a test that provokes one has
    // to clear the prompter before it ends.
    void cleanup() {
        QVERIFY(sam->prompter.shown().isEmpty());
        QVERIFY(me->prompter.shown().isEmpty());
    }

    void exportWritesTheChoicesInOrder() {
        QFile f(samFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Parsed as plain JSON and not through ChoicesFile, so the keys and values of the format
        // itself are pinned; a reader and writer changed together would still fail here.
        const QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
        QCOMPARE(root.value("format").toString(), QStringLiteral("quillory-choices"));
        QCOMPARE(root.value("version").toInt(), 1);
        QCOMPARE(root.value("label").toString(), QStringLiteral("Sam"));
        QCOMPARE(root.value("catalogue").toInt(), 3);
        QStringList names;
        for (const QJsonValue& v : root.value("names").toArray()) {
            const QJsonObject o = v.toObject();
            // An unranked name must carry an explicit null. A missing key is undefined in Qt's
            // JSON, not null, so it would come out as "0" and fail the comparison below.
            names << QStringList{o.value("name").toString(), o.value("sex").toString(), o.value("origin").toString(),
                                 o.value("meaning").toString(),
                                 o.value("rank").isNull() ? "-" : QString::number(o.value("rank").toInt())}
                         .join(',');
        }
        // Bella's two meanings share her one row and go out together.
        QCOMPARE(names, QStringList({"Chloe,G,Greek,green shoot,1", "Anna,G,Hebrew,grace,2", "Ethan,B,Hebrew,strong,3",
                                     "Bella,G,Latin,beautiful; lovely,-", "O'Neil,B,Irish,champion,-"}));
    }

    void importComparesAndKeepsOwnChoices() {
        // Taken before the import, because the point is that reading the other parent's file
        // touches none of these tables.
        const QStringList before = ownChoices(*me->db);
        QString error;
        QVERIFY2(PartnerStore::ImportChoices(*me->db, samFile, &error), qPrintable(error));
        QCOMPARE(ownChoices(*me->db), before);

        // Mine: Anna 1, Dora 2, Chloe, Finn. Sam's: Chloe 1, Anna 2, Ethan 3, Bella, O'Neil. Over the
        // two common names Anna and Chloe each has 2 points and a first place: the alphabet decides.
        const QStringList expected{"Anna(1/2) Chloe(-/1)", "Dora(2) Finn(-)", "Ethan(3) Bella(-) O'Neil(-)!"};
        std::optional<StoredComparison> stored = PartnerStore::LoadComparison(*me->db);
        // Stops the test here when no comparison is kept, before the optional is read.
        QVERIFY(stored);
        QCOMPARE(describe(stored->comparison), expected);
        QCOMPARE(stored->file.label, QStringLiteral("Sam"));
        QCOMPARE(stored->file.catalogue, 3);

        // A restart keeps it.
        me->db->CloseDatabase();
        QVERIFY(me->db->ConnectDatabase());
        // Loaded without another import, so what comes back can only be what the first import
        // stored.
        stored = PartnerStore::LoadComparison(*me->db);
        QVERIFY(stored);
        QCOMPARE(describe(stored->comparison), expected);
        QCOMPARE(stored->file.label, QStringLiteral("Sam"));
    }

    void anotherFileReplacesTheComparison() {
        QString error;
        QVERIFY(PartnerStore::ImportChoices(*me->db, samFile, &error));
        // The second parent's file, from the other side: only Sam's comparison changes.
        const QString myFile = files.filePath("me.json");
        QVERIFY2(ChoicesStore::ExportChoices(*me->db, myFile, "Alex", &error), qPrintable(error));
        QVERIFY2(PartnerStore::ImportChoices(*sam->db, myFile, &error), qPrintable(error));
        std::optional<StoredComparison> stored = PartnerStore::LoadComparison(*sam->db);
        QVERIFY(stored);
        QCOMPARE(stored->file.label, QStringLiteral("Alex"));
        // No user_version was set in my store, so its file carries 0.
        QCOMPARE(stored->file.catalogue, 0);
        // The ranks are swapped against my view, Anna(2/1) here for Anna(1/2) there, while the
        // order Anna, Chloe stays the same. O'Neil has no "!" because Sam's catalogue holds him.
        QCOMPARE(describe(stored->comparison),
                 QStringList({"Anna(2/1) Chloe(1/-)", "Ethan(3) Bella(-) O'Neil(-)", "Dora(2) Finn(-)"}));

        // Opening Sam's own file now replaces Alex's comparison whole.
        QVERIFY(PartnerStore::ImportChoices(*sam->db, samFile, &error));
        stored = PartnerStore::LoadComparison(*sam->db);
        QCOMPARE(stored->file.label, QStringLiteral("Sam"));
        // Compared with himself, Sam has every name in common: his ranked names keep their order,
        // the two unranked follow by name, and the lists of one parent only are empty.
        QCOMPARE(describe(stored->comparison),
                 QStringList({"Chloe(1/1) Anna(2/2) Ethan(3/3) Bella(-/-) O'Neil(-/-)", "", ""}));
        // A second import must replace the row of the file before it, not add one.
        QCOMPARE(sam->value("select count(*) from tblpartnerfile"), QStringLiteral("1"));
    }

    void addToShortlistChangesThatNameOnly() {
        QString error;
        QVERIFY(PartnerStore::ImportChoices(*me->db, samFile, &error));
        const QStringList ranking = StoreSnapshot::Table(*me->db, "tbltopn");
        const QStringList initial = StoreSnapshot::Table(*me->db, "tblinitial");
        // Read without an order, in the way the store hands the rows out; the check below expects
        // the new name after those already there.
        const QStringList shortlist = me->column("select name_desc || '|' || name_meaning from tblresult");
        const QStringList ticks =
            me->column("select name_desc from tblmaster where name_select = 'Y' order by name_desc");

        // Ethan as the comparison lists him: not ranked by me, third with Sam, and in my
        // catalogue.
        const ComparedName ethan{"Ethan", "B", "Hebrew", "strong", 0, 3, 0, true};
        QVERIFY2(PartnerStore::AddToShortlist(*me->db, ethan, &error), qPrintable(error));
        QCOMPARE(StoreSnapshot::Table(*me->db, "tbltopn"), ranking);
        QCOMPARE(StoreSnapshot::Table(*me->db, "tblinitial"), initial);
        QCOMPARE(me->column("select name_desc || '|' || name_meaning from tblresult"),
                 shortlist + QStringList{"Ethan|strong"});
        QCOMPARE(me->column("select name_desc from tblmaster where name_select = 'Y' order by name_desc"),
                 QStringList({"Anna", "Chloe", "Dora", "Ethan", "Finn"}));
        // Checks the state from before the call, so the fifth tick above is known to come from it.
        QCOMPARE(ticks, QStringList({"Anna", "Chloe", "Dora", "Finn"}));
        QCOMPARE(me->value("select name_select || name_first from tblresult where name_desc = 'Ethan'"),
                 QStringLiteral("YE"));

        // Compared again: Ethan is now a name both chose (Anna 4+2, Chloe 1+4, Ethan 1+0).
        const std::optional<StoredComparison> stored = PartnerStore::LoadComparison(*me->db);
        QVERIFY(stored);
        // Among three common names the places are worth 4, 2 and 0 points, and unranked names
        // share what the ranked ones leave: Chloe and Ethan get (2 + 0) / 2 = 1 each from my list.
        // The sums are Anna 6, Chloe 5 and Ethan 1, which is the order expected.
        QCOMPARE(describe(stored->comparison),
                 QStringList({"Anna(1/2) Chloe(-/1) Ethan(-/3)", "Dora(2) Finn(-)", "Bella(-) O'Neil(-)!"}));
        // The file's record outlives the new comparison, which was made without importing again.
        QCOMPARE(stored->file.label, QStringLiteral("Sam"));
    }

    void addToShortlistRefuses_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("message");
        // O'Neil is a name only Sam chose, so he passes the check the other rows fail on, and is
        // refused for the catalogue alone.
        QTest::newRow("not in this catalogue")
            << "O'Neil"
            << "B"
            << "Irish"
            << "O'Neil (B, Irish) is not in this catalogue, so it can't be added to your shortlist.";
        QTest::newRow("chosen by both") << "Anna"
                                        << "G"
                                        << "Hebrew"
                                        << "Anna is not a name that only the other parent chose.";
        QTest::newRow("mine only") << "Dora"
                                   << "G"
                                   << "Greek"
                                   << "Dora is not a name that only the other parent chose.";
        // Finn is in my catalogue as Irish only; with an origin no row has, he is still refused
        // with the message about the other parent's choice.
        QTest::newRow("in no comparison") << "Finn"
                                          << "B"
                                          << "Latin"
                                          << "Finn is not a name that only the other parent chose.";
    }
    void addToShortlistRefuses() {
        QFETCH(QString, name);
        QFETCH(QString, sex);
        QFETCH(QString, origin);
        QString error;
        QVERIFY(PartnerStore::ImportChoices(*me->db, samFile, &error));
        const QStringList before = everything(*me->db);
        // The last field claims that the name is in the catalogue, for O'Neil too. His refusal
        // shows that the answer comes from the store and not from what the caller passes.
        QVERIFY(!PartnerStore::AddToShortlist(*me->db, {name, sex, origin, "", 0, 0, 0, true}, &error));
        QTEST(error, "message");
        // A refusal may leave no trace, in the comparison's own tables either.
        QCOMPARE(everything(*me->db), before);
    }

    void failedRewriteKeepsTheOldComparison() {
        QString error;
        // This import has to succeed first: it makes the table the trigger is set on, and the
        // comparison that must survive.
        QVERIFY(PartnerStore::ImportChoices(*me->db, samFile, &error));
        // The store refuses the last name of the next rewrite, after the delete and the other rows.
        QVERIFY(me->db->ExecuteSQL("CREATE TRIGGER refuse BEFORE INSERT ON tblpartner WHEN NEW.partner_name = "
                                   "'O''Neil' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        // Taken with the trigger already in place, so the only thing between the two snapshots is
        // the failed import.
        const QStringList before = everything(*me->db);
        me->prompter.expectAny();
        QVERIFY(!PartnerStore::ImportChoices(*me->db, samFile, &error));
        // A failure of the store is told through the prompter and leaves the error text empty; the
        // text is for refusals that the caller has to show.
        QVERIFY(error.isEmpty());
        QVERIFY(me->prompter.allSeen());
        QCOMPARE(me->prompter.shown().size(), 1);
        QVERIFY(me->prompter.shown().at(0).text.contains("refused"));
        // Without this, cleanup() would find the expected message in the list and fail the test.
        me->prompter.clear();
        // The old rows were deleted before the refused insert, so equal tables mean the whole
        // rewrite was rolled back, the delete included.
        QCOMPARE(everything(*me->db), before);
    }

    void storeWithoutComparison() {
        // A store made before comparisons existed: nothing to load, no error, and the first import
        // makes the tables.
        QVERIFY(!PartnerStore::LoadComparison(*me->db));
        // Loading must not make the tables as a side effect. The pattern covers both of them.
        QCOMPARE(me->value("select count(*) from sqlite_master where name like 'tblpartner%'"), QStringLiteral("0"));
        QString error;
        // With nothing to compare against, no name counts as chosen by the other parent only, even
        // one that is in the catalogue.
        QVERIFY(!PartnerStore::AddToShortlist(*me->db, {"Ethan", "B", "Hebrew", "", 0, 0, 0, true}, &error));
        QVERIFY(PartnerStore::ImportChoices(*me->db, samFile, &error));
        QVERIFY(PartnerStore::LoadComparison(*me->db));
    }

    void exportRefuses_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("emptyShortlist");
        QTest::addColumn<QString>("message");
        // Blanks only: the label is trimmed first, so this counts as none.
        QTest::newRow("no label") << "  " << false << "Please type the name under which your choices are shown.";
        // One character over the limit of 40.
        QTest::newRow("long label") << QString(41, 'x') << false << "Please keep the name to 40 characters.";
        // The break stands inside the label, where trimming the ends can't remove it.
        QTest::newRow("line break") << "Sam\nJo" << false
                                    << "The name may not hold a line break or a control character.";
        QTest::newRow("nothing chosen") << "Sam" << true
                                        << "Your shortlist is empty: save some names first, then export them.";
    }
    void exportRefuses() {
        QFETCH(QString, label);
        QFETCH(bool, emptyShortlist);
        // Has the full catalogue but no ticks, so its shortlist is empty. The label rows use Sam's
        // store, where the label is the only reason left to refuse.
        TestInstallation fresh(kCatalog);
        TestInstallation& in = emptyShortlist ? fresh : *sam;
        const QString path = files.filePath("refused.json");
        QString error;
        QVERIFY(!ChoicesStore::ExportChoices(*in.db, path, label, &error));
        QTEST(error, "message");
        // The path is the same for every row, and no refusal may leave a file there, not even an
        // empty one.
        QVERIFY(!QFile::exists(path));
        QVERIFY(fresh.prompter.shown().isEmpty());
    }

    void exportWritesEverySavedName() {
        // The selection limit governs the worksheet, not the file: with a limit of 4, all five of
        // Sam's names go out, and a reader with a limit of 2 compares every one of them and all four of its own.
        QVERIFY(sam->db->ExecuteSQL("update tblsetup set maxselect = 4"));
        // Below the four names of my own shortlist, so a limit applied on the reading side would
        // show as well.
        QVERIFY(me->db->ExecuteSQL("update tblsetup set maxselect = 2"));
        QString error;
        QVERIFY(ChoicesStore::ExportChoices(*sam->db, samFile, "Sam", &error));
        // Read back with the file format's own limit on names, which has nothing to do with
        // maxselect.
        const std::optional<Choices> read = ChoicesFile::read(samFile, ChoicesFile::kMaxNames, &error);
        QVERIFY2(read, qPrintable(error));
        QStringList names;
        for (const ChosenName& n : read->names)
            names << n.name;
        QCOMPARE(names, QStringList({"Chloe", "Anna", "Ethan", "Bella", "O'Neil"}));
        QVERIFY2(PartnerStore::ImportChoices(*me->db, samFile, &error), qPrintable(error));
        const std::optional<StoredComparison> stored = PartnerStore::LoadComparison(*me->db);
        QVERIFY(stored);
        // The same three lists as with the default limits: neither setting took a name away.
        QCOMPARE(describe(stored->comparison),
                 QStringList({"Anna(1/2) Chloe(-/1)", "Dora(2) Finn(-)", "Ethan(3) Bella(-) O'Neil(-)!"}));
    }

    // Olivia saved under two origins by one parent and under one of them by the other is one name
    // chosen by both, with its origins inside it; the store keeps it so across a restart, and adding
    // a name the other parent chose under two origins ticks it under both.
    void oneNameUnderTwoOrigins() {
        const QList<CatalogName> catalog = {{"Olivia", "G", "Latin", "olive tree"},
                                            {"Olivia", "G", "English", "olive"},
                                            {"Noah", "B", "Hebrew", "rest"},
                                            {"Noah", "B", "English", "comfort"}};
        // Two stores with a catalogue of their own; the pair made by init() plays no part in this
        // test.
        TestInstallation mum(catalog), dad(catalog);
        QVERIFY(mum.ok() && dad.ok());
        choose(mum, {{"Olivia", "G", "Latin", "olive tree", "01"},
                     {"Olivia", "G", "English", "olive", ""},
                     {"Noah", "B", "Hebrew", "rest", ""},
                     {"Noah", "B", "English", "comfort", ""}});
        // Dad takes Olivia under one origin only, so her other origin can reach his comparison
        // through Mum's file alone.
        choose(dad, {{"Olivia", "G", "Latin", "olive tree", "01"}});
        const QString mumFile = files.filePath("mum.json");
        QString error;
        QVERIFY2(ChoicesStore::ExportChoices(*mum.db, mumFile, "Mum", &error), qPrintable(error));
        QVERIFY2(PartnerStore::ImportChoices(*dad.db, mumFile, &error), qPrintable(error));
        // Run before and after the restart with the same expectations. A failure inside leaves
        // only the lambda, and the rest of the test still runs.
        auto check = [&] {
            const std::optional<StoredComparison> stored = PartnerStore::LoadComparison(*dad.db);
            QVERIFY(stored);
            QCOMPARE(describe(stored->comparison), QStringList({"Olivia(1/1)", "", "Noah(-)"}));
            // The origin Dad chose comes first, then the one only Mum added; the meanings follow
            // the same order.
            QCOMPARE(stored->comparison.both.at(0).origin, QStringLiteral("Latin, English"));
            QCOMPARE(stored->comparison.both.at(0).meaning, QStringLiteral("olive tree; olive"));
            // Neither of Noah's origins is ranked, and English comes first although Mum chose
            // Hebrew before it.
            QCOMPARE(stored->comparison.onlyTheirs.at(0).origin, QStringLiteral("English, Hebrew"));
        };
        check();
        dad.db->CloseDatabase();
        QVERIFY(dad.db->ConnectDatabase());
        check();

        // Origin and meaning stay empty: the name and the sex are enough to find the entry, and
        // the origins to tick come from the kept comparison.
        ComparedName noah;
        noah.name = "Noah";
        noah.sex = "B";
        QVERIFY2(PartnerStore::AddToShortlist(*dad.db, noah, &error), qPrintable(error));
        QCOMPARE(dad.column("select org_desc from tblmaster, tblorg where name_orgid = org_id and name_desc = 'Noah' "
                            "and name_select = 'Y' order by org_desc"),
                 QStringList({"English", "Hebrew"}));
        // Noah has moved from Mum's list to the common one as a single entry, behind Olivia, whom
        // both ranked first.
        const std::optional<StoredComparison> stored = PartnerStore::LoadComparison(*dad.db);
        QVERIFY(stored);
        QCOMPARE(describe(stored->comparison), QStringList({"Olivia(1/1) Noah(-/-)", "", ""}));
        QCOMPARE(stored->comparison.both.at(1).origin, QStringLiteral("English, Hebrew"));
    }

    // A name's hand-checked etymology leads its origins in the comparison, as on the card, though the shortlist
    // and the ranking name the usage row first.
    void reviewedEtymologyLeadsTheComparison() {
        const QList<CatalogName> catalog = {{"Noah", "B", "Hebrew", "rest"}, {"Noah", "B", "English", "comfort"}};
        TestInstallation mum(catalog), dad(catalog);
        QVERIFY(mum.ok() && dad.ok());
        // Written to Dad's store only, since the comparison is loaded there.
        QVERIFY(ReviewedEtymologies::Write(*dad.db, {{"Noah", "B", "Hebrew", "rest", "Noach", "", "", 2}}));
        choose(mum, {{"Noah", "B", "Hebrew", "rest", ""}, {"Noah", "B", "English", "comfort", ""}});
        // Dad ranks the English row, so by rank alone English would lead; Hebrew coming first
        // below can only be the work of the reviewed entry.
        choose(dad, {{"Noah", "B", "English", "comfort", "01"}, {"Noah", "B", "Hebrew", "rest", ""}});
        const QString mumFile = files.filePath("mum.json");
        QString error;
        QVERIFY2(ChoicesStore::ExportChoices(*mum.db, mumFile, "Mum", &error), qPrintable(error));
        QVERIFY2(PartnerStore::ImportChoices(*dad.db, mumFile, &error), qPrintable(error));
        const std::optional<StoredComparison> stored = PartnerStore::LoadComparison(*dad.db);
        QVERIFY(stored);
        // The rank given to the English row counts for the name as a whole, whichever origin
        // leads.
        QCOMPARE(describe(stored->comparison), QStringList({"Noah(1/-)", "", ""}));
        QCOMPARE(stored->comparison.both.at(0).origin, QStringLiteral("Hebrew, English"));
        QCOMPARE(stored->comparison.both.at(0).meaning, QStringLiteral("rest; comfort"));
    }

    // "Compare with..." looks at the file again: read again when it changed, the kept comparison
    // only when the file is gone or refused now; nothing written when nothing changed.
    void refreshReadsAChangedFileAgain() {
        QString error;
        QVERIFY(PartnerStore::ImportChoices(*me->db, samFile, &error));
        std::optional<StoredComparison> stored = PartnerStore::LoadComparison(*me->db);
        QVERIFY(stored);
        // The absolute path is kept, so a later refresh finds the file whatever the working folder
        // is.
        QCOMPARE(stored->file.path, QFileInfo(samFile).absoluteFilePath());

        // Unchanged: nothing written.
        QVERIFY(me->db->ExecuteSQL("update tblpartnerfile set pfile_opened = '2026-12-01T04:16:00Z'"));
        // The fixed time set above would give way to the current one in any new reading, so equal
        // tables prove that nothing was written.
        QStringList before = everything(*me->db);
        RefreshedComparison r = PartnerStore::RefreshComparison(*me->db);
        QCOMPARE(r.result, RefreshedComparison::Same);
        QCOMPARE(everything(*me->db), before);

        // Sam ranks Bella first and exports to the same file: read again, and said so.
        QVERIFY(TopNStore::SaveRanking(*sam->db, {{"01", "Bella", "Latin", "G", "beautiful"}}));
        // The ranking now holds Bella alone, which leaves Chloe, Anna and Ethan in the file
        // without a rank.
        QVERIFY(ChoicesStore::ExportChoices(*sam->db, samFile, "Sam", &error));
        r = PartnerStore::RefreshComparison(*me->db);
        QCOMPARE(r.result, RefreshedComparison::Changed);
        // The result carries the file's record from before the refresh, so a caller can still tell
        // which reading was replaced.
        QCOMPARE(r.before.opened, QStringLiteral("2026-12-01T04:16:00Z"));
        stored = PartnerStore::LoadComparison(*me->db);
        QVERIFY(stored);
        QCOMPARE(describe(stored->comparison).at(2), QStringLiteral("Bella(1) Ethan(-) O'Neil(-)!"));
        QVERIFY(stored->file.opened != QStringLiteral("2026-12-01T04:16:00Z"));

        // My own choices changed, the file did not: compared again, the file's time kept.
        const QString readAgain = stored->file.opened;
        QVERIFY(NameSelection::SetSelected(*me->db, "Ethan", "Hebrew", "B", true));
        QVERIFY(NameSelection::SaveShortlist(*me->db));
        r = PartnerStore::RefreshComparison(*me->db);
        // The result speaks of the file, not of the comparison: it is Same although the lists have
        // changed with my shortlist.
        QCOMPARE(r.result, RefreshedComparison::Same);
        stored = PartnerStore::LoadComparison(*me->db);
        // Sam ranks none of the three, so each gets (4 + 2 + 0) / 3 = 2 points from him. With 4
        // for Anna and 1 each for the others from my list, the sums are 6, 3 and 3, and the
        // alphabet puts Chloe before Ethan.
        QCOMPARE(describe(stored->comparison).at(0), QStringLiteral("Anna(1/-) Chloe(-/-) Ethan(-/-)"));
        QCOMPARE(stored->file.opened, readAgain);

        // Damaged now: refused with its reason, the kept comparison untouched.
        QVERIFY(writeBytes(samFile, "{\"format\": \"quillory-choices\""));
        // Taken after the file was damaged and used twice: neither the refusal nor the missing
        // file may change the tables.
        before = everything(*me->db);
        r = PartnerStore::RefreshComparison(*me->db);
        QCOMPARE(r.result, RefreshedComparison::Refused);
        // Only the start is compared, because the details of the damage follow it.
        QVERIFY2(r.error.startsWith("The file is not a choices file: its JSON is damaged"), qPrintable(r.error));
        QCOMPARE(everything(*me->db), before);

        // Gone: the kept comparison stays.
        QVERIFY(QFile::remove(samFile));
        r = PartnerStore::RefreshComparison(*me->db);
        QCOMPARE(r.result, RefreshedComparison::Gone);
        QCOMPARE(everything(*me->db), before);
    }

    void refreshWithoutComparison() {
        QCOMPARE(PartnerStore::RefreshComparison(*me->db).result, RefreshedComparison::None);
    }

    // A comparison kept by a store from before (no path, one row a name) is read as it is, and the
    // next file opened gives the tables their new columns.
    void comparisonFromAnOlderStore() {
        QVERIFY(me->db->ExecuteSQL(
            "CREATE TABLE tblpartner (partner_part TEXT COLLATE NOCASE, partner_pos INTEGER, partner_name TEXT COLLATE "
            "NOCASE, partner_sex TEXT COLLATE NOCASE, partner_origin TEXT COLLATE NOCASE, partner_meaning TEXT COLLATE "
            "NOCASE, partner_myrank INTEGER, partner_theirrank INTEGER, partner_points INTEGER, partner_incat TEXT "
            "COLLATE NOCASE)"));
        QVERIFY(me->db->ExecuteSQL("CREATE TABLE tblpartnerfile (pfile_label TEXT COLLATE NOCASE, pfile_catalogue "
                                   "INTEGER, pfile_opened TEXT COLLATE NOCASE)"));
        // No column names are given, so the values rely on the column order of the table made
        // above.
        QVERIFY(me->db->ExecuteSQL("insert into tblpartnerfile values ('Jo', 2, '2026-12-01T04:16:00Z')"));
        QVERIFY(me->db->ExecuteSQL("insert into tblpartner values ('both', 1, 'Anna', 'G', 'Hebrew', 'grace', 1, 2, "
                                   "2, 'Y'), ('theirs', 1, 'Ethan', 'B', 'Hebrew', 'strong', 0, 1, 0, 'Y'), "
                                   "('theirs', 2, 'Zed', 'B', 'Old', '', 0, 0, 0, 'N')"));
        std::optional<StoredComparison> stored = PartnerStore::LoadComparison(*me->db);
        QVERIFY(stored);
        QCOMPARE(stored->file.label, QStringLiteral("Jo"));
        QVERIFY(stored->file.path.isEmpty());
        // Zed was stored as not in the catalogue and keeps his mark, and rank 0 is read as
        // unranked.
        QCOMPARE(describe(stored->comparison), QStringList({"Anna(1/2)", "", "Ethan(1) Zed(-)!"}));
        // With no path there is no file to look at, so the answer differs from Gone, which means a
        // known file has disappeared.
        QCOMPARE(PartnerStore::RefreshComparison(*me->db).result, RefreshedComparison::Kept);
        QString error;
        QVERIFY2(PartnerStore::ImportChoices(*me->db, samFile, &error), qPrintable(error));
        stored = PartnerStore::LoadComparison(*me->db);
        QVERIFY(stored);
        QCOMPARE(stored->file.label, QStringLiteral("Sam"));
        // The old table had no column for the path; reading it back shows that the import added
        // one.
        QCOMPARE(stored->file.path, QFileInfo(samFile).absoluteFilePath());
    }

    // The file name offered for an export: never a path, never hidden, whatever the label holds.
    void fileNameForLabel_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << "Sam"
                               << "Sam's choices.quillory.json";
        QTest::newRow("blanks trimmed") << "  Jo Ann "
                                        << "Jo Ann's choices.quillory.json";
        // The slashes turn into blanks, and the dots and blanks this leaves in front are dropped.
        QTest::newRow("a path") << "../../etc/x"
                                << "etc x's choices.quillory.json";
        QTest::newRow("hidden") << ".Sam"
                                << "Sam's choices.quillory.json";
        // Each of the six characters becomes one blank, so the letters stay apart.
        QTest::newRow("reserved characters") << "a\\b:c*d?e\"f|g"
                                             << "a b c d e f g's choices.quillory.json";
        QTest::newRow("markup") << "<b>Mum</b>"
                                << "Mum's choices.quillory.json";
        // Nothing is left once the tag is taken out, so the name falls back to "My", as it does
        // for an empty label.
        QTest::newRow("markup only") << "<img src=x onerror=alert(1)>"
                                     << "My choices.quillory.json";
        // Direction marks vanish without leaving a blank. Kept, they could make the name read
        // differently from what it is, its ending included.
        QTest::newRow("bidi controls") << QStringLiteral("\u202Eailiv\u2066O\u2069")
                                       << "ailivO's choices.quillory.json";
        QTest::newRow("invisible and format characters")
            << QStringLiteral("Sa\u200Bm\uFEFF") << "Sam's choices.quillory.json";
        QTest::newRow("trailing dots") << "Sam..."
                                       << "Sam's choices.quillory.json";
        // The letters of a right-to-left script stay; only the control characters of the row above
        // go.
        QTest::newRow("right to left") << QStringLiteral("\u05E9\u05E8\u05D4")
                                       << QStringLiteral("\u05E9\u05E8\u05D4's choices.quillory.json");
        QTest::newRow("empty") << ""
                               << "My choices.quillory.json";
        QTest::newRow("accents kept") << "Zoë"
                                      << "Zoë's choices.quillory.json";
    }
    void fileNameForLabel() {
        QFETCH(QString, label);
        QTEST(ChoicesFile::fileNameFor(label), "file");
    }
};

// Runs with a core application only, as no test here opens a window.
QTEST_GUILESS_MAIN(TestTogether)
#include "tst_together.moc"
