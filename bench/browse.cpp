// SPDX-License-Identifier: MIT
// browse: how long a browse and its page moves take on catalogues of full size. It builds the
// catalogues in temporary folders (the real one from the names data package when it is there, and a
// synthetic one), then prints the medians of repeated runs and the ratios beside their targets.
#include "BenchSupport.h"
#include "catalog/CatalogWriter.h"
#include "catalog/NewInstallation.h"
#include "data/AccessDialect.h"
#include "data/Database.h"
#include "data/ProgramEnd.h"
#include "search/NameFilter.h"
#include "search/PageQueries.h"
#include "search/PagingEngine.h"
#include "support/QueryPlan.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <sqlcipher/sqlite3.h>
#include <tuple>

namespace {

const Sql kAllNames = Sql("where name_mid = meaning_id ") + "and name_orgid = org_id ";

// The filters as the Search tab composes them.
Sql listBy(int field, int gender, const QString& letter) {
    return NameFilter::ListFilter({field, gender, letter});
}

Sql searchFor(int gender, int condition, const QString& name, const QString& origin = QStringLiteral("All"),
              const QString& meaning = {}) {
    return NameFilter::SearchFilter({gender, condition, name, origin, meaning, false});
}

const Sql kSelectList = "select name_first, name_desc, name_sex, org_desc, meaning_name, name_select ";
const Sql kTables = "from tblmaster, tblmeaning, tblorg ";

// The median of the runs in milliseconds, after one run that warms the cache and the statement.
double medianMs(int runs, const std::function<void()>& body) {
    body();
    QList<double> ms;
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        t.start();
        body();
        ms << double(t.nsecsElapsed()) / 1e6;
    }
    std::sort(ms.begin(), ms.end());
    return ms.at(ms.size() / 2);
}

QString ms(double v) {
    return QString::number(v, 'f', 3).rightJustified(10) + QStringLiteral(" ms");
}

void line(const QString& label, const QString& value) {
    say(QStringLiteral("  %1 %2").arg(label, -40).arg(value));
}

struct Catalogue {
    QString label;
    std::unique_ptr<QTemporaryDir> dir{};
    std::unique_ptr<Database> db{};
    int rows = 0;
};

// Builds an installation folder as the catalogue tool does and connects to it as the program does.
bool build(Catalogue& c, Prompter& prompter, const CatalogueFill& fill) {
    c.dir = std::make_unique<QTemporaryDir>();
    c.db = std::make_unique<Database>(prompter, c.dir->path());
    QString error;
    QElapsedTimer t;
    t.start();
    {
        CatalogWriter writer(*c.db);
        if (!CreateInstallation(*c.db, c.dir->path(), {}, &error) || !fill(writer, &error)) {
            say(QStringLiteral("browse: cannot build the %1 catalogue: %2").arg(c.label, error));
            return false;
        }
        c.rows = writer.rows();
    }
    c.db->CloseDatabase();
    if (!c.db->ConnectDatabase())
        return false;
    const QFileInfo file(c.db->databasePath());
    say(QString());
    say(QStringLiteral(
            "== %1 catalogue: %2 rows, %3 names (name and gender), database %4 MB (encrypted), built in %5 s")
            .arg(c.label)
            .arg(c.rows)
            .arg(c.db->GetFieldValue("select count(*) from (select distinct name_desc, name_sex from tblmaster)"))
            .arg(double(file.size()) / 1e6, 0, 'f', 1)
            .arg(double(t.elapsed()) / 1000.0, 0, 'f', 1));
    return true;
}

Page offsetPage(Database& db, const Sql& filter, int page) {
    std::optional<Rowset> rs = db.OpenRecordset(kSelectList + kTables + filter + AscendingOrder() +
                                                Sql(QStringLiteral("LIMIT 100 OFFSET %1").arg((page - 1) * kPageSize)));
    return rs ? PageFromRowset(*rs, page) : Page();
}

struct Figures {
    int pages = 0;
    QList<int> depths;
    double count = 0, first = 0, browse = 0, last = 0;
    QMap<int, double> forward, backward, offset, lower;
    bool agree = true;
    bool seeks = true;
    QString plan; // the first plan that does not seek
    bool dense = true;
};

