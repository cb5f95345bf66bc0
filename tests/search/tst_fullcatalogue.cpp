// SPDX-License-Identifier: MIT
// Every list of the full catalogue paged forward and backward: each letter, each of the three list
// fields and each gender, compared with the rows and order computed here from the whole catalogue
// (folded texts, the sort key led by the folded name), without the program's statements. And the
// searches that fold case and accents, and Sounds Like, against the same kind of reference. And the names in
// the same style, read as a parent would.
#include "catalog/CatalogImport.h"
#include "catalog/FiguresTable.h"
#include "catalog/NewInstallation.h"
#include "catalog/NicknameTable.h"
#include "catalog/PopularOrder.h"
#include "catalog/SearchColumns.h"
#include "catalog/ShippedForms.h"
#include "catalog/SourceDatabase.h"
#include "catalog/SpellingTable.h"
#include "catalog/StyleTable.h"
#include "data/BirthsBlob.h"
#include "data/Database.h"
#include "ideas/SameStyle.h"
#include "names/NameFold.h"
#include "names/SpellingGroups.h"
#include "search/BrowseController.h"
#include "search/BrowseCounts.h"
#include "search/NameFilter.h"
#include "search/PageQueries.h"
#include "search/PagingEngine.h"
#include "search/SoundsLike.h"
#include "support/DataPackage.h"
#include "support/ScriptedPrompter.h"
#include "support/TestInstallation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

class tst_fullcatalogue : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // The fixture run: builds the shared store that the other runs read, and checks it holds the catalogue.
    void buildStore() { QVERIFY(m_all.size() > 100000); }
    // One function a list field, so that CTest can run the three at the same time.
    void byName_data() { genders(); }
    void byName() { walkEveryLetter(0); }
    void byMeaning_data() { genders(); }
    void byMeaning() { walkEveryLetter(1); }
    void byOrigin_data() { genders(); }
    void byOrigin() { walkEveryLetter(2); }
    void foldedSearches_data();
    void foldedSearches();
    void soundsLike_data();
    void soundsLike();
    void storedCounts();
    void sameStyle_data();
    void sameStyle();
    // The filters on the figures, against references read from the births data itself.
    void figureFilters();
    // Most given first, alone, with a List letter and with a filter: every row once, in births order.
    void popularOrder_data();
    void popularOrder();

private:
    // The latest year's births of the data package by "name|sex" (lower case, "B"/"G"), read with plain SQL.
    QHash<QString, qint64> latestBirths(int* year = nullptr);
    // A browse walked to its last page and back with the real controller; every row once, or the test fails.
    Page walk(BrowseMode mode, const Sql& filter, BrowseOrder order, int* count);
    QString m_births;
    static void genders();
    void walkEveryLetter(int field);
    // The catalogue's rows in the sort order, read once with a plain statement and sorted here.
    struct Entry {
        PageRow row;
        QString fold[3]; // name, meaning, origin
        std::tuple<QByteArray, QByteArray, QByteArray, QByteArray, QByteArray> key;
    };
    QList<Entry> m_all;
    Page reference(const std::function<bool(const Entry&)>& keep) const;
    Page searchPage(const SearchCriteria& c, int* count);
    QTemporaryDir m_dir;
    ScriptedPrompter m_prompter;
    std::unique_ptr<Database> m_db;
};

