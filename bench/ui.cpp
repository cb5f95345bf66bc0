// SPDX-License-Identifier: MIT
// ui: how long the parent waits for each action of the real windows, offscreen, on catalogues of full
// size. For every action it prints the median time of the handler and of the handler with the repaint
// it causes, the first (cold) run, and a floor measured in the same run, with the ratio beside its
// target. The start-up and the memory are measured on child processes: the program's own start
// (ui_start) against bare Qt programs (floor_widgets, floor_textbrowser). First,
// when it is built and $DISPLAY is set, it runs ui_x: the real program on that X server, timed from
// the input event to the last repaint.
#include "BenchMarks.h"
#include "BenchSupport.h"
#include "ProcessTree.h"
#include "catalog/CatalogWriter.h"
#include "catalog/NewInstallation.h"
#include "data/Database.h"
#include "data/InstalledFiles.h"
#include "data/ProgramEnd.h"
#include "namecard/NameCard.h"
#include "namecard/frmNameCard.h"
#include "names/DoubleMetaphone.h"
#include "reports/ReportHtml.h"
#include "reports/ReportRows.h"
#include "reports/frmPrintTopN.h"
#include "search/BrowseCounts.h"
#include "search/CriteriaPanel.h"
#include "search/NameFilter.h"
#include "search/NameSelection.h"
#include "search/PageQueries.h"
#include "search/PagingEngine.h"
#include "shell/frmInfo.h"
#include "shell/frmSplash.h"
#include "widgets/FlexGrid.h"

#ifdef QUILLORY_BENCH_FULL_CATALOGUE
#include "catalog/FiguresTable.h"
#include "catalog/PopularOrder.h"
#include "catalog/PopularPage.h"
#include "catalog/SpellingTable.h"
#endif

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <utility>

namespace {

PaintCounter* s_paints = nullptr;

double median(QList<double> v) {
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

// The nearest-rank percentile of samples.
double percentile(QList<double> v, double p) {
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    const auto rank = qsizetype(std::ceil(p / 100.0 * double(v.size())));
    return v.at(std::clamp<qsizetype>(rank - 1, 0, v.size() - 1));
}

// The samples of one action in milliseconds; the first is the cold run, the others give the medians.
struct Samples {
    QList<double> handler, total;
    void add(double h, double t) {
        handler << h;
        total << t;
    }
    bool empty() const { return handler.isEmpty(); }
    double firstTotal() const { return total.isEmpty() ? 0 : total.first(); }
    double medianHandler() const { return median(handler.size() > 1 ? handler.mid(1) : handler); }
    double medianTotal() const { return median(total.size() > 1 ? total.mid(1) : total); }
    double p90Total() const { return percentile(total.size() > 1 ? total.mid(1) : total, 90); }
};

double msSince(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

// One run of an action: the handler, then the repaint it causes.
void timeOnce(Samples& s, const std::function<void()>& act) {
    QElapsedTimer t;
    t.start();
    act();
    const double h = msSince(t);
    s_paints->settle();
    s.add(h, msSince(t));
}

// The first run and then runs more, each after its untimed preparation.
Samples timeRuns(int runs, const std::function<void()>& prepare, const std::function<void()>& act) {
    Samples s;
    for (int i = 0; i <= runs; ++i) {
        if (prepare) {
            prepare();
            s_paints->settle();
        }
        timeOnce(s, act);
    }
    return s;
}

// A query's median time in milliseconds, after one warming run.
double queryMs(Database& db, const Sql& sql, int runs) {
    db.GetFieldValue(sql);
    QList<double> v;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        db.GetFieldValue(sql);
        v << msSince(t);
    }
    return median(v);
}

double medianMsOf(int runs, const std::function<void()>& body) {
    body();
    QList<double> v;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        body();
        v << msSince(t);
    }
    return median(v);
}

bool waitFor(const std::function<bool()>& done, int ms = 30000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// Runs the event loop until nothing of the window has been painted for a quiet interval (150 ms) and
// answers when its last paint ended, in ms after t; 5 s at most.
class WindowPaints : public QObject {
public:
    explicit WindowPaints(QWidget* window) : m_window(window) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == m_window)
            m_painted = true;
        return QObject::eventFilter(watched, event);
    }
    bool takePainted() { return std::exchange(m_painted, false); }

private:
    QWidget* m_window;
    bool m_painted = false;
};

double lastRepaintMs(QWidget* window, const QElapsedTimer& t) {
    WindowPaints paints(window);
    double last = double(t.nsecsElapsed()) / 1e6;
    QElapsedTimer quiet;
    quiet.start();
    while (quiet.elapsed() < 150 && t.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // The paint is done when the event that made it returns.
        if (paints.takePainted()) {
            last = double(t.nsecsElapsed()) / 1e6;
            quiet.restart();
        }
    }
    return last;
}

QString fmt(double v, int decimals = 1) {
    return QString::number(v, 'f', decimals);
}

// ---------------------------------------------------------------------------------------------------
// The catalogues: installation folders as the catalogue tool makes them.

struct Catalogue {
    QString label;
    std::unique_ptr<QTemporaryDir> dir{};
    int rows = 0;
    QString folder() const { return dir->path(); }
};

bool copyInstallFiles(const QString& folder, const QString& data) {
    QDirIterator it(QStringLiteral(QUILLORY_INSTALL_DIR), QDir::Files);
    bool ok = true;
    while (it.hasNext()) {
        const QString source = it.next();
        ok = QFile::copy(source, QDir(folder).filePath(QFileInfo(source).fileName())) && ok;
    }
    const QString popular = QDir(folder).filePath(QStringLiteral("popular.htm"));
#ifdef QUILLORY_BENCH_FULL_CATALOGUE
    PopularNames names;
    QString error;
    if (ReadPopularNames(QDir(data).filePath(QStringLiteral("us-name-data.sqlite")), kPopularCount, &names, &error)) {
        QFile f(popular);
        if (f.open(QIODevice::WriteOnly) && f.write(PopularPageHtml(names).toUtf8()) > 0)
            return ok;
    }
#else
    Q_UNUSED(data);
#endif
    // Without the births data the pane shows another page of the same kind.
    return QFile::copy(QDir(folder).filePath(QStringLiteral("things.htm")), popular) && ok;
}

bool build(Catalogue& c, Prompter& prompter, const QString& data, const CatalogueFill& fill, bool spellings = false) {
    c.dir = std::make_unique<QTemporaryDir>();
    Database db(prompter, c.folder());
    QString error;
    QElapsedTimer t;
    t.start();
    {
        CatalogWriter writer(db);
        if (!CreateInstallation(db, c.folder(), {}, &error) || !fill(writer, &error)) {
            say(QStringLiteral("ui: cannot build the %1 catalogue: %2").arg(c.label, error));
            return false;
        }
        c.rows = writer.rows();
    }
#ifdef QUILLORY_BENCH_FULL_CATALOGUE
    // The other spellings and the years of the births, which the name card shows.
    SpellingTable::Figures figures;
    if (spellings && !SpellingTable::Write(db, &figures, &error))
        say(QStringLiteral("ui: no spellings in the %1 catalogue: %2").arg(c.label, error));
    // The figures that the filters read, and the order most given first that follows them.
    FiguresTable::Counts figureCounts;
    if (spellings && (!FiguresTable::Write(db, &figureCounts, &error) ||
                      !db.RunInTransaction([&] { return PopularOrder::Write(db, &error); })))
        say(QStringLiteral("ui: no figures in the %1 catalogue: %2").arg(c.label, error));
#else
    Q_UNUSED(spellings);
#endif
    // The browse counts, as the catalogue tool stores them last.
    int counts = 0;
    QElapsedTimer countTimer;
    countTimer.start();
    if (!BrowseCounts::Store(db, &counts))
        say(QStringLiteral("ui: the browse counts of the %1 catalogue could not be stored").arg(c.label));
    const double countSeconds = double(countTimer.elapsed()) / 1000.0;
    db.CloseDatabase();
    if (!copyInstallFiles(c.folder(), data))
        say(QStringLiteral("ui: some pages or pictures could not be copied into the %1 installation").arg(c.label));
    say(QString());
    say(QStringLiteral("== %1 catalogue: %2 rows, built in %3 s (of them %4 browse counts stored in %5 s)")
            .arg(c.label)
            .arg(c.rows)
            .arg(double(t.elapsed()) / 1000.0, 0, 'f', 1)
            .arg(counts)
            .arg(countSeconds, 0, 'f', 1));
    return true;
}

