// SPDX-License-Identifier: MIT
// Two installations, two parents: one exports, the other imports and compares. The comparison is
// checked against the merge worked out by hand, kept across a restart, replaced by the next file,
// and an import leaves the user's ticks, shortlist and ranking as they were; adding one of the
// other parent's names changes that name only.
#include "StoreSnapshot.h"
#include "search/NameSelection.h"
#include "support/TestInstallation.h"
#include "together/ChoicesStore.h"
#include "together/PartnerStore.h"
#include "worksheets/TopNStore.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {
const QList<CatalogName> kCatalog = {
    {"Anna", "G", "Hebrew", "grace"},       {"Bella", "G", "Latin", "beautiful"}, {"Bella", "G", "Latin", "lovely"},
    {"Chloe", "G", "Greek", "green shoot"}, {"Dora", "G", "Greek", "gift"},       {"Ethan", "B", "Hebrew", "strong"},
    {"Finn", "B", "Irish", "fair"},         {"O'Neil", "B", "Irish", "champion"},
};

QList<CatalogName> without(const QString& name) {
    QList<CatalogName> out;
    for (const CatalogName& n : kCatalog)
        if (n.name != name)
            out << n;
    return out;
}

struct Pick {
    QString name, sex, origin, meaning, rank; // rank "" for shortlisted only
};

// Ticks and saves the names as the Search tab would, then ranks those with a rank.
void choose(TestInstallation& in, const QList<Pick>& picks) {
    QList<TopNRow> ranking;
    for (const Pick& p : picks) {
        QVERIFY(NameSelection::SetSelected(*in.db, p.name, p.origin, p.sex, true));
        if (!p.rank.isEmpty())
            ranking << TopNRow{p.rank, p.name, p.origin, p.sex, p.meaning};
    }
    QVERIFY(NameSelection::SaveShortlist(*in.db));
    QVERIFY(TopNStore::SaveRanking(*in.db, ranking));
}

QString rank(int r) {
    return r > 0 ? QString::number(r) : QStringLiteral("-");
}

// The comparison as "name(mine/theirs)" for the names both chose, "name(rank)" for the others,
// with "!" after a name that is not in this catalogue.
QStringList describe(const Comparison& c) {
    auto list = [](const QList<ComparedName>& names, int which) {
        QStringList out;
        for (const ComparedName& n : names) {
            const QString ranks = which == 0   ? rank(n.myRank) + QLatin1Char('/') + rank(n.theirRank)
                                  : which == 1 ? rank(n.myRank)
                                               : rank(n.theirRank);
            out << n.name + QLatin1Char('(') + ranks + QLatin1Char(')') + (n.inCatalogue ? "" : "!");
        }
        return out.join(QLatin1Char(' '));
    };
    return {list(c.both, 0), list(c.onlyMine, 1), list(c.onlyTheirs, 2)};
}

// The user's own choices: every table but the comparison's.
QStringList ownChoices(Database& db) {
    return StoreSnapshot::Without(StoreSnapshot::Dump(db), {"tblpartner", "tblpartnerfile"});
}
// Every table of the store, the comparison's two included.
QStringList everything(Database& db) {
    return StoreSnapshot::Dump(db) + StoreSnapshot::Table(db, "tblpartner") +
           StoreSnapshot::Table(db, "tblpartnerfile");
}
} // namespace

class TestTogether : public QObject {
    Q_OBJECT

    // Sam's installation knows every name; this one has no O'Neil.
    std::unique_ptr<TestInstallation> sam, me;
    QTemporaryDir files;
    QString samFile;

private slots:
    void init() {
        sam = std::make_unique<TestInstallation>(kCatalog);
        me = std::make_unique<TestInstallation>(without("O'Neil"));
        QVERIFY(sam->ok() && me->ok());
        QVERIFY(sam->db->ExecuteSQL("PRAGMA user_version = 3"));
        choose(*sam, {{"Chloe", "G", "Greek", "green shoot", "01"},
                      {"Anna", "G", "Hebrew", "grace", "02"},
                      {"Ethan", "B", "Hebrew", "strong", "03"},
                      {"Bella", "G", "Latin", "beautiful", ""},
                      {"O'Neil", "B", "Irish", "champion", ""}});
        choose(*me, {{"Anna", "G", "Hebrew", "grace", "01"},
                     {"Dora", "G", "Greek", "gift", "02"},
                     {"Chloe", "G", "Greek", "green shoot", ""},
                     {"Finn", "B", "Irish", "fair", ""}});
        samFile = files.filePath("sam.json");
        QString error;
        QVERIFY2(ChoicesStore::ExportChoices(*sam->db, samFile, " Sam ", &error), qPrintable(error));
    }