void tst_fullcatalogue::initTestCase() {
    const QString package = DataPackageFolder();
    const QString details = package + QStringLiteral("/us-name-details.sqlite");
    m_births = package + QStringLiteral("/us-name-data.sqlite");
    if (!QFileInfo(details).isFile())
        QSKIP("The names data package is not in the cache.");
    // CTest builds the store once (the buildStore run) into QUILLORY_FULL_CATALOGUE and every other run
    // reads it there; a run started by hand without that folder builds its own.
    const QString shared = qEnvironmentVariable("QUILLORY_FULL_CATALOGUE");
    const bool build = shared.isEmpty() || QCoreApplication::arguments().contains(QStringLiteral("buildStore"));
    const QString folder = shared.isEmpty() ? m_dir.path() : shared;
    if (build && !shared.isEmpty()) {
        QVERIFY(QDir(folder).removeRecursively() || !QFileInfo::exists(folder));
        QVERIFY(QDir().mkpath(folder));
    }
    m_db = std::make_unique<Database>(m_prompter, folder);
    if (build) {
        // Built as the catalogue tool builds an installation folder, then connected as the program connects.
        CatalogImport import;
        QString error;
        QVERIFY2(import.readDetails(details, &error), qPrintable(error));
        // The births too, so that the rules that weigh them apply and the figures can be drawn.
        QVERIFY2(import.readBirths(m_births, &error), qPrintable(error));
        {
            CatalogWriter writer(*m_db);
            QVERIFY2(UseShippedForms(writer, &error), qPrintable(error));
            QVERIFY2(CreateInstallation(*m_db, folder, {}, &error), qPrintable(error));
            QVERIFY2(import.write(writer, &error), qPrintable(error));
        }
        // The spellings, the figures and the order most given first, as the tool writes them after the rows.
        QVERIFY2(SpellingTable::Write(*m_db, nullptr, &error), qPrintable(error));
        QVERIFY2(SearchColumns::FillSpelledSounds(*m_db, nullptr, &error), qPrintable(error));
        const NicknameTable::Resolution nicknames = NicknameTable::Shipped();
        QVERIFY2(nicknames.ok(), qPrintable(nicknames.error));
        QVERIFY2(NicknameTable::Write(*m_db, nicknames, &error) && StyleTable::Write(*m_db, nicknames, nullptr, &error),
                 qPrintable(error));
        QVERIFY2(FiguresTable::Write(*m_db, nullptr, &error), qPrintable(error));
        QVERIFY2(m_db->RunInTransaction([&] { return PopularOrder::Write(*m_db, &error); }), qPrintable(error));
        // The browse counts, as the tool stores them last.
        QVERIFY(BrowseCounts::Store(*m_db));
        m_db->CloseDatabase();
    } else {
        QVERIFY2(QFileInfo::exists(folder + QStringLiteral("/Tovin.db")),
                 "The shared full catalogue is missing: run the tst_fullcatalogue_store test first.");
    }
    QVERIFY(m_db->ConnectDatabase());
    std::optional<Rowset> rs = m_db->OpenRecordset(
        "select m.name_first, m.name_desc, m.name_sex, o.org_desc, e.meaning_name, m.name_select from tblmaster m "
        "join tblmeaning e on e.meaning_id = m.name_mid join tblorg o on o.org_id = m.name_orgid");
    QVERIFY(rs);
    // The store's order: UTF-8 bytes with ASCII letters in lower case.
    const auto nocase = [](const QString& t) {
        QByteArray b = t.toUtf8();
        for (char& c : b)
            if (c >= 'A' && c <= 'Z')
                c = char(c + 32);
        return b;
    };
    for (const Page page = PageFromRowset(*rs, 1); const PageRow& r : page) {
        Entry e{r, {NameFold::Fold(r.name), NameFold::Fold(r.meaning), NameFold::Fold(r.origin)}, {}};
        e.key = {nocase(e.fold[0]), nocase(r.name), nocase(r.sex), nocase(r.origin), nocase(r.meaning)};
        m_all.append(std::move(e));
    }
    std::sort(m_all.begin(), m_all.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    QVERIFY(m_all.size() > 100000);
}

Page tst_fullcatalogue::reference(const std::function<bool(const Entry&)>& keep) const {
    Page out;
    for (const Entry& e : m_all)
        if (keep(e))
            out.append(e.row);
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i].number = RowNumber(1, int(i) + 1);
    return out;
}

void tst_fullcatalogue::genders() {
    QTest::addColumn<int>("gender");
    QTest::newRow("boy") << 0;
    QTest::newRow("girl") << 1;
    QTest::newRow("both") << 2;
}