// ---------------------------------------------------------------------------------------------------
// The results, printed as one table a catalogue.

struct Row {
    QString action;
    Samples samples;     // empty: the action does not exist yet
    double floor = -1;   // ms; < 0: none
    QString floorWhat{}; // what the floor is
    QString target{};    // the ratio that the target is stated for, and the target
    QString store{};     // where a browse's time goes
};

void printRows(const QList<Row>& rows, int runs) {
    say(QStringLiteral("  %1 %2 %3 %4 %5 %6 %7  %8")
            .arg(QStringLiteral("action (medians of %1 runs, ms)").arg(runs), -58)
            .arg(QStringLiteral("handler"), 9)
            .arg(QStringLiteral("+repaint"), 9)
            .arg(QStringLiteral("p90"), 9)
            .arg(QStringLiteral("first"), 9)
            .arg(QStringLiteral("floor"), 9)
            .arg(QStringLiteral("ratio"), 7)
            .arg(QStringLiteral("target")));
    for (const Row& r : rows) {
        if (r.samples.empty()) {
            say(QStringLiteral("  %1 %2").arg(r.action, -58).arg(QStringLiteral("n/a until built")));
            continue;
        }
        const double total = r.samples.medianTotal();
        say(QStringLiteral("  %1 %2 %3 %4 %5 %6 %7  %8")
                .arg(r.action, -58)
                .arg(fmt(r.samples.medianHandler()), 9)
                .arg(fmt(total), 9)
                .arg(fmt(r.samples.p90Total()), 9)
                .arg(fmt(r.samples.firstTotal()), 9)
                .arg(r.floor >= 0 ? fmt(r.floor, 2) : QStringLiteral("-"), 9)
                .arg(r.floor > 0 ? fmt(total / r.floor) + QLatin1Char('x') : QStringLiteral("-"), 7)
                .arg(r.target));
    }
    say(QStringLiteral("  floors:"));
    for (const Row& r : rows)
        if (!r.floorWhat.isEmpty())
            say(QStringLiteral("    %1 %2").arg(r.action + QLatin1Char(':'), -58).arg(r.floorWhat));
    say(QStringLiteral("  where a browse's time goes (its statements timed alone, medians):"));
    for (const Row& r : rows)
        if (!r.store.isEmpty())
            say(QStringLiteral("    %1 %2").arg(r.action + QLatin1Char(':'), -58).arg(r.store));
}

// ---------------------------------------------------------------------------------------------------
// Start-up and memory, on child processes.

// The memory of a process tree in kB. The PSS shares each page among all the processes of the machine
// that map it, so other programs using the same libraries lower it a little.
struct TreePss {
    long long kb = 0;
    int processes = 0;
    int unreadable = 0;
};

TreePss treePss(qint64 root) {
    TreePss t;
    for (qint64 pid : processTree(root)) {
        const long long kb = rollupKb(pid, "Pss");
        ++t.processes;
        if (kb < 0) {
            ++t.unreadable;
            continue;
        }
        t.kb += kb;
    }
    return t;
}

// One run of a child program: its marks in ms after the start, its values in ms, and the memory of its
// process tree when it said "ready".
struct ChildRun {
    bool ok = false;
    QMap<QString, double> marks;
    QMultiMap<QString, double> values;
    TreePss pss;
};

ChildRun runChild(const QString& program, const QStringList& arguments) {
    ChildRun run;
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const long long start = MonotonicNs();
    p.start(program, arguments);
    if (!p.waitForStarted(10000)) {
        say(QStringLiteral("ui: cannot start %1").arg(program));
        return run;
    }
    QByteArray pending;
    QList<qint64> tree;
    QElapsedTimer t;
    t.start();
    bool finished = false;
    while (!finished && t.elapsed() < 60000) {
        finished = p.waitForFinished(0) || p.state() == QProcess::NotRunning;
        p.waitForReadyRead(finished ? 0 : 20);
        pending += p.readAllStandardOutput();
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QList<QByteArray> words = pending.left(end).split(' ');
            pending.remove(0, end + 1);
            if (words.size() != 3)
                continue;
            const QString name = QString::fromLatin1(words.at(1));
            if (words.at(0) == "mark")
                run.marks.insert(name, double(words.at(2).toLongLong() - start) / 1e6);
            else if (words.at(0) == "value")
                run.values.insert(name, double(words.at(2).toLongLong()) / 1e6);
            if (words.at(0) == "mark" && name == QLatin1String("ready")) {
                tree = processTree(p.processId());
                run.pss = treePss(p.processId());
                p.write("\n");
                p.waitForBytesWritten(1000);
            }
        }
    }
    if (p.state() != QProcess::NotRunning) {
        say(QStringLiteral("ui: %1 did not end within a minute; stopped").arg(QFileInfo(program).fileName()));
        p.kill();
        p.waitForFinished(5000);
        return run;
    }
    run.ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    // The engine's helpers end a little after the program; one still there would share its pages with
    // the next child and lower that one's PSS.
    QElapsedTimer gone;
    gone.start();
    while (gone.elapsed() < 10000 && std::any_of(tree.cbegin(), tree.cend(), isRunning))
        QThread::msleep(5);
    return run;
}

struct StartFigures {
    QList<double> splash, okToMain, okToPane, okToPanes, okHandler, bareWidgets, bareWebShown, bareWebLoaded, listCold,
        listWarm, listColdHandler;
    QList<double> pssMain, pssBare;
    TreePss lastMain, lastBare;
};

QString memoryText(const QList<double>& kb) {
    return QStringLiteral("%1 MB").arg(median(kb) / 1024.0, 0, 'f', 1);
}