// One browse: a filter in one mode, its pages at the depths 2, 100, 1000 and the last. The detailed
// form adds the OFFSET baseline, the lower bound and the ratios.
Figures measure(Database& db, const QString& title, BrowseMode mode, const Sql& filter, int runs, bool detailed) {
    Figures f;
    // The count and the first page as the Search tab states them.
    const Sql countQuery = NameFilter::CountQuery(filter);
    const int count = db.GetFieldValue(countQuery).toInt();
    f.pages = PageCountFor(count);
    for (int p : {2, 100, 1000, f.pages})
        if (p >= 2 && p <= f.pages && !f.depths.contains(p))
            f.depths << p;
    const int catalogueRows = db.GetFieldValue("select count(*) from tblmaster ").toInt();
    const bool dense = IsDenseResult(count, catalogueRows);
    const PageFilter pageFilter = PageFilterFor(filter, mode == BrowseMode::List, dense);
    PagingEngine engine(db, [&](BrowseMode) { return filter; });
    const Sql firstPage = engine.FirstPageQuery(mode, filter, count);
    const auto readFirst = [&] {
        std::optional<Rowset> rs = db.OpenRecordset(firstPage);
        return rs ? PageFromRowset(*rs, 1) : Page();
    };

    f.count = medianMs(runs, [&] { db.GetFieldValue(countQuery); });
    f.first = medianMs(runs, [&] { readFirst(); });
    // The browse as the Search tab runs it: the count, page 1 and the look-ahead of page 2.
    f.browse = medianMs(runs, [&] { engine.StartBrowse(mode, db.GetFieldValue(countQuery).toInt(), readFirst()); });
    f.agree = f.pages < 2 || engine.nextBuffer() == offsetPage(db, filter, 2);

    if (detailed) {
        // The lower bound reads the same rows through an indexed integer sort position.
        db.ExecuteSQL("DROP TABLE IF EXISTS bench_sortpos");
        db.ExecuteSQL("CREATE TABLE bench_sortpos (pos INTEGER PRIMARY KEY, master INTEGER)");
        db.ExecuteSQL(Sql("INSERT INTO bench_sortpos (master) select tblmaster.rowid ") + kTables + filter +
                      AscendingOrder());
    }
    for (int p : f.depths) {
        const Page before = offsetPage(db, filter, p - 1);
        const Page page = offsetPage(db, filter, p);
        Page got;
        // Forward: page p from the last row of page p - 1, the look-ahead after a move to p - 1.
        const Sql next = NextPageQuery(pageFilter, AnchorOf(before.last()));
        f.forward[p] = medianMs(runs, [&] { got = engine.LoadPage(next, p, false); });
        f.agree = f.agree && got == page;
        // Backward: page p - 1 from the first row of page p, the look-ahead after a move back to p.
        const Sql previous = PreviousPageQuery(pageFilter, AnchorOf(page.first()));
        f.backward[p] = medianMs(runs, [&] { got = engine.LoadPage(previous, p - 1, true); });
        f.agree = f.agree && got == before;
        for (const Sql& q : {next + AscendingOrder(), previous + DescendingOrder()}) {
            // Seeking: an index that holds the sort key is searched from the anchor on, and nothing
            // is sorted beyond the rows of equal names.
            const QStringList plan = QueryPlan(db, q);
            const bool seeks = std::any_of(plan.begin(), plan.end(),
                                           [](const QString& step) {
                                               return step.startsWith(QLatin1String("SEARCH TABLE tblmaster USING")) &&
                                                      step.contains(QLatin1String("name_fold"));
                                           }) &&
                               !plan.contains(QLatin1String("USE TEMP B-TREE FOR ORDER BY"));
            if (!seeks && f.seeks)
                f.plan = plan.join(QLatin1String("; "));
            f.seeks = f.seeks && seeks;
        }
        f.dense = dense;
        if (!detailed)
            continue;
        f.offset[p] = medianMs(std::max(3, runs / 4), [&] { got = offsetPage(db, filter, p); });
        const Sql lower =
            kSelectList + "from bench_sortpos, tblmaster, tblmeaning, tblorg " +
            Sql(QStringLiteral("where pos > %1 and pos <= %2 ").arg((p - 1) * kPageSize).arg(p * kPageSize)) +
            "and tblmaster.rowid = master and name_mid = meaning_id and name_orgid = org_id order by pos";
        f.lower[p] = medianMs(runs, [&] {
            std::optional<Rowset> rs = db.OpenRecordset(lower);
            got = PageFromRowset(*rs, p);
        });
        f.agree = f.agree && got == page;
    }
    if (detailed)
        db.ExecuteSQL("DROP TABLE bench_sortpos");
    // ">|": the insert into tbltemp, the read-back, the delete, and the page before it.
    if (f.pages >= 1) {
        f.last = medianMs(runs, [&] { engine.MoveLast(); });
        f.agree = f.agree && engine.current() == offsetPage(db, filter, f.pages) &&
                  db.GetFieldValue("select count(*) from tbltemp") == QLatin1String("0");
    }

    const QString yes = QStringLiteral("yes");
    const QString no = QStringLiteral("NO");
    say(QString());
    say(QStringLiteral("%1: %2 matches, %3 pages (medians of %4 runs)").arg(title).arg(count).arg(f.pages).arg(runs));
    if (!detailed) {
        QStringList forward, backward;
        for (int p : f.depths) {
            forward << QStringLiteral("p%1 %2").arg(p).arg(f.forward[p], 0, 'f', 3);
            backward << QStringLiteral("p%1 %2").arg(p - 1).arg(f.backward[p], 0, 'f', 3);
        }
        line(QStringLiteral("count, first page, whole browse"),
             QStringLiteral("%1, %2, %3 ms").arg(f.count, 0, 'f', 3).arg(f.first, 0, 'f', 3).arg(f.browse, 0, 'f', 3));
        line(QStringLiteral("look-ahead"), forward.join(QLatin1String(", ")) + QStringLiteral(" ms"));
        line(QStringLiteral("backward"), backward.join(QLatin1String(", ")) + QStringLiteral(" ms"));
        line(QStringLiteral("last-page display (>|)"), ms(f.last));
        line(QStringLiteral("page queries seek the sort key"),
             f.seeks   ? yes
             : f.dense ? no + QStringLiteral(": ") + f.plan
                       : QStringLiteral("no: few matches, read through their own index and sorted"));
        line(QStringLiteral("pages agree with OFFSET"), f.agree ? yes : no);
        return f;
    }
    line(QStringLiteral("count"), ms(f.count));
    line(QStringLiteral("first page"), ms(f.first));
    line(QStringLiteral("whole browse (count, first, look-ahead)"), ms(f.browse));
    for (int p : f.depths)
        line(QStringLiteral("look-ahead, page %1").arg(p), ms(f.forward[p]));
    for (int p : f.depths)
        line(QStringLiteral("backward, page %1 from page %2").arg(p - 1).arg(p), ms(f.backward[p]));
    line(QStringLiteral("last-page display (>|)"), ms(f.last));
    for (int p : f.depths)
        line(QStringLiteral("OFFSET baseline, page %1").arg(p), ms(f.offset[p]));
    for (int p : f.depths)
        line(QStringLiteral("lower bound, page %1").arg(p), ms(f.lower[p]));
    line(QStringLiteral("page queries seek the sort key"), f.seeks ? yes : no + QStringLiteral(": ") + f.plan);
    line(QStringLiteral("pages agree with OFFSET and sort position"), f.agree ? yes : no);
    if (f.depths.isEmpty())
        return f;
    // The targets are stated at page 1000; a shorter result shows its deepest page without them.
    const int deep = f.depths.contains(1000) ? 1000 : f.depths.last();
    const bool targets = deep == 1000;
    double worst = 0;
    for (int p : f.depths)
        worst = std::max(worst, f.forward[p] / f.lower[p]);
    say(targets ? QStringLiteral("  ratios (target)") : QStringLiteral("  ratios"));
    line(QStringLiteral("look-ahead / lower bound, worst depth"),
         QString::number(worst, 'f', 2) + (targets ? QStringLiteral(" (<= 2.5)") : QString()));
    line(QStringLiteral("look-ahead page %1 / page 2").arg(deep),
         QString::number(f.forward[deep] / f.forward[2], 'f', 2) + (targets ? QStringLiteral(" (<= 1.3)") : QString()));
    line(QStringLiteral("OFFSET / keyset at page %1").arg(deep),
         QString::number(f.offset[deep] / f.forward[deep], 'f', 0) +
             (targets ? QStringLiteral(" (>= 500)") : QString()));
    return f;
}