void tst_fullcatalogue::walkEveryLetter(int field) {
    QFETCH(int, gender);
    PagingEngine engine(*m_db, {});
    for (char c = 'A'; c <= 'Z'; ++c) {
        const QString letter(QLatin1Char{c});
        const Sql filter = NameFilter::ListFilter({field, gender, letter});
        const QString start = letter.toLower();
        const QString sex = gender == 0 ? QStringLiteral("B") : QStringLiteral("G");
        const Page all = reference([&](const Entry& e) {
            return e.fold[field].startsWith(start) && (gender == 2 || e.row.sex.compare(sex, Qt::CaseInsensitive) == 0);
        });
        const int count = m_db->GetFieldValue(NameFilter::CountQuery(filter)).toInt();
        QCOMPARE(count, int(all.size()));
        // The stored count is there under the statement the engine renders, and it is the same number.
        QCOMPARE(m_db->GetFieldValue(BrowseCounts::LookupQuery(NameFilter::CountQuery(filter).rendered())),
                 QString::number(all.size()));
        QCOMPARE(engine.MatchCount(filter), QString::number(all.size()));
        const Page first = engine.LoadPage(PageQueryHead() + filter, 1, false);
        engine.StartBrowse(BrowseMode::List, count, first, filter);
        if (all.isEmpty()) {
            QVERIFY(first.isEmpty());
            continue;
        }
        const QByteArray where = letter.toLatin1();
        Page forward = engine.current();
        while (engine.MoveNext()) {
            QVERIFY2(!engine.current().isEmpty(), where);
            forward += engine.current();
        }
        QVERIFY2(engine.pageNumber() == engine.pageCount(), where);
        QVERIFY2(forward == all, where);
        // Backward from the last page, as ">|" reaches it.
        engine.MoveLast();
        QVERIFY2(engine.current() == all.mid((engine.pageCount() - 1) * kPageSize), where);
        Page backward = engine.current();
        while (engine.MovePrevious()) {
            QVERIFY2(!engine.current().isEmpty(), where);
            backward = engine.current() + backward;
        }
        QVERIFY2(engine.pageNumber() == 1, where);
        QVERIFY2(backward == all, where);
        // Names that start with a letter beyond ASCII stand among those of their base letter.
        if (field == 0 && c == 'A' && gender != 1) {
            const auto at = std::find_if(all.begin(), all.end(), [](const PageRow& r) { return r.name == u"Árpád"; });
            QVERIFY(at != all.end());
            QVERIFY(at != all.begin() && NameFold::Fold((at - 1)->name) <= u"arpad");
            QVERIFY(at + 1 != all.end() && NameFold::Fold((at + 1)->name) >= u"arpad");
        }
    }
    QVERIFY(m_prompter.shown().isEmpty());
}

// Every stored count is the count of its own statement, and the search with no criteria, stored too, counts
// what the catalogue holds of each gender.
void tst_fullcatalogue::storedCounts() {
    const QStringList stored = ReadColumn(*m_db, "select count_statement || '|' || count_rows from tblbrowsecount");
    QCOMPARE(stored.size(), BrowseCounts::CountStatements().size());
    for (const Sql& statement : BrowseCounts::CountStatements())
        QVERIFY2(stored.contains(statement.rendered() + u'|' + m_db->GetFieldValue(statement)),
                 qPrintable(statement.rendered()));
    PagingEngine engine(*m_db, {});
    for (const int gender : {0, 1, 2}) {
        const QString sex = gender == 0 ? QStringLiteral("B") : QStringLiteral("G");
        const qsizetype all = std::count_if(m_all.begin(), m_all.end(), [&](const Entry& e) {
            return gender == 2 || e.row.sex.compare(sex, Qt::CaseInsensitive) == 0;
        });
        const Sql filter = NameFilter::SearchFilter({gender, 0, QString(), QStringLiteral("All"), QString(), false});
        QCOMPARE(m_db->GetFieldValue(BrowseCounts::LookupQuery(NameFilter::CountQuery(filter).rendered())),
                 QString::number(all));
        QCOMPARE(engine.MatchCount(filter), QString::number(all));
    }
    QVERIFY(m_prompter.shown().isEmpty());
}