void measureStart(const Catalogue& c, int runs, QList<Row>& rows, QList<Row>& memory) {
    const QString dir = QCoreApplication::applicationDirPath();
    const QString splashPicture = QDir(c.folder()).filePath(QStringLiteral("splash.jpg"));
    const QString page = QDir(c.folder()).filePath(QStringLiteral("things.htm"));
    StartFigures f;
    int failed = 0;
    // The programs take turns, so that each sees the machine as the others do.
    for (int i = 0; i <= runs; ++i) {
        const ChildRun app = runChild(dir + QStringLiteral("/ui_start"), {c.folder()});
        const ChildRun bare = runChild(dir + QStringLiteral("/floor_widgets"), {splashPicture});
        const ChildRun web = runChild(dir + QStringLiteral("/floor_textbrowser"), {page});
        if (!app.ok || !bare.ok || !web.ok || !app.marks.contains(QStringLiteral("main-window"))) {
            ++failed;
            continue;
        }
        const double ok = app.marks.value(QStringLiteral("ok"));
        f.splash << app.marks.value(QStringLiteral("splash"));
        f.okHandler << app.marks.value(QStringLiteral("ok-handler")) - ok;
        f.okToMain << app.marks.value(QStringLiteral("main-window")) - ok;
        f.okToPane << app.marks.value(QStringLiteral("pane")) - ok;
        f.okToPanes << app.marks.value(QStringLiteral("panes")) - ok;
        f.listCold << app.values.value(QStringLiteral("list-cold-total"));
        f.listColdHandler << app.values.value(QStringLiteral("list-cold-handler"));
        f.listWarm << median(app.values.values(QStringLiteral("list-warm-total")));
        f.bareWidgets << bare.marks.value(QStringLiteral("shown"));
        f.bareWebShown << web.marks.value(QStringLiteral("shown"));
        f.bareWebLoaded << web.marks.value(QStringLiteral("loaded"));
        f.pssMain << double(app.pss.kb);
        f.pssBare << double(web.pss.kb);
        f.lastMain = app.pss;
        f.lastBare = web.pss;
    }
    if (failed)
        say(QStringLiteral("ui: %1 of %2 start-up runs failed and are left out").arg(failed).arg(runs + 1));
    if (f.splash.isEmpty())
        return;
    const auto samples = [](const QList<double>& totals, const QList<double>& handlers = {}) {
        Samples s;
        for (int i = 0; i < totals.size(); ++i)
            s.add(handlers.isEmpty() ? totals.at(i) : handlers.at(i), totals.at(i));
        return s;
    };
    const double warm = median(f.listWarm.mid(1));
    const double cold = median(f.listCold.mid(1));
    Row first{QStringLiteral("First List after start-up (cold)"), samples(f.listCold, f.listColdHandler), warm,
              QStringLiteral("the same List warm, 5 more in the same process: %1 ms").arg(fmt(warm)),
              QStringLiteral("cold/warm %1x (<= 1.5x)").arg(fmt(cold / warm))};
    rows << first;
    const double widgets = median(f.bareWidgets.mid(1));
    const double splash = median(f.splash.mid(1));
    rows << Row{QStringLiteral("Start to splash on screen"), samples(f.splash), widgets,
                QStringLiteral("bare Qt Widgets program %1 ms").arg(fmt(widgets)),
                QStringLiteral("%1x (<= 2x)").arg(fmt(splash / widgets))};
    const double web = median(f.bareWebShown.mid(1));
    const double main = median(f.okToMain.mid(1));
    rows << Row{QStringLiteral("Ok to main window usable (painted)"), samples(f.okToMain, f.okHandler), web,
                QStringLiteral("bare QTextBrowser program, start to shown %1 ms (its page loaded %2 ms)")
                    .arg(fmt(web), fmt(median(f.bareWebLoaded.mid(1)))),
                QStringLiteral("%1x (<= 1.2x)").arg(fmt(main / web))};
    // With its pages: the main window shows one; the others are loaded when their tab is first shown.
    const double webLoaded = median(f.bareWebLoaded.mid(1));
    for (auto [label, totals] : {std::pair{QStringLiteral("Ok to the shown pane's page loaded"), f.okToPane},
                                 {QStringLiteral("Ok to the made panes' pages loaded"), f.okToPanes}})
        rows << Row{label, samples(totals), webLoaded,
                    QStringLiteral("bare QTextBrowser program, start to its page loaded %1 ms").arg(fmt(webLoaded)),
                    QStringLiteral("%1x the loaded floor").arg(fmt(median(totals.mid(1)) / webLoaded))};
    const double pm = median(f.pssMain);
    const double pb = median(f.pssBare);
    const int unreadable = f.lastMain.unreadable + f.lastBare.unreadable;
    memory << Row{QStringLiteral("PSS of the process tree on the main window"),
                  {},
                  -1,
                  QStringLiteral("%1 (%2 processes%3) against a bare QTextBrowser program %4 (%5 processes): "
                                 "%6x (<= 1.1x)")
                      .arg(memoryText(f.pssMain))
                      .arg(f.lastMain.processes)
                      .arg(unreadable ? QStringLiteral(", %1 unreadable").arg(unreadable) : QString())
                      .arg(memoryText(f.pssBare))
                      .arg(f.lastBare.processes)
                      .arg(fmt(pb > 0 ? pm / pb : 0, 2)),
                  {}};
}

// ---------------------------------------------------------------------------------------------------
// The actions, in process on the real main window.

template <typename T> T* child(QWidget* w, const QString& name) {
    T* found = w->findChild<T*>(name);
    if (!found)
        say(QStringLiteral("ui: no %1 on the main window").arg(name));
    return found;
}

// The bare table of the floors: a QTableWidget of the results grid's size in a window of its own.
class BareGrid {
public:
    explicit BareGrid(QSize size) {
        m_window.setObjectName(QStringLiteral("benchBareGrid"));
        m_table = new QTableWidget(&m_window);
        m_table->setColumnCount(7);
        m_table->resize(size);
        m_window.resize(size);
        m_window.show();
        s_paints->settle();
    }

    // Fills 100 x 7 cells with the texts of a page and paints them; the median of runs.
    double fillMs(const QList<QStringList>& cells, int runs) {
        QList<double> v;
        for (int i = 0; i <= runs; ++i) {
            QElapsedTimer t;
            t.start();
            m_table->setRowCount(0);
            m_table->setRowCount(int(cells.size()));
            for (int r = 0; r < cells.size(); ++r)
                for (int c = 0; c < cells.at(r).size() && c < 7; ++c)
                    m_table->setItem(r, c, new QTableWidgetItem(cells.at(r).at(c)));
            s_paints->settle();
            if (i > 0)
                v << msSince(t);
        }
        return median(v);
    }

    // One cell's tick picture changed and repainted; the median of runs.
    double repaintMs(const QPixmap& checked, int runs) {
        QList<double> v;
        for (int i = 0; i <= runs; ++i) {
            QTableWidgetItem* item = m_table->item(i % std::max(1, m_table->rowCount()), 6);
            if (!item)
                return 0;
            QElapsedTimer t;
            t.start();
            const bool tick = item->text().isEmpty();
            item->setText(tick ? QStringLiteral("_") : QString());
            item->setIcon(tick ? QIcon(checked) : QIcon());
            s_paints->settle();
            if (i > 0)
                v << msSince(t);
        }
        return median(v);
    }

private:
    QWidget m_window;
    QTableWidget* m_table;
};

QList<QStringList> pageCells(const FlexGrid* g) {
    QList<QStringList> out;
    for (int r = 1; r < g->rows(); ++r) {
        QStringList row;
        for (int c = 0; c < g->cols(); ++c)
            row << g->textMatrix(r, c);
        out << row;
    }
    return out;
}

// The count floor of a Sounds Like search: the names of the text's sound keys, read from their index alone.
QString soundKeysLookup(const QString& text) {
    const DoubleMetaphone::Keys keys = DoubleMetaphone::keys(text);
    return (Sql("select count(*) from tblsound where sound_key = ") + Sql::value(keys.primary) +
            " or sound_key = " + Sql::value(keys.secondary))
        .rendered();
}

// The births chart's floor: the same series drawn as bare lines.
class BareLines : public QWidget {
public:
    using QWidget::QWidget;
    QList<QPolygonF> lines;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        for (const QPolygonF& line : lines)
            p.drawPolyline(line);
    }
};