// The count once more with the store's default page cache, to show what the connection's cache buys.
void defaultCacheCount(Catalogue& c, int runs) {
    const Sql countQuery = Sql("select count(*) from tblmaster, tblmeaning, tblorg ") + kAllNames;
    c.db->CloseDatabase();
    c.db->ConnectDatabase();
    c.db->runScript("PRAGMA cache_size = 2000");
    const double small = medianMs(runs, [&] { c.db->GetFieldValue(countQuery); });
    c.db->CloseDatabase();
    c.db->ConnectDatabase();
    const double sized = medianMs(runs, [&] { c.db->GetFieldValue(countQuery); });
    say(QString());
    say(QStringLiteral("Page cache of the connection, count of all names:"));
    line(QStringLiteral("store's default cache (2000 pages)"), ms(small));
    line(QStringLiteral("the connection's cache"), ms(sized));
}

void runCatalogue(Catalogue& c, int runs, bool full) {
    Database& db = *c.db;
    const Figures all =
        measure(db, c.label + QStringLiteral(", search mode, all names"), BrowseMode::Search, kAllNames, runs, true);
    measure(db, c.label + QStringLiteral(", list mode by name, \"A\", both"), BrowseMode::List,
            listBy(0, 2, QStringLiteral("A")), runs, true);
    // The other criteria, shortly: the page queries of each must seek as well.
    const QString origin = db.GetFieldValue("select org_desc from tblorg, tblmaster where org_id = name_orgid "
                                            "group by org_desc order by count(*) desc limit 1");
    // The rarest origin and meaning letter that still fill two pages: a filter that few rows pass
    // makes a page query walk far along the sort order, the worst case of the seek.
    const QString rareOrigin = db.GetFieldValue("select org_desc from tblorg, tblmaster where org_id = name_orgid "
                                                "group by org_desc having count(*) > 100 order by count(*) limit 1");
    const QString rareLetter = db.GetFieldValue(
        "select upper(substr(meaning_name, 1, 1)) l from tblmaster, tblmeaning where name_mid = meaning_id and "
        "l between 'A' and 'Z' group by l having count(*) > 100 order by count(*) limit 1");
    const QList<std::tuple<QString, BrowseMode, Sql>> others = {
        {QStringLiteral("list mode by name, \"M\", girls"), BrowseMode::List, listBy(0, 1, QStringLiteral("M"))},
        {QStringLiteral("list mode by meaning, \"A\", both"), BrowseMode::List, listBy(1, 2, QStringLiteral("A"))},
        {QStringLiteral("list mode by origin, \"A\", both"), BrowseMode::List, listBy(2, 2, QStringLiteral("A"))},
        {QStringLiteral("list mode by meaning, \"%1\", both").arg(rareLetter), BrowseMode::List,
         listBy(1, 2, rareLetter)},
        {QStringLiteral("search mode, boys"), BrowseMode::Search, searchFor(0, 0, QString())},
        {QStringLiteral("search mode, starts with \"Ma\", girls"), BrowseMode::Search,
         searchFor(1, 1, QStringLiteral("Ma"))},
        {QStringLiteral("search mode, contains \"ann\""), BrowseMode::Search, searchFor(2, 3, QStringLiteral("ann"))},
        {QStringLiteral("search mode, origin \"%1\"").arg(origin), BrowseMode::Search,
         searchFor(2, 0, QString(), origin)},
        {QStringLiteral("search mode, origin \"%1\"").arg(rareOrigin), BrowseMode::Search,
         searchFor(2, 0, QString(), rareOrigin)},
        {QStringLiteral("search mode, meaning contains \"light\""), BrowseMode::Search,
         searchFor(2, 0, QString(), QStringLiteral("All"), QStringLiteral("light"))},
        {QStringLiteral("search mode, sounds like \"Aiden\""), BrowseMode::Search,
         searchFor(2, 4, QStringLiteral("Aiden"))},
        {QStringLiteral("search mode, sounds like \"Katherine\", girls"), BrowseMode::Search,
         searchFor(1, 4, QStringLiteral("Katherine"))},
    };
    for (const auto& [title, mode, filter] : others)
        measure(db, c.label + QStringLiteral(", ") + title, mode, filter, std::max(3, runs / 2), false);
    defaultCacheCount(c, std::max(3, runs / 4));
    if (full) {
        say(QString());
        line(QStringLiteral("whole browse on the full catalogue"),
             QStringLiteral("%1 ms (target < 100)").arg(all.browse, 0, 'f', 1));
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("browse"));
    // A catalogue that cannot be opened has been reported; the benchmark ends without its figures.
    SetProgramEndHandler([](int) { std::exit(0); });
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times a browse and its page moves on full-size catalogues."));
    parser.addHelpOption();
    const QCommandLineOption data = DataOption();
    const QCommandLineOption synthetic = SyntheticOption();
    const QCommandLineOption runs(QStringLiteral("runs"), QStringLiteral("Runs of each query."), QStringLiteral("n"),
                                  QStringLiteral("21"));
    parser.addOptions({data, synthetic, runs});
    parser.process(app);
    const int nRuns = std::max(1, parser.value(runs).toInt());
    const int nSynthetic = std::max(0, parser.value(synthetic).toInt());
    say(QStringLiteral("browse: SQLCipher on SQLite %1").arg(QString::fromLatin1(sqlite3_libversion())));

    BenchPrompter prompter("browse");
    if (const std::optional<CatalogueFill> fill = FullCatalogueFill("browse", parser.value(data))) {
        Catalogue full{QStringLiteral("full")};
        if (build(full, prompter, *fill))
            runCatalogue(full, nRuns, true);
    }
    if (nSynthetic > 0) {
        Catalogue synth{QStringLiteral("synthetic")};
        if (build(synth, prompter, SyntheticFill(nSynthetic)))
            runCatalogue(synth, nRuns, false);
    }
    return 0;
}