void tst_fullcatalogue::sameStyle_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<int>("firstPeak"); // every neighbour's births peak within these years
    QTest::addColumn<int>("lastPeak");
    QTest::addColumn<QStringList>("typical"); // names of that era, most of which must be among them
    QTest::newRow("Dorothy") << "Dorothy"
                             << "G" << 1905 << 1945 << QStringList{"Mildred", "Ruth",     "Helen",   "Margaret",
                                                                   "Betty",   "Virginia", "Frances", "Evelyn"};
    QTest::newRow("Olivia") << "Olivia"
                            << "G" << 1995 << 2024
                            << QStringList{"Sophia", "Isabella", "Ava", "Amelia", "Abigail", "Chloe", "Mia", "Lily"};
    QTest::newRow("Harold") << "Harold"
                            << "B" << 1900 << 1945
                            << QStringList{"Ralph", "Howard", "Raymond", "Eugene", "Walter", "Arthur", "Earl"};
    QTest::newRow("Kevin") << "Kevin"
                           << "B" << 1945 << 1985
                           << QStringList{"Brian", "Eric", "Timothy", "Jeffrey", "Steven", "Scott", "Mark"};
    // Tony's nearest must never be Anthony, his full name, nor Toni, a spelling.
    QTest::newRow("Tony") << "Tony"
                          << "B" << 1940 << 1980
                          << QStringList{"Steve", "Johnny", "Rodney", "Curtis", "Phillip", "Troy"};
}

// A name's nearest by the shape of its popularity are names of its generation, and none of them is a spelling,
// a nickname or a full name of it.
void tst_fullcatalogue::sameStyle() {
    QFETCH(QString, name);
    QFETCH(QString, sex);
    QFETCH(int, firstPeak);
    QFETCH(int, lastPeak);
    QFETCH(QStringList, typical);
    // The first column of the first row as stored: the blobs are read whole.
    const auto blobOf = [&](const Sql& sql) {
        std::optional<Rowset> rs = m_db->OpenRecordset(sql);
        return rs && !rs->isEOF() ? rs->field(0).toByteArray() : QByteArray();
    };
    const QList<SameStyle::Neighbour> stored =
        SameStyle::Unpack(blobOf(Sql("select style_near from tblstyle where style_name = ") + Sql::value(name) +
                                 " and style_sex = " + Sql::value(sex) + " "));
    const QStringList nicknames =
        ReadColumn(*m_db, (Sql("select nick_short from tblnickname where nick_full = ") + Sql::value(name) +
                           " union select nick_full from tblnickname where nick_short = " + Sql::value(name))
                              .rendered());
    QStringList neighbours;
    for (const SameStyle::Neighbour& n : stored) {
        const QString& other = n.name;
        neighbours << other;
        const QList<BirthsBlob::Year> years =
            BirthsBlob::Decode(blobOf(Sql("select births_years from tblbirths where births_name = ") +
                                      Sql::value(other) + " and births_sex = " + Sql::value(sex) + " "));
        const auto peak = std::max_element(years.begin(), years.end(),
                                           [](const auto& a, const auto& b) { return a.births < b.births; });
        QVERIFY2(
            peak != years.end() && peak->year >= firstPeak && peak->year <= lastPeak,
            qPrintable(other + QStringLiteral(" peaked in ") + QString::number(peak == years.end() ? 0 : peak->year)));
        QVERIFY2(NameFold::Fold(other) != NameFold::Fold(name) && !SpellingGroups::AreSpellings(name, other) &&
                     !nicknames.contains(other, Qt::CaseInsensitive),
                 qPrintable(other));
    }
    QCOMPARE(neighbours.size(), StyleTable::kNeighbours);
    const qsizetype found =
        std::count_if(typical.begin(), typical.end(), [&](const QString& t) { return neighbours.contains(t); });
    QVERIFY2(found >= typical.size() / 2 + 1, qPrintable(neighbours.join(QStringLiteral(", "))));
}

// The first page and the count of a search, as the Search tab runs them.
Page tst_fullcatalogue::searchPage(const SearchCriteria& c, int* count) {
    const Sql filter = NameFilter::SearchFilter(
        c, c.nameCondition == 4 ? SoundsLike::Keys(*m_db, c.name, SoundsLike::EspeakIpa) : QStringList());
    *count = m_db->GetFieldValue(NameFilter::CountQuery(filter)).toInt();
    std::optional<Rowset> rs = m_db->OpenRecordset(NameFilter::FirstPageQuery(BrowseMode::Search, filter));
    return rs ? PageFromRowset(*rs, 1) : Page();
}