// The name card's floor: a bare window of the card's size with a widget of the same kind at the place of
// each control it shows, given the card's texts and painted as it is shown.
class BareCard {
public:
    explicit BareCard(const frmNameCard& card) : m_card(card.card()) {
        m_window.setObjectName(QStringLiteral("benchBareCard"));
        m_window.resize(card.size());
        const auto place = [&](QWidget* bare, const QWidget* real) {
            bare->setGeometry(QRect(real->mapTo(&card, QPoint(0, 0)), real->size()));
        };
        for (const QLabel* l : card.findChildren<QLabel*>())
            if (l->isVisibleTo(&card)) {
                auto* bare = new QLabel(&m_window);
                bare->setWordWrap(l->wordWrap());
                place(bare, l);
                m_labels << std::pair{bare, l->text()};
            }
        for (const QAbstractButton* b : card.findChildren<QAbstractButton*>())
            if (b->isVisibleTo(&card)) {
                QAbstractButton* bare = qobject_cast<const QCheckBox*>(b)
                                            ? static_cast<QAbstractButton*>(new QCheckBox(&m_window))
                                            : new QPushButton(&m_window);
                place(bare, b);
                m_buttons << std::pair{bare, b->text()};
            }
        for (const QListWidget* list : card.findChildren<QListWidget*>()) {
            m_list = new QListWidget(&m_window);
            place(m_list, list);
            for (int i = 0; i < list->count(); ++i)
                m_items << list->item(i)->text();
        }
        if (const QWidget* chart = card.findChild<QWidget*>(QStringLiteral("picBirthsChart"))) {
            m_chart = new BareLines(&m_window);
            place(m_chart, chart);
        }
    }

    qsizetype widgets() const { return m_labels.size() + m_buttons.size() + (m_list ? 1 : 0) + (m_chart ? 1 : 0); }

    // Hidden, then given the texts, shown and painted; the median of runs.
    double showMs(int runs) {
        QList<double> v;
        for (int i = 0; i <= runs; ++i) {
            m_window.hide();
            s_paints->settle();
            QElapsedTimer t;
            t.start();
            for (const auto& [label, text] : m_labels)
                label->setText(text);
            for (const auto& [button, text] : m_buttons)
                button->setText(text);
            if (m_list) {
                m_list->clear();
                m_list->addItems(m_items);
            }
            if (m_chart)
                m_chart->lines = chartLines(m_chart->size());
            m_window.show();
            s_paints->settle();
            if (i > 0)
                v << msSince(t);
        }
        return median(v);
    }

private:
    QList<QPolygonF> chartLines(QSize size) const {
        QList<QPolygonF> out;
        for (const BirthsSeries* series : {&m_card.births, &m_card.otherBirths}) {
            const int first = series->firstYear(), last = series->lastYear();
            const double peak = std::max(1, series->peak().births);
            QPolygonF line;
            for (int year = first; year <= last && last > first; ++year)
                line << QPointF(double(size.width()) * (year - first) / (last - first),
                                size.height() * (1.0 - series->births(year) / peak));
            out << line;
        }
        return out;
    }

    NameCard m_card;
    QWidget m_window;
    QList<std::pair<QLabel*, QString>> m_labels;
    QList<std::pair<QAbstractButton*, QString>> m_buttons;
    QListWidget* m_list = nullptr;
    QStringList m_items;
    BareLines* m_chart = nullptr;
};

// The name card opened from the results grid by a double-click on a name, the next row each run, with the
// card closed between runs; the floor is the card's own statements on the floors' connection and the bare
// card shown with the last name's texts.
Row nameCardRow(QWidget* main, FlexGrid* grid, Database& probe, int runs) {
    Row r{QStringLiteral("Name card opened on a name"), {}};
    const int names = std::min(runs + 1, grid->rows() - 1);
    if (names < 1)
        return r;
    frmNameCard* card = nullptr;
    for (int i = 0; i <= runs; ++i) {
        if (card)
            card->close();
        const QModelIndex cell = grid->model()->index(i % names, 2);
        grid->scrollTo(cell);
        s_paints->settle();
        // A double-click as the mouse sends it: a press and release, then the double-click.
        timeOnce(r.samples, [&] {
            const QPoint at = grid->visualRect(cell).center();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        });
        card = card ? card : main->findChild<frmNameCard*>();
        if (!card || !card->isVisible()) {
            say(QStringLiteral("ui: a double-click on a name did not open the name card"));
            return Row{r.action, {}};
        }
    }
    const NameCard& shown = card->card();
    const double store = medianMsOf(runs, [&] {
        for (const Sql& q : {NameCard::OriginsQuery(shown.name, shown.sex),
                             NameCard::DetailQuery(shown.name, shown.sex), NameCard::BirthsQuery(shown.name),
                             NameCard::YearsQuery(), NameCard::SpellingsQuery(shown.name, shown.sex)})
            probe.OpenRecordset(q);
    });
    card->close();
    s_paints->settle();
    BareCard bare(*card);
    const double window = bare.showMs(runs);
    r.floor = store + window;
    r.floorWhat = QStringLiteral("the card's 5 statements alone (%1 ms) + a bare window of the same %2 widgets given "
                                 "%3's texts, shown and painted (%4 ms); the names of page 1 of List \"A\" by name")
                      .arg(fmt(store, 2))
                      .arg(bare.widgets())
                      .arg(shown.name, fmt(window, 2));
    r.target = QStringLiteral("%1x; %2 ms (well under 50 ms)")
                   .arg(fmt(r.samples.medianTotal() / r.floor), fmt(r.samples.medianTotal()));
    return r;
}

struct UiFigures {
    QMap<QString, double> totals; // the median with repaint of each browse, for the 1,000,000 / 150,000 ratios
};

// Where a tick's time goes, from its own statements on a copy of the store: the origin lookup, the
// update as the program commits it, the selected count; then the update's commit in the store's other
// journal settings, which last only on the copy.
QString tickShare(const Catalogue& c, BenchPrompter& prompter, const QString& name, const QString& origin,
                  const QString& sex, int runs) {
    QTemporaryDir copy;
    for (const QFileInfo& f : QDir(c.folder()).entryInfoList(QDir::Files))
        QFile::copy(f.absoluteFilePath(), copy.filePath(f.fileName()));
    Database db(prompter, copy.path());
    if (!db.ConnectDatabase())
        return QStringLiteral("no connection to a copy of the store");
    const QString originId = db.GetFieldValue(NameSelection::OriginIdQuery(origin));
    const double lookup = queryMs(db, NameSelection::OriginIdQuery(origin), runs);
    const double count = queryMs(db, NameSelection::SelectedCountQuery(), runs);
    bool on = false;
    const auto update = [&] {
        on = !on;
        db.ExecuteSQL(
            NameSelection::UpdateStatement(on ? QStringLiteral("Y") : QStringLiteral("N"), name, originId, sex));
    };
    const auto pragma = [&](const char* sql) { db.runScript(sql); };
    const double asNow = medianMsOf(runs, update);
    pragma("PRAGMA synchronous=OFF");
    const double noSync = medianMsOf(runs, update);
    pragma("PRAGMA journal_mode=WAL");
    pragma("PRAGMA synchronous=NORMAL");
    const double walNormal = medianMsOf(runs, update);
    pragma("PRAGMA synchronous=FULL");
    const double walFull = medianMsOf(runs, update);
    pragma("PRAGMA journal_mode=DELETE");
    db.CloseDatabase();
    return QStringLiteral("lookup %1, update %2 (%3 with synchronous=OFF), count %4 ms; the update in WAL with "
                          "synchronous=NORMAL %5, FULL %6 ms")
        .arg(fmt(lookup, 2), fmt(asNow, 2), fmt(noSync, 2), fmt(count, 2), fmt(walNormal, 2), fmt(walFull, 2));
}