    void cleanup() {
        QVERIFY(sam->prompter.shown().isEmpty());
        QVERIFY(me->prompter.shown().isEmpty());
    }

    void exportWritesTheChoicesInOrder() {
        QFile f(samFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
        QCOMPARE(root.value("format").toString(), QStringLiteral("quillory-choices"));
        QCOMPARE(root.value("version").toInt(), 1);
        QCOMPARE(root.value("label").toString(), QStringLiteral("Sam"));
        QCOMPARE(root.value("catalogue").toInt(), 3);
        QStringList names;
        for (const QJsonValue& v : root.value("names").toArray()) {
            const QJsonObject o = v.toObject();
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
        const QStringList before = ownChoices(*me->db);
        QString error;
        QVERIFY2(PartnerStore::ImportChoices(*me->db, samFile, &error), qPrintable(error));
        QCOMPARE(ownChoices(*me->db), before);

        // Mine: Anna 1, Dora 2, Chloe, Finn. Sam's: Chloe 1, Anna 2, Ethan 3, Bella, O'Neil. Over the
        // two common names Anna and Chloe each has 2 points and a first place: the alphabet decides.
        const QStringList expected{"Anna(1/2) Chloe(-/1)", "Dora(2) Finn(-)", "Ethan(3) Bella(-) O'Neil(-)!"};
        std::optional<StoredComparison> stored = PartnerStore::LoadComparison(*me->db);
        QVERIFY(stored);
        QCOMPARE(describe(stored->comparison), expected);
        QCOMPARE(stored->file.label, QStringLiteral("Sam"));
        QCOMPARE(stored->file.catalogue, 3);

        // A restart keeps it.
        me->db->CloseDatabase();
        QVERIFY(me->db->ConnectDatabase());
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
        QCOMPARE(stored->file.catalogue, 0);
        QCOMPARE(describe(stored->comparison),
                 QStringList({"Anna(2/1) Chloe(1/-)", "Ethan(3) Bella(-) O'Neil(-)", "Dora(2) Finn(-)"}));

        // Opening Sam's own file now replaces Alex's comparison whole.
        QVERIFY(PartnerStore::ImportChoices(*sam->db, samFile, &error));
        stored = PartnerStore::LoadComparison(*sam->db);
        QCOMPARE(stored->file.label, QStringLiteral("Sam"));
        QCOMPARE(describe(stored->comparison),
                 QStringList({"Chloe(1/1) Anna(2/2) Ethan(3/3) Bella(-/-) O'Neil(-/-)", "", ""}));
        QCOMPARE(sam->value("select count(*) from tblpartnerfile"), QStringLiteral("1"));
    }

    void addToShortlistChangesThatNameOnly() {
        QString error;
        QVERIFY(PartnerStore::ImportChoices(*me->db, samFile, &error));
        const QStringList ranking = StoreSnapshot::Table(*me->db, "tbltopn");
        const QStringList initial = StoreSnapshot::Table(*me->db, "tblinitial");
        const QStringList shortlist = me->column("select name_desc || '|' || name_meaning from tblresult");
        const QStringList ticks =
            me->column("select name_desc from tblmaster where name_select = 'Y' order by name_desc");

        const ComparedName ethan{"Ethan", "B", "Hebrew", "strong", 0, 3, 0, true};
        QVERIFY2(PartnerStore::AddToShortlist(*me->db, ethan, &error), qPrintable(error));
        QCOMPARE(StoreSnapshot::Table(*me->db, "tbltopn"), ranking);
        QCOMPARE(StoreSnapshot::Table(*me->db, "tblinitial"), initial);
        QCOMPARE(me->column("select name_desc || '|' || name_meaning from tblresult"),
                 shortlist + QStringList{"Ethan|strong"});
        QCOMPARE(me->column("select name_desc from tblmaster where name_select = 'Y' order by name_desc"),
                 QStringList({"Anna", "Chloe", "Dora", "Ethan", "Finn"}));
        QCOMPARE(ticks, QStringList({"Anna", "Chloe", "Dora", "Finn"}));
        QCOMPARE(me->value("select name_select || name_first from tblresult where name_desc = 'Ethan'"),
                 QStringLiteral("YE"));

        // Compared again: Ethan is now a name both chose (Anna 4+2, Chloe 1+4, Ethan 1+0).
        const std::optional<StoredComparison> stored = PartnerStore::LoadComparison(*me->db);
        QVERIFY(stored);
        QCOMPARE(describe(stored->comparison),
                 QStringList({"Anna(1/2) Chloe(-/1) Ethan(-/3)", "Dora(2) Finn(-)", "Bella(-) O'Neil(-)!"}));
        QCOMPARE(stored->file.label, QStringLiteral("Sam"));
    }

    void addToShortlistRefuses_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("message");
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
        QVERIFY(!PartnerStore::AddToShortlist(*me->db, {name, sex, origin, "", 0, 0, 0, true}, &error));
        QTEST(error, "message");
        QCOMPARE(everything(*me->db), before);
    }

    void failedRewriteKeepsTheOldComparison() {
        QString error;
        QVERIFY(PartnerStore::ImportChoices(*me->db, samFile, &error));
        // The store refuses the last name of the next rewrite, after the delete and the other rows.
        QVERIFY(me->db->ExecuteSQL("CREATE TRIGGER refuse BEFORE INSERT ON tblpartner WHEN NEW.partner_name = "
                                   "'O''Neil' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        const QStringList before = everything(*me->db);
        me->prompter.expectAny();
        QVERIFY(!PartnerStore::ImportChoices(*me->db, samFile, &error));
        QVERIFY(error.isEmpty());
        QVERIFY(me->prompter.allSeen());
        QCOMPARE(me->prompter.shown().size(), 1);
        QVERIFY(me->prompter.shown().at(0).text.contains("refused"));
        me->prompter.clear();
        QCOMPARE(everything(*me->db), before);
    }

    void storeWithoutComparison() {
        // A store made before comparisons existed: nothing to load, no error, and the first import
        // makes the tables.
        QVERIFY(!PartnerStore::LoadComparison(*me->db));
        QCOMPARE(me->value("select count(*) from sqlite_master where name like 'tblpartner%'"), QStringLiteral("0"));
        QString error;
        QVERIFY(!PartnerStore::AddToShortlist(*me->db, {"Ethan", "B", "Hebrew", "", 0, 0, 0, true}, &error));
        QVERIFY(PartnerStore::ImportChoices(*me->db, samFile, &error));
        QVERIFY(PartnerStore::LoadComparison(*me->db));
    }

    void exportRefuses_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("emptyShortlist");
        QTest::addColumn<QString>("message");
        QTest::newRow("no label") << "  " << false << "Please type the name under which your choices are shown.";
        QTest::newRow("long label") << QString(41, 'x') << false << "Please keep the name to 40 characters.";
        QTest::newRow("line break") << "Sam\nJo" << false
                                    << "The name may not hold a line break or a control character.";
        QTest::newRow("nothing chosen") << "Sam" << true
                                        << "Your shortlist is empty: save some names first, then export them.";
    }
    void exportRefuses() {
        QFETCH(QString, label);
        QFETCH(bool, emptyShortlist);
        TestInstallation fresh(kCatalog);
        TestInstallation& in = emptyShortlist ? fresh : *sam;
        const QString path = files.filePath("refused.json");
        QString error;
        QVERIFY(!ChoicesStore::ExportChoices(*in.db, path, label, &error));
        QTEST(error, "message");
        QVERIFY(!QFile::exists(path));
        QVERIFY(fresh.prompter.shown().isEmpty());
    }

    void exportKeepsToTheSelectionLimit() {
        // Ranked names first: with a limit of 4, Sam's last shortlisted name stays home.
        QVERIFY(sam->db->ExecuteSQL("update tblsetup set maxselect = 4"));
        QString error;
        QVERIFY(ChoicesStore::ExportChoices(*sam->db, samFile, "Sam", &error));
        const std::optional<Choices> read = ChoicesFile::read(samFile, 4, &error);
        QVERIFY2(read, qPrintable(error));
        QStringList names;
        for (const ChosenName& n : read->names)
            names << n.name;
        QCOMPARE(names, QStringList({"Chloe", "Anna", "Ethan", "Bella"}));
    }

    // The file name offered for an export: never a path, never hidden, whatever the label holds.
    void fileNameForLabel_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << "Sam"
                               << "Sam's choices.quillory.json";
        QTest::newRow("blanks trimmed") << "  Jo Ann "
                                        << "Jo Ann's choices.quillory.json";
        QTest::newRow("a path") << "../../etc/x"
                                << "_._.._etc_x's choices.quillory.json";
        QTest::newRow("hidden") << ".Sam"
                                << "_Sam's choices.quillory.json";
        QTest::newRow("reserved characters") << "a\\b:c*d?e\"f<g>h|i"
                                             << "a_b_c_d_e_f_g_h_i's choices.quillory.json";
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

QTEST_GUILESS_MAIN(TestTogether)
#include "tst_together.moc"