void tst_fullcatalogue::foldedSearches_data() {
    QTest::addColumn<int>("condition"); // 0 to 3 the name, -1 the meaning
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("found"); // a name among the rows
    for (const char* meaning : {"éibhlín", "EIBHLIN", "Eibhlin", "ÉIBHLÍN"})
        QTest::addRow("meaning %s", meaning) << -1 << QString::fromUtf8(meaning) << QString();
    QTest::newRow("arpad exact") << 0 << QStringLiteral("arpad") << QStringLiteral("Árpád");
    QTest::newRow("ARPAD starts") << 1 << QStringLiteral("ARPAD") << QStringLiteral("Árpád");
    QTest::newRow("árpád contains") << 3 << QStringLiteral("árpád") << QStringLiteral("Árpád");
    QTest::newRow("lukasz") << 0 << QStringLiteral("lukasz") << QStringLiteral("Łukasz");
    QTest::newRow("ozlem") << 1 << QStringLiteral("ozlem") << QStringLiteral("Özlem");
    QTest::newRow("sefa") << 0 << QStringLiteral("SEFA") << QStringLiteral("Şefâ");
    QTest::newRow("zoe ends") << 2 << QStringLiteral("oë") << QStringLiteral("Zoe");
    QTest::newRow("wildcard with accent") << 1 << QStringLiteral("á_p%d") << QStringLiteral("Árpád");
}

void tst_fullcatalogue::foldedSearches() {
    QFETCH(int, condition);
    QFETCH(QString, typed);
    QFETCH(QString, found);
    const SearchCriteria c{2,
                           std::max(condition, 0),
                           condition < 0 ? QString() : typed,
                           QStringLiteral("All"),
                           condition < 0 ? typed : QString(),
                           false};
    const QString f = NameFold::Fold(typed);
    // "like" on the folded texts: "%" any run of characters, "_" one, as a regular expression.
    const QString pattern = condition == 0   ? QString()
                            : condition == 1 ? f + u'%'
                            : condition == 2 ? u'%' + f
                                             : u'%' + f + u'%';
    QString rx = QStringLiteral("(?s)\\A");
    for (const uint ch : pattern.toUcs4())
        rx += ch == '%'   ? QStringLiteral(".*")
              : ch == '_' ? QStringLiteral(".")
                          : QRegularExpression::escape(QString::fromUcs4(reinterpret_cast<const char32_t*>(&ch), 1));
    const QRegularExpression like(rx + QStringLiteral("\\z"));
    const Page all = reference([&](const Entry& e) {
        return condition == 0 ? e.fold[0] == f : like.match(e.fold[condition < 0 ? 1 : 0]).hasMatch();
    });
    int count = 0;
    const Page page = searchPage(c, &count);
    QVERIFY(count > 0);
    QCOMPARE(count, int(all.size()));
    QCOMPARE(page, all.mid(0, kPageSize));
    if (!found.isEmpty())
        QVERIFY(std::any_of(all.begin(), all.end(), [&](const PageRow& r) { return r.name == found; }));
    QVERIFY(m_prompter.shown().isEmpty());
}

void tst_fullcatalogue::soundsLike_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("among");    // names the result holds, besides others that sound alike
    QTest::addColumn<QStringList>("notAmong"); // names spelled or keyed alike that sound otherwise
    QTest::newRow("Aiden") << QStringLiteral("Aiden") << QStringList{"Aiden", "Aidan", "Ayden", "Aden", "Aedan"}
                           << QStringList{"Ethan", "Jayden", "Whitney", "Eden", "Auden", "Athen"};
    QTest::newRow("Katherine") << QStringLiteral("Katherine") << QStringList{"Katherine", "Kathryn", "Katharine"}
                               << QStringList{"Katerina", "Kaitlyn", "Katrina"};
    QTest::newRow("Muhammad") << QStringLiteral("Muhammad")
                              << QStringList{"Muhammad", "Mohammed", "Mohammad", "Mohamed", "Mohamad"}
                              << QStringList{"Mahmoud", "Hamid"};
    QTest::newRow("Jackson") << QStringLiteral("Jackson") << QStringList{"Jackson", "Jaxson", "Jaxon"}
                             << QStringList{"Jack", "Jason", "Jamison"};
    QTest::newRow("Sean") << QStringLiteral("Sean") << QStringList{"Sean", "Shawn", "Shaun"}
                          << QStringList{"Sam", "Seana", "Sian"};
    QTest::newRow("Emma") << QStringLiteral("Emma") << QStringList{"Emma", "Emmah"}
                          << QStringList{"Jamie", "Jimmy", "Amy", "Emmy"};
    QTest::newRow("Sophia") << QStringLiteral("Sophia") << QStringList{"Sophia", "Sofia"}
                            << QStringList{"Xavier", "Sophie"};
    QTest::newRow("Michael") << QStringLiteral("Michael") << QStringList{"Michael", "Micheal"}
                             << QStringList{"Makayla", "Miguel", "Michelle"};
    QTest::newRow("Milo") << QStringLiteral("Milo") << QStringList{"Milo", "Mylo"} << QStringList{"Myla", "Mila"};
    // A text the catalogue does not hold is read by espeak-ng, where the machine has it.
    QTest::newRow("not a catalogue name") << QStringLiteral("Kaythrin") << QStringList{} << QStringList{"Katrina"};
    QTest::newRow("lower case, wildcards as letters")
        << QStringLiteral("aiden%") << QStringList{} << QStringList{"Ethan"};
}