// Waits until the window's panes have loaded their pages. A pane that loads in the background tells
// its end by loadFinished(bool); one that shows its page at once has no such signal.
void waitForPanes(QWidget* window) {
    auto loading = std::make_shared<int>(0);
    for (QWidget* view : window->findChildren<QWidget*>()) {
        if (view->metaObject()->indexOfSignal("loadFinished(bool)") < 0)
            continue;
        auto* done = new QObject(view);
        if (QObject::connect(view, SIGNAL(loadFinished(bool)), done, SLOT(deleteLater()))) {
            ++*loading;
            QObject::connect(done, &QObject::destroyed, [loading] { --*loading; });
        }
    }
    if (!waitFor([&] { return *loading <= 0; }))
        say(QStringLiteral("ui: the main window's pages did not load within 30 s"));
}

// A search timed in a new main window each run, so that its paging engine has no count kept: the
// window is made, shown on the Search tab, given the criteria, and its Search pressed.
Samples coldSearch(Database& db, const QString& searchText, int nameCondition, int runs) {
    Samples s;
    for (int i = 0; i <= runs; ++i) {
        auto w = std::make_unique<frmInfo>(db);
        w->Form_Load();
        w->show();
        s_paints->settle();
        waitForPanes(w.get());
        auto* tabs = w->findChild<QTabBar*>(QStringLiteral("tabInfo"));
        auto* search = w->findChild<QPushButton*>(QStringLiteral("cmdSearch"));
        auto* condition = w->findChild<QComboBox*>(QStringLiteral("cboNameCondition"));
        auto* text = w->findChild<QLineEdit*>(QStringLiteral("txtSearchName"));
        auto* both = w->findChild<QRadioButton*>(QStringLiteral("optSearch(2)"));
        if (!tabs || !search || !condition || !text || !both)
            return {};
        tabs->setCurrentIndex(2);
        both->setChecked(true);
        condition->setCurrentIndex(nameCondition);
        text->setText(searchText);
        s_paints->settle();
        timeOnce(s, [search] { search->click(); });
        w.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        s_paints->settle();
    }
    return s;
}

UiFigures measureWindows(const Catalogue& c, BenchPrompter& prompter, int runs, QList<Row>& rows) {
    UiFigures figures;
    Database db(prompter, c.folder());
    // The floors' counts run on a connection of their own, opened as the program opens its own.
    Database probe(prompter, c.folder());
    if (!probe.ConnectDatabase())
        return figures;

    // The program's road: the splash connects, "&Ok" closes and hands over to the main window.
    frmSplash splash(db);
    if (!splash.Form_Load())
        return figures;
    std::unique_ptr<frmInfo> main;
    QObject::connect(&splash, &frmSplash::mainWindowRequested, [&] {
        main = std::make_unique<frmInfo>(db);
        main->Form_Load();
        main->showMaximized();
    });
    splash.show();
    s_paints->settle();
    QPushButton* ok = splash.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    ok->click();
    s_paints->settle();
    if (!main)
        return figures;
    waitForPanes(main.get());

    QWidget* w = main.get();
    auto* tabs = child<QTabBar>(w, QStringLiteral("tabInfo"));
    auto* grid = child<FlexGrid>(w, QStringLiteral("msSearchList"));
    auto* cmdList = child<QPushButton>(w, QStringLiteral("cmdList"));
    auto* cmdSearch = child<QPushButton>(w, QStringLiteral("cmdSearch"));
    auto* cmdSave = child<QPushButton>(w, QStringLiteral("cmdSave"));
    auto* cmdPageUp = child<QPushButton>(w, QStringLiteral("cmdPageUp"));
    auto* cmdPageDown = child<QPushButton>(w, QStringLiteral("cmdPageDown"));
    auto* cmdPrintTopN = child<QPushButton>(w, QStringLiteral("cmdPrintTopN"));
    auto* cboAlphabet = child<QComboBox>(w, QStringLiteral("cboAlphabet"));
    auto* cboNameCondition = child<QComboBox>(w, QStringLiteral("cboNameCondition"));
    auto* cboOrigin = child<QComboBox>(w, QStringLiteral("cboOrigin"));
    auto* txtSearchName = child<QLineEdit>(w, QStringLiteral("txtSearchName"));
    auto* txtMeaning = child<QLineEdit>(w, QStringLiteral("txtMeaning"));
    auto* chkSelected = child<QCheckBox>(w, QStringLiteral("chkSelected"));
    auto* lblRecSelected = child<QLabel>(w, QStringLiteral("lblRecSelected"));
    auto* picChecked = child<QLabel>(w, QStringLiteral("picChecked"));
    auto option = [&](const char* array, int i) {
        return child<QRadioButton>(w, QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(i));
    };
    for (QObject* o : std::initializer_list<QObject*>{
             tabs, grid, cmdList, cmdSearch, cmdSave, cmdPageUp, cmdPageDown, cmdPrintTopN, cboAlphabet,
             cboNameCondition, cboOrigin, txtSearchName, txtMeaning, chkSelected, lblRecSelected, picChecked,
             option("optList", 2), option("optList1", 2), option("optSearch", 2)})
        if (!o)
            return figures;
    const auto showTab = [&](int index) {
        tabs->setCurrentIndex(index);
        s_paints->settle();
    };
    showTab(2);
    BareGrid bare(grid->size());

    // A browse: its own samples, the page it shows for the grid floor, a count floor of the same rows.
    struct Browse {
        QString label;
        std::function<void()> prepare;
        QPushButton* button;
        QString floorCount;
        bool scans;
        BrowseMode mode;
        ListCriteria list;
        SearchCriteria search;
        QString countWhat = QStringLiteral("an index-only count");
        FigureFilters figures = {};
        BrowseOrder order = BrowseOrder::Name;
    };
    const auto listBy = [&](int column) {
        return [&, column] {
            option("optList", column)->setChecked(true);
            option("optList1", 2)->setChecked(true);
            cboAlphabet->setCurrentIndex(0);
        };
    };
    const auto searchFor = [&](const QString& text, int condition = 3) {
        return [&, text, condition] {
            option("optSearch", 2)->setChecked(true);
            cboNameCondition->setCurrentIndex(condition);
            txtSearchName->setText(text);
            cboOrigin->setCurrentIndex(0);
            txtMeaning->clear();
            chkSelected->setChecked(false);
        };
    };
    const QList<Browse> plainBrowses = {
        {QStringLiteral("List \"A\" by name, Both"),
         listBy(0),
         cmdList,
         QStringLiteral("select count(*) from tblmaster where name_fold >= 'a' and name_fold < 'b'"),
         false,
         BrowseMode::List,
         ListCriteria{0, 2, QStringLiteral("A")},
         {}},
        {QStringLiteral("List by meaning \"A\", Both"),
         listBy(1),
         cmdList,
         QStringLiteral("select count(*) from tblmaster where name_mid in "
                        "(select meaning_id from tblmeaning where meaning_fold >= 'a' and meaning_fold < 'b')"),
         false,
         BrowseMode::List,
         ListCriteria{1, 2, QStringLiteral("A")},
         {}},
        {QStringLiteral("List by origin \"A\", Both"),
         listBy(2),
         cmdList,
         QStringLiteral("select count(*) from tblmaster where name_orgid in "
                        "(select org_id from tblorg where org_fold >= 'a' and org_fold < 'b')"),
         false,
         BrowseMode::List,
         ListCriteria{2, 2, QStringLiteral("A")},
         {}},
        {QStringLiteral("Search Contains \"ann\", Both"),
         searchFor(QStringLiteral("ann")),
         cmdSearch,
         QStringLiteral("select count(*) from tblmaster where name_fold like '%ann%'"),
         true,
         BrowseMode::Search,
         {},
         SearchCriteria{2, 3, QStringLiteral("ann"), QStringLiteral("All"), {}, false}},
        {QStringLiteral("Search with no criteria (all names), Both"),
         searchFor(QString()),
         cmdSearch,
         QStringLiteral("select count(*) from tblmaster"),
         false,
         BrowseMode::Search,
         {},
         SearchCriteria{2, 3, {}, QStringLiteral("All"), {}, false}},
        {QStringLiteral("Search Sounds Like \"Aiden\", Both"),
         searchFor(QStringLiteral("Aiden"), 4),
         cmdSearch,
         soundKeysLookup(QStringLiteral("Aiden")),
         false,
         BrowseMode::Search,
         {},
         SearchCriteria{2, 4, QStringLiteral("Aiden"), QStringLiteral("All"), {}, false},
         QStringLiteral("a bare lookup of the sound keys")},
    };
    // The filters of the More criteria panel and the order most given first, each on every name of both sexes
    // (and the order with a List letter too); their count floor is a bare count of the figures they ask.
    auto* panel = w->findChild<CriteriaPanel*>();
    const auto setPanel = [=](const FigureFilters& f, BrowseOrder order) {
        panel->setFilters(f);
        panel->setOrder(order);
    };
    const bool hasPanel = panel != nullptr;
    QList<Browse> filtered;
    if (hasPanel) {
        const auto filtersOf = [](auto set) {
            FigureFilters f;
            set(f);
            return f;
        };
        const SearchCriteria all{2, 3, {}, QStringLiteral("All"), {}, false};
        const auto filterRow = [&](const QString& what, const FigureFilters& f, const QString& floorCount) {
            return Browse{QStringLiteral("Search with no criteria, Both, ") + what,
                          [=] {
                              searchFor(QString())();
                              setPanel(f, BrowseOrder::Name);
                          },
                          cmdSearch,
                          floorCount,
                          false,
                          BrowseMode::Search,
                          {},
                          all,
                          QStringLiteral("a bare count of the figures"),
                          f};
        };
        filtered
            << filterRow(QStringLiteral("Top 100"), filtersOf([](FigureFilters& f) { f.band = FigureFilters::Top100; }),
                         QStringLiteral("select count(*) from tblfigures where fig_latest_rank between 1 and 100"))
            << filterRow(
                   QStringLiteral("Top 1,000 (all spellings)"), filtersOf([](FigureFilters& f) {
                       f.band = FigureFilters::Top1000;
                       f.spellingsTogether = true;
                   }),
                   QStringLiteral("select count(*) from tblfigures where fig_group_latest_rank between 1 and 1000"))
            << filterRow(QStringLiteral("Less common"),
                         filtersOf([](FigureFilters& f) { f.band = FigureFilters::LessCommon; }),
                         QStringLiteral("select count(*) from tblfigures where coalesce(fig_latest_rank, 1001) > "
                                        "1000 and fig_births10 >= 5"))
            << filterRow(QStringLiteral("Rare"), filtersOf([](FigureFilters& f) { f.band = FigureFilters::Rare; }),
                         QStringLiteral("select count(*) from tblfigures where coalesce(fig_latest_rank, 1001) > "
                                        "1000 and coalesce(fig_births10, 0) < 5"))
            << filterRow(QStringLiteral("Rising"), filtersOf([](FigureFilters& f) { f.trend = FigureFilters::Rising; }),
                         QStringLiteral("select count(*) from tblfigures where fig_trend = 'rising'"))
            << filterRow(QStringLiteral("Unisex"),
                         filtersOf([](FigureFilters& f) { f.balance = FigureFilters::Unisex; }),
                         QStringLiteral(
                             "select count(*) from tblfigures where fig_sex_share >= 0.3 and fig_sex_share <= 0.7"))
            << filterRow(QStringLiteral("2 syllables"), filtersOf([](FigureFilters& f) { f.syllables = 2; }),
                         QStringLiteral("select count(*) from tblfigures where fig_syllables = 2"))
            << filterRow(QStringLiteral("4 to 6 letters"), filtersOf([](FigureFilters& f) {
                             f.lettersFrom = 4;
                             f.lettersTo = 6;
                         }),
                         QStringLiteral("select count(*) from tblfigures where fig_letters between 4 and 6"));
        const auto popular = [&](const QString& label, bool list, const FigureFilters& f, const QString& floorCount,
                                 const QString& what) {
            return Browse{label,
                          [=] {
                              if (list)
                                  listBy(0)();
                              else
                                  searchFor(QString())();
                              setPanel(f, BrowseOrder::MostGiven);
                          },
                          list ? cmdList : cmdSearch,
                          floorCount,
                          false,
                          list ? BrowseMode::List : BrowseMode::Search,
                          ListCriteria{0, 2, QStringLiteral("A")},
                          all,
                          what,
                          f,
                          BrowseOrder::MostGiven};
        };
        filtered << popular(QStringLiteral("Search with no criteria, Both, most given first"), false, {},
                            QStringLiteral("select count(*) from tblmaster"), QStringLiteral("an index-only count"))
                 << popular(QStringLiteral("List \"A\" by name, Both, most given first"), true, {},
                            QStringLiteral("select count(*) from tblmaster where name_fold >= 'a' and name_fold < 'b'"),
                            QStringLiteral("an index-only count"))
                 << popular(QStringLiteral("List \"A\" by name, Both, Rising, most given first"), true,
                            filtersOf([](FigureFilters& f) { f.trend = FigureFilters::Rising; }),
                            QStringLiteral("select count(*) from tblfigures where fig_trend = 'rising' and fig_name "
                                           ">= 'a' and fig_name < 'b'"),
                            QStringLiteral("a bare count of the figures"));
    }
    QList<Browse> browses = plainBrowses;
    browses += filtered;
    double gridFloorSum = 0;
    int gridFloors = 0;
    for (const Browse& b : browses) {
        const QString label = b.scans ? b.label + QStringLiteral(", warm (its count kept)") : b.label;
        Row r{label, timeRuns(runs, b.prepare, [button = b.button] { button->click(); })};
        const double gridMs = bare.fillMs(pageCells(grid), runs);
        gridFloorSum += gridMs;
        ++gridFloors;
        const double total = r.samples.medianTotal();
        // The store's share of the handler: the browse's own statements on the floors' connection.
        const Sql filter =
            (b.mode == BrowseMode::List ? NameFilter::ListFilter(b.list) : NameFilter::SearchFilter(b.search)) +
            b.figures.Clause(false);
        Page first;
        const double countMs = queryMs(probe, NameFilter::CountQuery(filter), runs);
        const double storedMs =
            queryMs(probe, BrowseCounts::LookupQuery(NameFilter::CountQuery(filter).rendered()), runs);
        const bool isStored =
            !probe.GetFieldValue(BrowseCounts::LookupQuery(NameFilter::CountQuery(filter).rendered())).isEmpty();
        // A count that the catalogue stores is read, not counted: its floor is that lookup.
        const double count = isStored ? storedMs : queryMs(probe, Sql(b.floorCount), runs);
        r.floor = count + gridMs;
        const int matches = probe.GetFieldValue(NameFilter::CountQuery(filter)).toInt();
        // The first page and the look-ahead as the Search tab's paging engine reads them.
        PagingEngine engine(probe, [&](BrowseMode) { return filter; });
        const Sql firstPage = engine.FirstPageQuery(b.mode, filter, matches, b.order);
        const double firstMs = medianMsOf(runs, [&] {
            std::optional<Rowset> rs = probe.OpenRecordset(firstPage);
            first = rs ? PageFromRowset(*rs, 1) : Page();
        });
        const double aheadMs =
            first.isEmpty() ? 0
                            : medianMsOf(runs, [&] { engine.StartBrowse(b.mode, matches, first, filter, b.order); });
        // A stored count is read, not counted, and from the second run on it is kept in memory.
        const QString countText =
            isStored ? QStringLiteral("count %1 (stored: lookup %2)").arg(fmt(countMs, 2), fmt(storedMs, 2))
                     : QStringLiteral("count %1 (not stored)").arg(fmt(countMs, 2));
        r.store = QStringLiteral("%1, first page %2, look-ahead %3 ms; the rest of the handler %4 ms, the "
                                 "repaint %5 ms")
                      .arg(countText, fmt(firstMs, 2), fmt(aheadMs, 2))
                      .arg(fmt(r.samples.medianHandler() - firstMs - aheadMs, 2))
                      .arg(fmt(total - r.samples.medianHandler(), 2));
        if (b.scans) {
            // The same scan with the store's built-in substring search, beside the connection's like().
            const double builtIn =
                queryMs(probe, Sql("select count(*) from tblmaster where instr(name_fold, 'ann') > 0"), runs);
            r.floorWhat = QStringLiteral("a bare scan of the column (%1 ms; with instr() %3 ms) + bare grid fill and "
                                         "paint (%2 ms)")
                              .arg(fmt(count, 2), fmt(gridMs, 2), fmt(builtIn, 2));
            r.target = QStringLiteral("%1x (<= 1.5x the scan + grid)").arg(fmt(total / r.floor));
            figures.totals.insert(b.label, total);
            rows << r;
            // The same search as a parent first makes it: in a new main window, whose paging engine has
            // not kept the count yet.
            Row cold{b.label + QStringLiteral(", first (its count not kept)"),
                     coldSearch(db, b.search.name, b.search.nameCondition, runs), r.floor, r.floorWhat};
            cold.target =
                QStringLiteral("%1x (<= 1.5x the scan + grid)").arg(fmt(cold.samples.medianTotal() / r.floor));
            rows << cold;
            continue;
        } else {
            r.floorWhat = QStringLiteral("%1 (%2 ms) + bare grid fill and paint (%3 ms)")
                              .arg(isStored ? QStringLiteral("the lookup of its stored count") : b.countWhat,
                                   fmt(count, 2), fmt(gridMs, 2));
            r.target = QStringLiteral("%1x the grid (<= 15x)").arg(fmt(total / gridMs));
        }
        figures.totals.insert(b.label, total);
        rows << r;
    }
    const double gridFloor = gridFloorSum / std::max(1, gridFloors);
    // The rows after these browse with no filter, in name order.
    if (hasPanel)
        setPanel(FigureFilters(), BrowseOrder::Name);

    // Page moves on List "A" by name, Both: ">" and "<" in turn, between pages 1 and 2.
    listBy(0)();
    cmdList->click();
    s_paints->settle();
    Samples forward, backward;
    for (int i = 0; i <= runs; ++i) {
        timeOnce(forward, [&] { cmdPageUp->click(); });
        timeOnce(backward, [&] { cmdPageDown->click(); });
    }
    const double pageFloor = bare.fillMs(pageCells(grid), runs);
    for (auto [label, s] :
         {std::pair{QStringLiteral("Page move >"), forward}, {QStringLiteral("Page move <"), backward}})
        rows << Row{label, s, pageFloor, QStringLiteral("bare grid fill and paint of the page"),
                    QStringLiteral("%1x (<= 3x)").arg(fmt(s.medianTotal() / pageFloor))};

    // The name card, opened as a parent opens it: a double-click on a name of page 1, the next name each
    // run; the first run makes the window.
    rows << nameCardRow(w, grid, probe, runs);

    // A tick: a click on a Select cell of page 1, ticking and unticking the same rows.
    const auto clickSelect = [&](int row) {
        const QModelIndex cell = grid->model()->index(row - 1, 6);
        grid->scrollTo(cell);
        s_paints->settle();
        return cell;
    };
    Samples tick;
    for (int pass = 0; pass < 2; ++pass)
        for (int row = 1; row <= std::min(runs + 1, grid->rows() - 1); ++row) {
            const QModelIndex cell = clickSelect(row);
            timeOnce(tick,
                     [&] { QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center()); });
        }
    const double repaint = bare.repaintMs(picChecked->pixmap(), runs);
    Row tickRow{QStringLiteral("Tick a Select cell"), tick, repaint, QStringLiteral("one bare repaint of a cell"),
                QStringLiteral("%1 ms over the floor (< 1 ms)").arg(fmt(tick.medianTotal() - repaint, 2))};
    const qsizetype tickIndex = rows.size();
    const QStringList tickedName{grid->textMatrix(1, 2), grid->textMatrix(1, 4), grid->textMatrix(1, 3)};
    rows << tickRow;

    // Save with 50 ticks: rows of page 1 ticked until the store holds 50 (a name's rows share a tick).
    for (int row = 1; row < grid->rows() && lblRecSelected->text().toInt() < 50; ++row) {
        if (!grid->cellPicture(row, 6).toImage().isNull() && grid->textMatrix(row, 6).isEmpty()) {
            const QModelIndex cell = clickSelect(row);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        }
    }
    s_paints->settle();
    prompter.quiet << QStringLiteral("Record selected saved!");
    const QString ticks = lblRecSelected->text();
    Samples save = timeRuns(
        runs, [&] { showTab(2); }, [&] { cmdSave->click(); });
    rows << Row{QStringLiteral("Save with %1 ticks").arg(ticks), save, gridFloor,
                QStringLiteral("bare grid fill and paint (mean of the browses' floors)"), QStringLiteral("no target")};

    // The report preview, from the Worksheet tab that Save opened, until the report is drawn: the last
    // repaint of the preview window once its page is built, after which nothing is painted there for
    // a quiet interval.
    Samples preview;
    for (int i = 0; i <= runs; ++i) {
        if (frmPrintTopN* open = frmPrintTopN::Instance())
            open->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        s_paints->settle();
        bool built = false;
        QElapsedTimer t;
        t.start();
        cmdPrintTopN->click();
        const double h = msSince(t);
        frmPrintTopN* open = frmPrintTopN::Instance();
        if (open)
            QObject::connect(open, &frmPrintTopN::reportBuilt, open, [&built] { built = true; });
        if (open && !waitFor([&] { return built; }))
            say(QStringLiteral("ui: the preview's page was not built within 30 s"));
        const double drawn = open ? lastRepaintMs(open, t) : msSince(t);
        preview.add(h, drawn);
    }
    // Floor: a new bare QTextBrowser window of the preview's size given the same report HTML, to its
    // last repaint.
    double bareBrowser = 0;
    if (frmPrintTopN* open = frmPrintTopN::Instance()) {
        const std::optional<ReportRows> report = ReadReportRows(probe, ReportType::TopN);
        const QString logo = InstalledFiles::FindPage(c.folder(), QStringLiteral("logocust.jpg"));
        const QString logoFolder = QFileInfo(logo).absolutePath();
        const QString html = BuildReportHtml(ReportType::TopN, ReportLogoFolder(logoFolder), main->topN(),
                                             report ? *report : ReportRows());
        const QSize size = open->size();
        open->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        s_paints->settle();
        QList<double> v;
        for (int i = 0; i <= runs; ++i) {
            QElapsedTimer t;
            t.start();
            auto browser = std::make_unique<QTextBrowser>();
            browser->setObjectName(QStringLiteral("benchBareBrowser"));
            browser->setSearchPaths({logoFolder});
            browser->setHtml(html);
            browser->resize(size);
            browser->show();
            const double drawn = lastRepaintMs(browser.get(), t);
            if (i > 0)
                v << drawn;
            browser.reset();
            s_paints->settle();
        }
        bareBrowser = median(v);
    }
    rows << Row{QStringLiteral("Report preview until the report is drawn"), preview, bareBrowser,
                QStringLiteral("a new bare QTextBrowser window of the same size given the same report HTML, to its "
                               "last repaint"),
                QStringLiteral("%1x (<= 3x)").arg(fmt(bareBrowser > 0 ? preview.medianTotal() / bareBrowser : 0))};

    // A connect as the splash and the main window each make one: the side file, the key derivation, the
    // settings check.
    Samples connect;
    for (int i = 0; i <= runs; ++i) {
        probe.CloseDatabase();
        QElapsedTimer t;
        t.start();
        probe.ConnectDatabase();
        connect.add(msSince(t), msSince(t));
    }
    rows << Row{QStringLiteral("One connect to the store (start-up makes two)"), connect, -1, {}, {}};

    // Last, as copying the store leaves the disk writing for a while, which slows the commits after it.
    rows[tickIndex].store = tickShare(c, prompter, tickedName.at(0), tickedName.at(1), tickedName.at(2), runs);

    // Leave the store as it was found: no ticks.
    db.ExecuteSQL("update tblmaster set name_select = 'N' where name_select = 'Y' ");
    main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    // Headless unless told otherwise; the children inherit both settings.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ui"));
    PaintCounter paints;
    s_paints = &paints;
    app.installEventFilter(&paints);
    // A catalogue that cannot be opened has been reported; the benchmark ends without its figures.
    SetProgramEndHandler([](int) { std::exit(0); });

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the actions of the real windows on full-size catalogues."));
    parser.addHelpOption();
    const QCommandLineOption data = DataOption();
    const QCommandLineOption synthetic = SyntheticOption();
    const QCommandLineOption runs(QStringLiteral("runs"), QStringLiteral("Runs of each action after the first."),
                                  QStringLiteral("n"), QStringLiteral("15"));
    const QCommandLineOption noStart(QStringLiteral("no-start"),
                                     QStringLiteral("Leaves out the start-up and memory runs (child processes)."));
    const QCommandLineOption noX(QStringLiteral("no-x"),
                                 QStringLiteral("Leaves out the runs of the real program on the X server (ui_x)."));
    const QCommandLineOption program(QStringLiteral("program"),
                                     QStringLiteral("For ui_x: an installed folder, the quillory binary beside its "
                                                    "catalogue ($QUILLORY_HOME unless given)."),
                                     QStringLiteral("folder"));
    parser.addOptions({data, synthetic, runs, noStart, noX, program});
    parser.process(app);
    const int nRuns = std::max(1, parser.value(runs).toInt());
    const int nSynthetic = std::max(0, parser.value(synthetic).toInt());
    say(QStringLiteral("ui: Qt %1, platform %2").arg(QString::fromLatin1(qVersion()), QGuiApplication::platformName()));