void tst_fullcatalogue::soundsLike() {
    QFETCH(QString, typed);
    QFETCH(QStringList, among);
    QFETCH(QStringList, notAmong);
    // Every row of the names the typed name's keys hold, read straight from the sound table.
    const QStringList keys = SoundsLike::Keys(*m_db, typed, SoundsLike::EspeakIpa);
    QSet<QString> names;
    for (const QString& k : keys)
        for (const QString& n :
             ReadColumn(*m_db, QStringLiteral("select sound_name from tblsound where sound_key = '%1'")
                                   .arg(QString(k).replace(QLatin1Char('\''), QStringLiteral("''")))))
            names.insert(n.toLower());
    const Page all = reference([&](const Entry& e) { return names.contains(e.row.name.toLower()); });
    for (const QString& name : among)
        QVERIFY2(std::any_of(all.begin(), all.end(), [&](const PageRow& r) { return r.name == name; }),
                 qPrintable(name));
    for (const QString& name : notAmong)
        QVERIFY2(std::none_of(all.begin(), all.end(), [&](const PageRow& r) { return r.name == name; }),
                 qPrintable(name));
    for (const int gender : {2, 0}) {
        int count = 0;
        const Page page = searchPage({gender, 4, typed, QStringLiteral("All"), QString(), false}, &count);
        Page expected = all;
        if (gender == 0)
            expected.removeIf([](const PageRow& r) { return r.sex != u"B"; });
        for (qsizetype i = 0; i < expected.size(); ++i)
            expected[i].number = RowNumber(1, int(i) + 1);
        QCOMPARE(count, int(expected.size()));
        QCOMPARE(page, expected.mid(0, kPageSize));
    }
    QVERIFY(m_prompter.shown().isEmpty());
}

QTEST_GUILESS_MAIN(tst_fullcatalogue)
#include "tst_fullcatalogue.moc"

QHash<QString, qint64> tst_fullcatalogue::latestBirths(int* year) {
    QHash<QString, qint64> out;
    SourceDatabase data;
    QString error;
    if (!data.open(m_births, &error))
        return out;
    Statement last = data.prepare("select max(year) from usNameData", &error);
    if (!last.next())
        return out;
    const qlonglong latest = last.integer(0);
    if (year)
        *year = int(latest);
    Statement rows = data.prepare("select name, sex, births from usNameData where year = ?", &error);
    if (!rows.bind({latest}))
        return out;
    while (rows.next())
        out.insert(rows.text(0).toLower() + (rows.text(1) == u"M" ? QStringLiteral("|b") : QStringLiteral("|g")),
                   rows.integer(2));
    return out;
}