#ifdef QUILLORY_BENCH_X
    // The real program on the X server first, while no browser engine of this process runs beside it.
    if (!parser.isSet(noX) && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        QStringList arguments{QStringLiteral("--runs"), QString::number(nRuns)};
        if (parser.isSet(program))
            arguments << QStringLiteral("--program") << parser.value(program);
        QProcess x;
        x.setProcessChannelMode(QProcess::ForwardedChannels);
        x.start(QCoreApplication::applicationDirPath() + QStringLiteral("/ui_x"), arguments);
        if (!x.waitForStarted(10000) || !x.waitForFinished(-1))
            say(QStringLiteral("ui: ui_x did not run"));
    } else if (!parser.isSet(noX)) {
        say(QStringLiteral("ui: no DISPLAY; the runs on an X server (ui_x) are left out"));
    }
#else
    Q_UNUSED(program);
    Q_UNUSED(noX);
    say(QStringLiteral("ui: built without the X libraries; the runs on an X server are left out"));
#endif

    BenchPrompter prompter("ui");
    // Both catalogues are built first; the start-up and memory runs come before any window of this
    // process has started the browser engine, whose helper processes would share the children's pages.
    std::list<Catalogue> catalogues;
    const QString dataFolder = parser.value(data);
    if (const std::optional<CatalogueFill> fill = FullCatalogueFill("ui", dataFolder, true)) {
        Catalogue full{QStringLiteral("full")};
        if (build(full, prompter, dataFolder, *fill, true))
            catalogues.push_back(std::move(full));
    }
    if (nSynthetic > 0) {
        Catalogue synth{QStringLiteral("synthetic")};
        if (build(synth, prompter, dataFolder, SyntheticFill(nSynthetic)))
            catalogues.push_back(std::move(synth));
    }

    struct Result {
        QList<Row> start, memory, actions;
        UiFigures figures;
    };
    QList<Result> results(qsizetype(catalogues.size()));
    if (!parser.isSet(noStart)) {
        int i = 0;
        for (const Catalogue& c : catalogues) {
            say(QStringLiteral("ui: start-up runs on the %1 catalogue").arg(c.label));
            measureStart(c, nRuns, results[i].start, results[i].memory);
            ++i;
        }
    }
    int i = 0;
    for (const Catalogue& c : catalogues) {
        say(QStringLiteral("ui: window runs on the %1 catalogue").arg(c.label));
        results[i].figures = measureWindows(c, prompter, nRuns, results[i].actions);
        ++i;
    }

    // The table in this order: the browses, the first List after start-up, the other actions, the start-up.
    const auto isBrowse = [](const Row& r) {
        return r.action.startsWith(QLatin1String("List")) || r.action.startsWith(QLatin1String("Search"));
    };
    const auto isFirstList = [](const Row& r) { return r.action.startsWith(QLatin1String("First List")); };
    i = 0;
    for (const Catalogue& c : catalogues) {
        const Result& r = results.at(i++);
        QList<Row> ordered;
        for (const Row& row : r.actions)
            if (isBrowse(row))
                ordered << row;
        for (const Row& row : r.start)
            if (isFirstList(row))
                ordered << row;
        for (const Row& row : r.actions)
            if (!isBrowse(row))
                ordered << row;
        for (const Row& row : r.start)
            if (!isFirstList(row))
                ordered << row;
        say(QString());
        say(QStringLiteral("%1 catalogue, %2 rows:").arg(c.label).arg(c.rows));
        printRows(ordered, nRuns);
        for (const Row& m : r.memory)
            say(QStringLiteral("  %1 %2").arg(m.action + QLatin1Char(':')).arg(m.floorWhat));
    }
    if (results.size() == 2) {
        const QMap<QString, double>& small = results.at(0).figures.totals;
        const QMap<QString, double>& large = results.at(1).figures.totals;
        say(QString());
        say(QStringLiteral("%1 / %2 catalogue, each browse (target <= 3x):")
                .arg(catalogues.back().label, catalogues.front().label));
        for (auto it = small.cbegin(); it != small.cend(); ++it)
            if (large.contains(it.key()) && it.value() > 0)
                say(QStringLiteral("  %1 %2x")
                        .arg(it.key() + QLatin1Char(':'), -44)
                        .arg(fmt(large.value(it.key()) / it.value())));
    }
    return 0;
}