Page tst_fullcatalogue::walk(BrowseMode mode, const Sql& filter, BrowseOrder order, int* count) {
    BrowseController browse(*m_db);
    const BrowseView first = browse.Browse(mode, filter, order);
    *count = first.status ? int(LeadingNumber(*first.status)) : -1;
    Page forward = browse.current();
    QSet<QString> seen;
    const auto key = [](const PageRow& r) { return r.name + u'|' + r.sex + u'|' + r.origin; };
    while (browse.MoveNext())
        forward += browse.current();
    for (qsizetype i = 0; i < forward.size(); ++i) {
        seen.insert(key(forward.at(i)));
        if (forward.at(i).number != QString::number(i + 1))
            return {};
    }
    if (seen.size() != forward.size() || forward.size() != *count)
        return {};
    if (forward.isEmpty())
        return forward;
    // Back from the last page, as ">|" reaches it, to page 1: the same rows in the same order.
    browse.MoveLast();
    Page backward = browse.current();
    while (browse.MovePrevious())
        backward = browse.current() + backward;
    if (backward != forward || browse.pageNumber() != 1)
        return {};
    return forward;
}

void tst_fullcatalogue::figureFilters() {
    int year = 0;
    const QHash<QString, qint64> births = latestBirths(&year);
    QVERIFY(year >= 2020);
    BrowseController compose(*m_db);
    const auto search = [&](int gender, const FigureFilters& f) {
        BrowseCriteria c;
        c.search = {gender, 0, QString(), QStringLiteral("All"), QString(), false};
        c.figures = f;
        return compose.FilterFor(BrowseMode::Search, c);
    };
    const auto names = [](const Page& page) {
        QSet<QString> out;
        for (const PageRow& r : page)
            out.insert(r.name.toLower());
        return out;
    };

    // Top 100 for girls: the names of the latest year with at least the births of its 100th girls' name (names
    // with equal births share a rank).
    FigureFilters top;
    top.band = FigureFilters::Top100;
    int count = 0;
    const Page topGirls = walk(BrowseMode::Search, search(1, top), BrowseOrder::Name, &count);
    QVERIFY(count >= 100);
    QList<qint64> girls;
    for (auto i = births.cbegin(); i != births.cend(); ++i)
        if (i.key().endsWith(u"|g"))
            girls << i.value();
    std::sort(girls.begin(), girls.end(), std::greater<>());
    QSet<QString> expected;
    for (auto i = births.cbegin(); i != births.cend(); ++i)
        if (i.key().endsWith(u"|g") && i.value() >= girls.at(99))
            expected.insert(i.key().chopped(2));
    QCOMPARE(names(topGirls), expected);
    for (const PageRow& r : topGirls)
        QCOMPARE(r.sex, QStringLiteral("G"));

    // Both: each row in the band of its own sex, so Olivia the girl is there and Olivia the boy is not.
    QList<qint64> boys;
    for (auto i = births.cbegin(); i != births.cend(); ++i)
        if (i.key().endsWith(u"|b"))
            boys << i.value();
    std::sort(boys.begin(), boys.end(), std::greater<>());
    const Page topBoth = walk(BrowseMode::Search, search(2, top), BrowseOrder::Name, &count);
    qsizetype girlRows = 0;
    for (const PageRow& r : topBoth) {
        const bool girl = r.sex == u"G";
        girlRows += girl;
        QVERIFY2(births.value(r.name.toLower() + (girl ? QStringLiteral("|g") : QStringLiteral("|b"))) >=
                     (girl ? girls.at(99) : boys.at(99)),
                 qPrintable(r.name + u' ' + r.sex));
    }
    QCOMPARE(girlRows, topGirls.size());
    QVERIFY(std::any_of(topBoth.begin(), topBoth.end(), [](const PageRow& r) { return r.name == u"Olivia"; }));
    QVERIFY(std::none_of(topBoth.begin(), topBoth.end(),
                         [](const PageRow& r) { return r.name == u"Olivia" && r.sex == u"B"; }));

    // Unisex, Both: the names that parents give boys and girls alike, each row by the share of its own sex.
    FigureFilters unisex;
    unisex.balance = FigureFilters::Unisex;
    const Page both = walk(BrowseMode::Search, search(2, unisex), BrowseOrder::Name, &count);
    QVERIFY(count > 0);
    const QSet<QString> balanced = names(both);
    // Avery is not among them: of its births since 2005, 21% are boys', outside the 30% to 70% of unisex.
    for (const char* name : {"riley", "quinn"})
        QVERIFY2(balanced.contains(QLatin1String(name)), name);
    QVERIFY(!balanced.contains(QStringLiteral("avery")));
    QVERIFY(!balanced.contains(QStringLiteral("olivia")));
    QVERIFY(!balanced.contains(QStringLiteral("liam")));

    // With List: by name "R", Both, Unisex gives exactly the rows of that search whose name folds to an "r" start.
    BrowseCriteria list;
    list.list = {0, 2, QStringLiteral("R")};
    list.figures = unisex;
    const Page listed = walk(BrowseMode::List, compose.FilterFor(BrowseMode::List, list), BrowseOrder::Name, &count);
    Page fromSearch;
    for (const PageRow& r : both)
        if (NameFold::Fold(r.name).startsWith(u'r'))
            fromSearch.append(r);
    QCOMPARE(listed.size(), fromSearch.size());
    for (qsizetype i = 0; i < listed.size(); ++i)
        QCOMPARE(AnchorOf(listed.at(i)).name, AnchorOf(fromSearch.at(i)).name);
    QVERIFY(m_prompter.shown().isEmpty());
}

void tst_fullcatalogue::popularOrder_data() {
    QTest::addColumn<bool>("list");  // a List by name "A", else a search without criteria
    QTest::addColumn<int>("gender"); // 0 boy, 1 girl, 2 both
    QTest::addColumn<int>("band");   // FigureFilters::Band
    QTest::addColumn<QStringList>("first");
    QTest::newRow("boys") << false << 0 << int(FigureFilters::AnyBand) << QStringList{"Liam", "Noah", "Oliver"};
    QTest::newRow("boys, top 1,000") << false << 0 << int(FigureFilters::Top1000)
                                     << QStringList{"Liam", "Noah", "Oliver"};
    QTest::newRow("both, list A") << true << 2 << int(FigureFilters::AnyBand) << QStringList{};
    QTest::newRow("girls, list A, less common") << true << 1 << int(FigureFilters::LessCommon) << QStringList{};
}

void tst_fullcatalogue::popularOrder() {
    QFETCH(bool, list);
    QFETCH(int, gender);
    QFETCH(int, band);
    QFETCH(QStringList, first);
    const QHash<QString, qint64> births = latestBirths();
    BrowseCriteria c;
    c.list = {0, gender, QStringLiteral("A")};
    c.search = {gender, 0, QString(), QStringLiteral("All"), QString(), false};
    c.figures.band = band;
    c.order = BrowseOrder::MostGiven;
    BrowseController compose(*m_db);
    const BrowseMode mode = list ? BrowseMode::List : BrowseMode::Search;
    const Sql filter = compose.FilterFor(mode, c);
    int count = 0;
    const Page rows = walk(mode, filter, BrowseOrder::MostGiven, &count);
    QVERIFY(count > 0);
    QCOMPARE(rows.size(), qsizetype(count));
    // A name stands on one row per origin: the first names, each once.
    QStringList leading;
    for (const PageRow& r : rows)
        if (leading.size() < first.size() && !leading.contains(r.name))
            leading << r.name;
    if (!first.isEmpty())
        QCOMPARE(leading, first);
    // The same rows as in name order, each once, ordered by the data's births, most first.
    int byName = 0;
    const Page named = walk(mode, filter, BrowseOrder::Name, &byName);
    QCOMPARE(byName, count);
    QSet<QString> a, b;
    for (const PageRow& r : rows)
        a.insert(r.name + u'|' + r.sex + u'|' + r.origin);
    for (const PageRow& r : named)
        b.insert(r.name + u'|' + r.sex + u'|' + r.origin);
    QCOMPARE(a, b);
    qint64 before = std::numeric_limits<qint64>::max();
    for (const PageRow& r : rows) {
        // A catalogue spelling the data holds folded or joined (Noé as "noe") has that spelling's births.
        QString joined = NameFold::Fold(r.name);
        joined.remove(QRegularExpression(QStringLiteral("[\\s'’-]")));
        const qint64 n =
            births.value(r.name.toLower() + u'|' + r.sex.toLower(), births.value(joined + u'|' + r.sex.toLower(), 0));
        QVERIFY2(n <= before, qPrintable(r.name));
        before = n;
        if (list)
            QVERIFY(NameFold::Fold(r.name).startsWith(u'a'));
    }
    QVERIFY(m_prompter.shown().isEmpty());
}
