// SPDX-License-Identifier: MIT
// ui_x: what the parent feels on a real X server: each action timed from its input event, injected with
// XTest at the control's place on the screen, to the last repaint of the screen that follows it, seen
// through XDamage (the last repaint after which nothing is drawn for a quiet interval). The program
// under test is the real quillory binary, started as a process of its own in a copy of an installed
// folder, against floor_x, a bare Qt Widgets program doing the same work, in the same run; and the
// private memory of each process tree after start and after Print Preview.
// The controls are found where the program's own windows put them: the same windows are made here,
// offscreen, on the same copy and laid out for the same screen and window size, and asked where their
// controls are. That copy of the windows also makes the shortlist that Print Preview shows.
#include "BenchMarks.h"
#include "BenchSupport.h"
#include "FloorX.h"
#include "ProcessTree.h"
#include "XSession.h"
#include "data/Database.h"
#include "data/InstalledFiles.h"
#include "data/ProgramEnd.h"
#include "reports/ReportHtml.h"
#include "reports/ReportRows.h"
#include "reports/TempTopN.h"
#include "shell/frmInfo.h"
#include "shell/frmSplash.h"
#include "widgets/FlexGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

// Points at main()'s local counter, so it holds only until main() returns. askPlaces calls
// settle() through it with no null check, so main() must set it before any window is laid out.
PaintCounter* s_paints = nullptr;

// The nearest-rank percentile of samples (50: the median).
double percentile(QList<double> v, double p) {
    // NaN stands for "no samples": fmt prints it as "-", and since any comparison with it is
    // false, the ratio column falls back to "-" too.
    if (v.isEmpty())
        return std::nan("");
    // v is the function's own copy, so the caller's samples stay in the order of the runs.
    std::sort(v.begin(), v.end());
    // Ranks count from 1. With 15 samples p 50 gives ceil(7.5) = 8, index 7, the middle one; p 90
    // gives ceil(13.5) = 14, index 13. An even count takes the lower of the two middle samples.
    // The clamp keeps a p of 0 from asking for index -1.
    const auto rank = qsizetype(std::ceil(p / 100.0 * double(v.size())));
    return v.at(std::clamp<qsizetype>(rank - 1, 0, v.size() - 1));
}

QString fmt(double v, int decimals = 1) {
    // Times start at -1 where nothing was measured, and an empty list gives NaN; both print as "-"
    // so that neither reads as a time.
    return v < 0 || std::isnan(v) ? QStringLiteral("-") : QString::number(v, 'f', decimals);
}

// Takes kB and prints MB. Unlike fmt it lets negative values through, because an increase between
// two memory readings can be below zero.
QString mb(double kb) {
    return std::isnan(kb) ? QStringLiteral("-") : QString::number(kb / 1024.0, 'f', 1);
}

// The samples of one action, in ms; the first run apart (a window made, a count not yet kept).
struct Samples {
    // -1 means that no first run has been kept yet.
    double first = -1;
    QList<double> rest;
    int timedOut = 0;
    void add(const XSession::Repaints& r) {
        // A run that was still repainting at its limit is counted here, but its last repaint is
        // kept as a sample all the same.
        if (!r.quiet)
            ++timedOut;
        const double at = r.lastMs;
        // The first time goes to first and the later ones to rest: runs of 40, 12 and 11 ms leave
        // first = 40 and rest = {12, 11}, so the slow opening run stays out of the median.
        if (first < 0 && rest.isEmpty())
            first = at;
        else
            rest << at;
    }
    // The runs that give the median: all but the first, or the first alone.
    QList<double> runs() const { return rest.isEmpty() && first >= 0 ? QList<double>{first} : rest; }
};

// The starts: all runs count, each a new process.
struct StartSamples {
    // start() adds to the first three together, once both windows have been seen, so they stay the
    // same length. contains is filled only when start() is given the places of the controls, and
    // stays empty for the bare program.
    QList<double> firstPaint, splash, okToMain, contains;
    QList<TreeMemory> memory;
};

// ---------------------------------------------------------------------------------------------------
// Child processes.

class Child {
public:
    // Returns once the process runs, not once it shows a window; the caller watches the screen for
    // that, counting from t0().
    bool start(const QString& program, const QStringList& arguments, const QString& folder) {
        // main() sets the offscreen platform in this process's own environment, which a child
        // would inherit. The copy handed to the child puts xcb in its place, or the program would
        // draw nothing on the X server.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(folder);
        // The child's standard output is dropped so that it cannot mix with the table printed
        // here; its error output still comes through.
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Taken just before the start, so that the cost of making the process and loading the
        // program is part of the time to the splash.
        m_t0 = MonotonicNs();
        m_process.start(program, arguments);
        if (!m_process.waitForStarted(10000)) {
            say(QStringLiteral("ui_x: cannot start %1").arg(program));
            return false;
        }
        return true;
    }
    long long t0() const { return m_t0; }
    qint64 pid() const { return m_process.processId(); }
    bool running() const { return m_process.state() == QProcess::Running; }

    // Ends the program, as the session's end does, and waits for its helpers to be gone: one still
    // there would share its pages with the next program.
    void stop() {
        // stop() can run twice on one child, first called by main() and then by the destructor;
        // the second call ends here.
        if (m_process.state() == QProcess::NotRunning)
            return;
        // The list of helpers has to be read while the program still runs: once it is gone its
        // children get another parent and can no longer be found from its process id.
        const QList<qint64> tree = processTree(m_process.processId());
        m_process.terminate();
        // A polite end first, with 10 s to finish; only then is the process killed, with 5 s more
        // for it to be gone.
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
        QElapsedTimer gone;
        gone.start();
        // Looks every 5 ms until no process of the old tree runs. After 10 s it goes on
        // regardless, so that one stuck helper cannot hold up the whole bench.
        while (gone.elapsed() < 10000 && std::any_of(tree.cbegin(), tree.cend(), isRunning))
            QThread::msleep(5);
    }
    // Lets a Child end with its scope, so the early returns leave no program running.
    ~Child() { stop(); }

private:
    QProcess m_process;
    long long m_t0 = 0;
};

// ---------------------------------------------------------------------------------------------------
// Where the controls are, asked of the program's own windows laid out offscreen for the same screen.

struct Places {
    // The points are relative to the top left of their own window; Driver::clickAt adds where that
    // window stands on the screen.
    QPoint splashOk;                                                      // in the splash
    QPoint searchTab, worksheetTab, list, pageUp, pageDown, printPreview; // in the main window
    QPoint nameCondition, searchName, search;
    // Passed to floor_x on its command line, so that its bare table gets the grid's size.
    QSize grid;
    // This and report hold the paths of files written to the work folder, not the texts
    // themselves; floor_x gets the paths as arguments.
    QString cells;  // the two pages' texts, for the bare table
    QString report; // the report's HTML, for the bare text browser
    // The selected-records label's text as it stood just before Save, kept only to be printed.
    QString ticks;
    double scanMs = -1; // the bare scan that Contains "ann" makes, alone
    bool ok = false;
};

// mapTo needs window to be an ancestor of w, so both must belong to the same window.
QPoint centreIn(const QWidget* w, const QWidget* window) {
    return w->mapTo(window, w->rect().center());
}

// Row 0 of the grid is its heading, so the reading starts at row 1. simplified() turns tabs and
// line breaks inside a cell into single spaces, which keeps a cell from splitting into two fields
// or lines when cellsText joins them.
QList<QStringList> pageCells(const FlexGrid* g) {
    QList<QStringList> out;
    for (int r = 1; r < g->rows(); ++r) {
        QStringList row;
        for (int c = 0; c < g->cols(); ++c)
            row << g->textMatrix(r, c).simplified();
        out << row;
    }
    return out;
}

// One line for each row, with tabs between the cells. A row of empty cells still has its tabs, so
// an empty line can serve to part the two pages in the file.
QString cellsText(const QList<QStringList>& page) {
    QString out;
    for (const QStringList& row : page)
        out += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
    return out;
}

// An empty text counts as written, since write() then returns 0; only a failure to open or a
// negative result gives false. The file is closed as f goes out of scope.
bool writeFile(const QString& path, const QString& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) >= 0;
}

// Searches all levels below w. A missing control is reported but only returned as null, so
// askPlaces can look up the whole set, and name each one that is missing, before it gives up.
template <typename T> T* named(QWidget* w, const QString& name) {
    T* found = w->findChild<T*>(name);
    if (!found)
        say(QStringLiteral("ui_x: no %1 in the main window").arg(name));
    return found;
}

// Works through the windows in the order a user would: List, page 2, page 1, ticks, Save, and then
// the report from the saved shortlist. Each step needs the state left by the one before. On a
// failure it returns early with ok still false, and main() then stops.
Places askPlaces(const QString& folder, QSize screen, QSize window, BenchPrompter& prompter, const QString& out) {
    Places p;
    Database db(prompter, folder);
    {
        // Asked again although main() already knows it, because the result of this function
        // replaces the whole of main()'s Places.
        frmSplash splash(db);
        if (auto* ok = splash.findChild<QPushButton*>(QStringLiteral("cmdOK")))
            p.splashOk = centreIn(ok, &splash);
    }
    if (!db.ConnectDatabase())
        return p;
    frmInfo main(db);
    main.Form_Load();
    // The X screen's size and the window size measured in the first start are used here, not the
    // offscreen platform's own, so that the controls land where the real program has them.
    main.ArrangeControls(screen);
    main.resize(window);
    main.show();
    // Geometry is read only after the window has settled; before that the layouts may not have
    // placed the controls yet.
    s_paints->settle();
    auto* tabs = named<QTabBar>(&main, QStringLiteral("tabInfo"));
    auto* grid = named<FlexGrid>(&main, QStringLiteral("msSearchList"));
    auto* cmdList = named<QPushButton>(&main, QStringLiteral("cmdList"));
    auto* cmdPageUp = named<QPushButton>(&main, QStringLiteral("cmdPageUp"));
    auto* cmdPageDown = named<QPushButton>(&main, QStringLiteral("cmdPageDown"));
    auto* cmdSave = named<QPushButton>(&main, QStringLiteral("cmdSave"));
    auto* cmdPrintTopN = named<QPushButton>(&main, QStringLiteral("cmdPrintTopN"));
    auto* lblRecSelected = named<QLabel>(&main, QStringLiteral("lblRecSelected"));
    auto* cboNameCondition = named<QComboBox>(&main, QStringLiteral("cboNameCondition"));
    auto* txtSearchName = named<QWidget>(&main, QStringLiteral("txtSearchName"));
    auto* cmdSearch = named<QPushButton>(&main, QStringLiteral("cmdSearch"));
    // Checked together, once all the lookups have had their chance to report; below this point the
    // pointers are used freely.
    if (!tabs || !grid || !cmdList || !cmdPageUp || !cmdPageDown || !cmdSave || !cmdPrintTopN || !lblRecSelected ||
        !cboNameCondition || !txtSearchName || !cmdSearch)
        return p;
    // tabRect is relative to the tab bar, so its centre is mapped to the window like the other
    // places.
    const auto tabCentre = [&](int i) { return tabs->mapTo(&main, tabs->tabRect(i).center()); };
    p.searchTab = tabCentre(2);
    p.worksheetTab = tabCentre(3);
    // The Search tab is brought to the front and left to settle before its controls are asked for
    // their places.
    tabs->setCurrentIndex(2);
    s_paints->settle();
    // The program starts with List by name, Both, "A": the options it sets by default.
    p.list = centreIn(cmdList, &main);
    // cmdPageUp moves on to the next page and cmdPageDown goes back: the clicks below read page 2
    // after the first and return to page 1 with the second.
    p.pageUp = centreIn(cmdPageUp, &main);
    p.pageDown = centreIn(cmdPageDown, &main);
    p.nameCondition = centreIn(cboNameCondition, &main);
    p.searchName = centreIn(txtSearchName, &main);
    p.search = centreIn(cmdSearch, &main);
    // Only reported: the run goes on, and the Contains search picks its entry with the keyboard.
    if (cboNameCondition->findText(QStringLiteral("Contains")) < 0)
        say(QStringLiteral("ui_x: the name condition has no \"Contains\""));
    p.grid = grid->size();
    cmdList->click();
    s_paints->settle();
    const QList<QStringList> page1 = pageCells(grid);
    cmdPageUp->click();
    s_paints->settle();
    const QList<QStringList> page2 = pageCells(grid);
    // Back to page 1, so that the ticks below are made on the same page that List shows.
    cmdPageDown->click();
    s_paints->settle();
    p.cells = QDir(out).filePath(QStringLiteral("cells.tsv"));
    if (page1.isEmpty() || !writeFile(p.cells, cellsText(page1) + QLatin1Char('\n') + cellsText(page2))) {
        say(QStringLiteral("ui_x: List \"A\" showed no names"));
        return p;
    }
    // A shortlist of 50 ticks, saved, for the worksheet and its report.
    for (int row = 1; row < grid->rows() && lblRecSelected->text().toInt() < 50; ++row) {
        // Only a cell of column 6 that shows a picture and has no text is clicked. The loop is
        // ended by the label's own count reaching 50, not by the number of clicks, so a click that
        // ticks nothing is made up for by a later row while rows remain.
        if (!grid->cellPicture(row, 6).toImage().isNull() && grid->textMatrix(row, 6).isEmpty()) {
            // The model does not count the heading row: grid row 1 is model row 0.
            const QModelIndex cell = grid->model()->index(row - 1, 6);
            // visualRect is relative to the visible part of the grid, so a row further down must
            // be scrolled into view first, or the click would fall outside the viewport.
            grid->scrollTo(cell);
            s_paints->settle();
            // Sent to the viewport as a mouse event, so that the grid handles it just as it would
            // a user's click.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        }
    }
    s_paints->settle();
    p.ticks = lblRecSelected->text();
    // Must be in the list before the click, as the message comes while Save is being handled.
    prompter.quiet << QStringLiteral("Record selected saved!");
    cmdSave->click();
    s_paints->settle();
    // Save is expected to move to the worksheet tab by itself. The place of Print Preview is read
    // only once that tab is in front and the button is shown on it.
    if (tabs->currentIndex() != 3 || !cmdPrintTopN->isVisibleTo(&main)) {
        say(QStringLiteral("ui_x: Save did not open the worksheet with Print Preview"));
        return p;
    }
    p.printPreview = centreIn(cmdPrintTopN, &main);
    // Six scans, of which the first is dropped because it may have to read the data from disk; the
    // median of the other five is the third smallest. The pattern starts with a wildcard, so the
    // query has to look at every name, and its result is not used.
    QList<double> scans;
    for (int i = 0; i < 6; ++i) {
        QElapsedTimer t;
        t.start();
        db.GetFieldValue("select count(*) from tblmaster where name_fold like '%ann%'");
        if (i > 0)
            scans << double(t.nsecsElapsed()) / 1e6;
    }
    p.scanMs = percentile(scans, 50);
    // The rows of the report are read back from what this call fills, so it has to come before
    // ReadReportRows.
    if (!FillTempTopN(db, main.topN()))
        return p;
    // If the rows cannot be read, the report is still built, with an empty set of rows.
    const std::optional<ReportRows> rows = ReadReportRows(db, ReportType::TopN);
    const QString logo = InstalledFiles::FindPage(folder, QStringLiteral("logocust.jpg"));
    const QString html = BuildReportHtml(ReportType::TopN, ReportLogoFolder(QFileInfo(logo).absolutePath()),
                                         main.topN(), rows ? *rows : ReportRows());
    p.report = QDir(out).filePath(QStringLiteral("report.html"));
    // ok becomes true only here, at the last step, so a true value means that all the places and
    // both files are there.
    p.ok = writeFile(p.report, html);
    // Hidden, not closed: closing the main window asks whether to end the program.
    main.hide();
    // Closed before the timed programs open the same folder.
    db.CloseDatabase();
    return p;
}

// ---------------------------------------------------------------------------------------------------
// The runs.

struct Options {
    // Runs after the first: the loops go from 0 to runs inclusive, so 15 means 16 runs of each
    // action.
    int runs = 15;
    int quietMs = 150;
    int settleMs = 1500; // before memory is read: the pages and helpers have started
    QString shots;       // a folder for screenshots of each step, or none
};

class Driver {
public:
    // Both are kept as references and must outlive the Driver.
    Driver(XSession& x, const Options& o) : m_x(x), m_o(o) {}

    // Does nothing without a folder. Start runs use the same names each time, so the picture of
    // the last run is the one that remains.
    void shot(const QString& name) {
        if (!m_o.shots.isEmpty())
            m_x.grab().save(QDir(m_o.shots).filePath(name + QStringLiteral(".png")));
    }

    // The largest viewable window of the process; none when it has none.
    std::optional<XSession::Window> mainWindow(qint64 pid) const {
        // Compared by area; of two equal windows the first one listed is kept.
        std::optional<XSession::Window> best;
        for (const XSession::Window& w : m_x.windows(pid))
            if (!best || w.geometry.width() * w.geometry.height() > best->geometry.width() * best->geometry.height())
                best = w;
        return best;
    }

    // A click at a place of a window, timed to the last repaint.
    XSession::Repaints clickAt(const XSession::Window& w, QPoint at, int limitMs = 30000) {
        // The pointer is moved first and its effects are given the quiet interval to end.
        // Otherwise the repaint of a button lighting up under the pointer would be counted as part
        // of the click.
        m_x.hover(w.geometry.topLeft() + at, m_o.quietMs);
        const long long t0 = m_x.click();
        return m_x.watch(t0, m_o.quietMs, limitMs);
    }

    // From the program's exec to its splash painted; then its Ok to the main window painted.
    bool start(Child& c, const QString& program, const QStringList& args, const QString& folder, QPoint ok,
               StartSamples* s, std::optional<XSession::Window>* main, const Places* contains = nullptr) {
        // Screen changes left over from the program before must not be taken for this one's first
        // paint.
        m_x.drain();
        if (!c.start(program, args, folder))
            return false;
        const XSession::Repaints splash = m_x.watch(c.t0(), m_o.quietMs, 30000);
        // Before Ok is clicked the splash is the window found here; its id is kept to tell it from
        // the main window later.
        const std::optional<XSession::Window> w = mainWindow(c.pid());
        // A negative lastMs means that no repaint was seen before the time ran out.
        if (!w || splash.lastMs < 0) {
            say(QStringLiteral("ui_x: %1 showed no window").arg(QFileInfo(program).fileName()));
            return false;
        }
        shot(QFileInfo(program).fileName() + QStringLiteral("-splash"));
        const XSession::Repaints shown = clickAt(*w, ok);
        *main = mainWindow(c.pid());
        // If the largest window is still the one that was clicked, the click did not open the main
        // window, and nothing of this run is recorded.
        if (!*main || (*main)->id == w->id) {
            say(QStringLiteral("ui_x: Ok on %1's splash opened no window").arg(QFileInfo(program).fileName()));
            return false;
        }
        // s is null for the untimed first start, which only needs the window's size.
        if (s) {
            s->firstPaint << splash.firstMs;
            s->splash << splash.lastMs;
            s->okToMain << shown.lastMs;
        }
        // The rest of the start: the first pane's page, the engine's helpers.
        m_x.watch(MonotonicNs(), m_o.settleMs, 30000, m_o.settleMs);
        shot(QFileInfo(program).fileName() + QStringLiteral("-main"));
        if (s) {
            // Read after the settling time and before the search below, so that the figure is that
            // of a program that has only been started.
            s->memory << treePrivate(c.pid());
        }
        // Comes last in the start, so that it is the first search of a new process, with nothing
        // kept from an earlier one.
        if (s && contains)
            s->contains << containsSearch(**main, *contains).lastMs;
        return true;
    }

    // Clicks that open a window and close it again, each run; the memory after the first, still open.
    Samples openAndClose(const XSession::Window& main, qint64 pid, QPoint at, int runs, TreeMemory* after, QSize* size,
                         const QString& name) {
        // The loop goes to runs inclusive: the first opening gives Samples::first, the others give
        // the median.
        Samples s;
        for (int i = 0; i <= runs; ++i) {
            s.add(clickAt(main, at));
            // Any window of the process other than the main one is taken as the opened one. This
            // relies on the window of the run before being gone already.
            std::optional<XSession::Window> opened;
            for (const XSession::Window& w : m_x.windows(pid))
                if (w.id != main.id)
                    opened = w;
            if (i == 0) {
                shot(name);
                // Memory is read once, with the window still open and its helpers given time to
                // start, and after the click's own time has been taken.
                m_x.watch(MonotonicNs(), m_o.settleMs, 30000, m_o.settleMs);
                *after = treePrivate(pid);
                // Left as the caller set it when no window opened.
                if (opened)
                    *size = opened->geometry.size();
            }
            // Gives up with the samples so far, since clicking on would only add times of clicks
            // that open nothing.
            if (!opened) {
                say(QStringLiteral("ui_x: %1 opened no window").arg(name));
                return s;
            }
            m_x.close(opened->id);
            // Twice the quiet interval, 300 ms by default, so that the repaint of the uncovered
            // main window is over before the next click is timed.
            m_x.watch(MonotonicNs(), m_o.quietMs * 2, 10000, m_o.quietMs * 2);
        }
        return s;
    }

    // Search Contains "ann" as a parent makes it the first time: the Search tab, the name condition
    // chosen with the keyboard in its list, the text typed; the Search button timed.
    XSession::Repaints containsSearch(const XSession::Window& w, const Places& p) {
        // Each step goes through clickAt for its wait, but only the time of the last click is
        // returned.
        clickAt(w, p.searchTab);
        clickAt(w, p.nameCondition);
        // "c" moves to the entry of the open list that begins with it, and the line break accepts
        // it and closes the list.
        m_x.type(QStringLiteral("c\n"));
        clickAt(w, p.searchName);
        m_x.type(QStringLiteral("ann"));
        shot(QStringLiteral("contains-typed"));
        const XSession::Repaints r = clickAt(w, p.search);
        shot(QStringLiteral("contains"));
        return r;
    }

    // ">" and "<" in turn, from page 1.
    void pageMoves(const XSession::Window& w, QPoint up, QPoint down, int runs, Samples* forward, Samples* backward) {
        // Each turn goes to page 2 and back, so every forward move starts at page 1 and every
        // backward move at page 2. The caller must have page 1 showing.
        for (int i = 0; i <= runs; ++i) {
            forward->add(clickAt(w, up));
            if (i == 0)
                shot(QStringLiteral("page-2"));
            backward->add(clickAt(w, down));
        }
    }

private:
    XSession& m_x;
    const Options& m_o;
};

bool copyFolder(const QString& from, const QString& to) {
    bool ok = true;
    // Only the files directly in the folder are taken, not its subfolders. The copy stands before
    // "&& ok" so that it is still tried after an earlier one has failed.
    for (const QFileInfo& f : QDir(from).entryInfoList(QDir::Files))
        ok = QFile::copy(f.absoluteFilePath(), QDir(to).filePath(f.fileName())) && ok;
    // The program keeps its mode bits.
    QFile::setPermissions(QDir(to).filePath(QStringLiteral("quillory")),
                          QFileInfo(QDir(from).filePath(QStringLiteral("quillory"))).permissions());
    return ok;
}

struct Line {
    QString action;
    QList<double> program;
    // -1 for actions with no first run of their own; it prints as "-".
    double first = -1;
    QList<double> floor;
    QString floorWhat;
    QString target;
};

void printLines(const QList<Line>& lines, int runs) {
    // Each arg() fills the lowest numbered marker still left, so the calls must keep the order of
    // the columns. A negative width pads on the right, for the text column; a positive one pads on
    // the left, for the numbers.
    say(QStringLiteral("  %1 %2 %3 %4 %5 %6 %7  %8")
            .arg(QStringLiteral("action, input to last repaint (ms; %1 runs)").arg(runs), -46)
            .arg(QStringLiteral("first"), 7)
            .arg(QStringLiteral("median"), 7)
            .arg(QStringLiteral("p90"), 7)
            .arg(QStringLiteral("floor"), 7)
            .arg(QStringLiteral("fl.p90"), 7)
            .arg(QStringLiteral("ratio"), 6)
            .arg(QStringLiteral("target")));
    for (const Line& l : lines) {
        // Either is NaN when it has no samples, and the ratio is then "-". A program median of 30
        // ms over a floor of 20 ms prints as 1.50x.
        const double m = percentile(l.program, 50);
        const double f = percentile(l.floor, 50);
        say(QStringLiteral("  %1 %2 %3 %4 %5 %6 %7  %8")
                .arg(l.action, -46)
                .arg(fmt(l.first), 7)
                .arg(fmt(m), 7)
                .arg(fmt(percentile(l.program, 90)), 7)
                .arg(fmt(f), 7)
                .arg(fmt(percentile(l.floor, 90)), 7)
                .arg(f > 0 && m >= 0 ? fmt(m / f, 2) + QLatin1Char('x') : QStringLiteral("-"), 6)
                .arg(l.target));
    }
    say(QStringLiteral("  floors:"));
    for (const Line& l : lines)
        if (!l.floorWhat.isEmpty())
            say(QStringLiteral("    %1 %2").arg(l.action + QLatin1Char(':'), -46).arg(l.floorWhat));
}

} // namespace

// The order is fixed by what each step needs: the splash's button for a first start, that start's
// window size for the other places, and those places and files for the timed runs. When something
// needed is missing it says so and returns 0, so that rows left out do not count as a failure to
// whoever runs it.
int main(int argc, char** argv) {
    // The windows asked for the controls' places are made offscreen; the programs under test get the X
    // server.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt chooses its platform plugin in this constructor, so the variable above has to be set
    // before it.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ui_x"));
    PaintCounter paints;
    s_paints = &paints;
    // A filter on the application object sees the events of every widget in this thread, so the
    // counter also follows windows made later.
    app.installEventFilter(&paints);
    SetProgramEndHandler([](int) { std::exit(0); });

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Times the real program's actions on an X server, input to last repaint, against bare Qt."));
    parser.addHelpOption();
    const QCommandLineOption program(QStringLiteral("program"),
                                     QStringLiteral("An installed folder: the quillory binary beside its catalogue."),
                                     QStringLiteral("folder"), qEnvironmentVariable("QUILLORY_HOME"));
    const QCommandLineOption runs(QStringLiteral("runs"), QStringLiteral("Runs of each action after the first."),
                                  QStringLiteral("n"), QStringLiteral("15"));
    const QCommandLineOption quiet(QStringLiteral("quiet"),
                                   QStringLiteral("The quiet interval that ends a repaint, in ms."),
                                   QStringLiteral("ms"), QStringLiteral("150"));
    const QCommandLineOption shots(QStringLiteral("shots"), QStringLiteral("Saves a screenshot of each step there."),
                                   QStringLiteral("folder"));
    parser.addOptions({program, runs, quiet, shots});
    parser.process(app);
    Options o;
    // Text that is not a number reads as 0 and is raised to the least allowed: one run after the
    // first, and a quiet interval of 20 ms.
    o.runs = std::max(1, parser.value(runs).toInt());
    o.quietMs = std::max(20, parser.value(quiet).toInt());
    o.shots = parser.value(shots);
    if (!o.shots.isEmpty())
        QDir().mkpath(o.shots);

    XSession x;
    QString error;
    if (!x.open(&error)) {
        say(QStringLiteral("ui_x: the X rows are left out: %1").arg(error));
        return 0;
    }
    const QString installed = parser.value(program);
    if (installed.isEmpty() || !QFileInfo(QDir(installed).filePath(QStringLiteral("quillory"))).isExecutable()) {
        say(QStringLiteral("ui_x: no quillory program in \"%1\" (scripts/test installs one into $QUILLORY_HOME); the X "
                           "rows are left out")
                .arg(installed));
        return 0;
    }
    // A copy, so that the runs find the same store each time and leave the installed one as it was.
    QTemporaryDir copy;
    // Takes the table's cells and the report, and is the folder in which floor_x runs. Both
    // temporary folders are removed as main() returns, after the children, which live in inner
    // scopes, have been stopped.
    QTemporaryDir work;
    if (!copyFolder(installed, copy.path())) {
        say(QStringLiteral("ui_x: cannot copy %1").arg(installed));
        return 0;
    }
    const QString quillory = QDir(copy.path()).filePath(QStringLiteral("quillory"));
    // floor_x is expected beside this program.
    const QString floor = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("floor_x"));
    const QString splashPicture = QDir(copy.path()).filePath(QStringLiteral("splash.jpg"));
    const QSize screen = x.screenSize();
    say(QStringLiteral("ui_x: Qt %1, X screen %2 x %3, program %4 (a copy), quiet interval %5 ms")
            .arg(QString::fromLatin1(qVersion()))
            .arg(screen.width())
            .arg(screen.height())
            .arg(installed)
            .arg(o.quietMs));

    BenchPrompter prompter("ui_x");
    Driver drive(x, o);

    // A first start, untimed, gives the main window's size, for which the controls' places are asked.
    Places places;
    {
        // The splash's button is needed to get past the first start, and askPlaces needs the
        // window size that only this start gives, so this one place is asked beforehand.
        Database db(prompter, copy.path());
        frmSplash splash(db);
        if (auto* ok = splash.findChild<QPushButton*>(QStringLiteral("cmdOK")))
            places.splashOk = centreIn(ok, &splash);
    }
    std::optional<XSession::Window> main;
    {
        // The scope ends the program before askPlaces opens the same folder and saves a shortlist
        // in it.
        Child c;
        if (!drive.start(c, quillory, {}, copy.path(), places.splashOk, nullptr, &main))
            return 0;
    }
    say(QStringLiteral("ui_x: the main window is %1 x %2 at %3, %4")
            .arg(main->geometry.width())
            .arg(main->geometry.height())
            .arg(main->geometry.x())
            .arg(main->geometry.y()));
    // Those windows run here without the page viewer, which would share its pages with the program's.
    say(QStringLiteral("ui_x: the controls' places are asked of the program's windows offscreen, without their "
                       "pages (a message may say so)"));
    // main is set here, because start() returned true. The whole of places is replaced, with
    // splashOk asked anew.
    places = askPlaces(copy.path(), screen, main->geometry.size(), prompter, work.path());
    if (!places.ok)
        return 0;
    // floor_x takes its arguments by position. The size of its preview window comes after these
    // and is added at each start, as it is not known until the real preview has been opened.
    const QStringList floorArgs{splashPicture, places.cells, places.report, QString::number(places.grid.width()),
                                QString::number(places.grid.height())};
    const QPoint floorOk = FloorX::kSplashOk.center();

    // The starts, taking turns.
    StartSamples appStart, bareStart;
    int failed = 0;
    // The two programs alternate, so that a machine growing slower or faster during the bench
    // affects both alike.
    for (int i = 0; i <= o.runs; ++i) {
        std::optional<XSession::Window> w;
        Child app1;
        // Only the real program is given the places, and so only it makes the Contains search
        // after its start.
        const bool a = drive.start(app1, quillory, {}, copy.path(), places.splashOk, &appStart, &w, &places);
        // Stopped before the other program starts, so that the two neither share pages nor compete
        // for the processor.
        app1.stop();
        Child bare;
        const bool b = drive.start(bare, floor, floorArgs + QStringList{QStringLiteral("800"), QStringLiteral("600")},
                                   work.path(), floorOk, &bareStart, &w);
        bare.stop();
        // A turn counts once, even if both of its starts failed.
        failed += !a || !b;
    }
    if (failed)
        say(QStringLiteral("ui_x: %1 start runs failed").arg(failed));

    // The program's actions, in one session.
    Samples list, forward, backward, preview, bareForward, bareBackward, barePreview;
    TreeMemory appAfterStart, appAfterPreview, bareAfterStart, bareAfterPreview;
    // Stands if no preview ever opens. Otherwise the program's session sets it to the real
    // preview's size, which the bare session then asks of floor_x; for this reason the bare
    // session has to come second.
    QSize previewSize(800, 600);
    {
        Child c;
        std::optional<XSession::Window> w;
        StartSamples ignored;
        if (drive.start(c, quillory, {}, copy.path(), places.splashOk, &ignored, &w)) {
            appAfterStart = treePrivate(c.pid());
            drive.clickAt(*w, places.searchTab);
            drive.shot(QStringLiteral("search-tab"));
            for (int i = 0; i <= o.runs; ++i)
                list.add(drive.clickAt(*w, places.list));
            drive.shot(QStringLiteral("list"));
            // The last List has left page 1 showing, which is where pageMoves has to begin.
            drive.pageMoves(*w, places.pageUp, places.pageDown, o.runs, &forward, &backward);
            drive.clickAt(*w, places.worksheetTab);
            drive.shot(QStringLiteral("worksheet"));
            preview = drive.openAndClose(*w, c.pid(), places.printPreview, o.runs, &appAfterPreview, &previewSize,
                                         QStringLiteral("preview"));
        }
    }
    // The bare program's, in one session.
    {
        Child c;
        std::optional<XSession::Window> w;
        StartSamples ignored;
        if (drive.start(c, floor,
                        floorArgs +
                            QStringList{QString::number(previewSize.width()), QString::number(previewSize.height())},
                        work.path(), floorOk, &ignored, &w)) {
            bareAfterStart = treePrivate(c.pid());
            drive.pageMoves(*w, FloorX::kNext.center(), FloorX::kPrevious.center(), o.runs, &bareForward,
                            &bareBackward);
            barePreview = drive.openAndClose(*w, c.pid(), FloorX::kPrintPreview.center(), o.runs, &bareAfterPreview,
                                             &previewSize, QStringLiteral("bare-preview"));
        }
    }

    say(QString());
    say(QStringLiteral("On the X server, the real program (%1) against floor_x:").arg(installed));
    QList<Line> lines;
    // The fields go in the order in which Line declares them. The starts pass -1 for first, since
    // each of their runs is a new process and none is set apart.
    lines << Line{QStringLiteral("Start: exec to splash first drawn"),
                  appStart.firstPaint,
                  -1,
                  bareStart.firstPaint,
                  QStringLiteral("bare Qt Widgets program: exec to its splash-sized window first drawn"),
                  QString()};
    lines << Line{QStringLiteral("Start: exec to splash painted (last repaint)"),
                  appStart.splash,
                  -1,
                  bareStart.splash,
                  QStringLiteral("the same, to its last repaint"),
                  QStringLiteral("<= 1.3x")};
    lines << Line{QStringLiteral("Splash Ok to main window painted"),
                  appStart.okToMain,
                  -1,
                  bareStart.okToMain,
                  QStringLiteral("bare program: Ok to a window with the 100 x 7 table painted"),
                  QString()};
    // Has no floor action of its own: the bare refill by ">" serves here as well as for the page
    // move.
    lines << Line{QStringLiteral("List \"A\" by name, Boy (the default options)"),
                  list.runs(),
                  list.first,
                  bareForward.runs(),
                  QStringLiteral("bare QTableWidget of the grid's size refilled with a page, as Page move >"),
                  QString()};
    // Search has no single bare action to compare with, so the median scan is added to each
    // refill: refills of 12 and 14 ms with a scan of 3 ms give 15 and 17 ms.
    QList<double> scanAndFill;
    for (double fill : bareForward.runs())
        scanAndFill << fill + places.scanMs;
    lines << Line{QStringLiteral("Search Contains \"ann\", Boy, first in a session"),
                  appStart.contains,
                  -1,
                  scanAndFill,
                  QStringLiteral("a bare scan of the column (%1 ms) + the bare table refilled as Page move >")
                      .arg(fmt(places.scanMs, 2)),
                  QStringLiteral("its count not kept: one run each start")};
    lines << Line{QStringLiteral("Page move >"),
                  forward.runs(),
                  forward.first,
                  bareForward.runs(),
                  QStringLiteral("bare QTableWidget refilled with page 2"),
                  QStringLiteral("<= 2x")};
    lines << Line{QStringLiteral("Page move <"),
                  backward.runs(),
                  backward.first,
                  bareBackward.runs(),
                  QStringLiteral("bare QTableWidget refilled with page 1"),
                  QStringLiteral("<= 2x")};
    lines << Line{QStringLiteral("Print Preview, click to report drawn"),
                  preview.runs(),
                  preview.first,
                  barePreview.runs(),
                  QStringLiteral("a new bare QTextBrowser window given the same report HTML (first: %1 ms)")
                      .arg(fmt(barePreview.first)),
                  QStringLiteral("<= 3x")};
    printLines(lines, o.runs);
    // Covers the repeated actions only; the starts and their Contains searches do not record
    // whether they timed out.
    int timedOut = list.timedOut + forward.timedOut + backward.timedOut + preview.timedOut + bareForward.timedOut +
                   bareBackward.timedOut + barePreview.timedOut;
    if (timedOut)
        say(QStringLiteral("  %1 runs were still repainting when their time ran out").arg(timedOut));
    say(QStringLiteral("  the shortlist: %1 ticks saved; the preview window %2 x %3")
            .arg(places.ticks)
            .arg(previewSize.width())
            .arg(previewSize.height()));
    say(QString());
    say(QStringLiteral("  memory of the process tree, children included (MB): private = Private_Clean + "
                       "Private_Dirty, of it dirty; PSS beside"));
    say(QStringLiteral("    %1 %2 %3 %4 %5 %6 %7 %8  %9")
            .arg(QString(), -44)
            .arg(QStringLiteral("private"), 8)
            .arg(QStringLiteral("dirty"), 7)
            .arg(QStringLiteral("PSS"), 7)
            .arg(QStringLiteral("bare"), 7)
            .arg(QStringLiteral("dirty"), 7)
            .arg(QStringLiteral("PSS"), 7)
            .arg(QStringLiteral("ratio"), 6)
            .arg(QStringLiteral("processes")));
    // a is the real program and b the bare one. The ratio is printed only when b's private memory
    // is above zero, which an increase need not be.
    const auto memoryLine = [](const QString& what, const TreeMemory& a, const TreeMemory& b, const QString& target) {
        say(QStringLiteral("    %1 %2 %3 %4 %5 %6 %7 %8  %9 / %10 %11")
                .arg(what, -44)
                .arg(mb(double(a.privateKb)), 8)
                .arg(mb(double(a.dirtyKb)), 7)
                .arg(mb(double(a.pssKb)), 7)
                .arg(mb(double(b.privateKb)), 7)
                .arg(mb(double(b.dirtyKb)), 7)
                .arg(mb(double(b.pssKb)), 7)
                .arg(b.privateKb > 0 ? fmt(double(a.privateKb) / double(b.privateKb), 1) + QLatin1Char('x')
                                     : QStringLiteral("-"),
                     6)
                .arg(a.processes)
                .arg(b.processes)
                .arg(target));
    };
    // The start runs' median by the private memory, with the dirty and PSS of that same run.
    const auto medianRun = [](QList<TreeMemory> v) {
        // Whole readings are sorted, so the figures on the line all come from one run. With 16
        // readings index 8 is taken, the ninth smallest; an empty list gives a default TreeMemory.
        std::sort(v.begin(), v.end(),
                  [](const TreeMemory& m1, const TreeMemory& m2) { return m1.privateKb < m2.privateKb; });
        return v.isEmpty() ? TreeMemory{} : v.at(v.size() / 2);
    };
    const auto range = [](const QList<TreeMemory>& v) {
        long long lo = -1, hi = -1;
        for (const TreeMemory& m : v) {
            // -1 marks that no reading has been seen yet; without that test the minimum would stay
            // at -1.
            lo = lo < 0 ? m.privateKb : std::min(lo, m.privateKb);
            hi = std::max(hi, m.privateKb);
        }
        return QStringLiteral("%1-%2").arg(mb(double(lo)), mb(double(hi)));
    };
    memoryLine(QStringLiteral("after start (the start runs' median)"), medianRun(appStart.memory),
               medianRun(bareStart.memory),
               QStringLiteral("target <= 4x; private over the runs %1 / %2")
                   .arg(range(appStart.memory), range(bareStart.memory)));
    memoryLine(QStringLiteral("after start, the session of the actions"), appAfterStart, bareAfterStart, QString());
    memoryLine(QStringLiteral("after the first Print Preview, window open"), appAfterPreview, bareAfterPreview,
               QString());
    // Plain differences of two readings of the same session. They can be negative, when memory is
    // given back or a helper has ended in between.
    TreeMemory appIncrease, bareIncrease;
    appIncrease.privateKb = appAfterPreview.privateKb - appAfterStart.privateKb;
    appIncrease.dirtyKb = appAfterPreview.dirtyKb - appAfterStart.dirtyKb;
    appIncrease.pssKb = appAfterPreview.pssKb - appAfterStart.pssKb;
    appIncrease.processes = appAfterPreview.processes - appAfterStart.processes;
    bareIncrease.privateKb = bareAfterPreview.privateKb - bareAfterStart.privateKb;
    bareIncrease.dirtyKb = bareAfterPreview.dirtyKb - bareAfterStart.dirtyKb;
    bareIncrease.pssKb = bareAfterPreview.pssKb - bareAfterStart.pssKb;
    bareIncrease.processes = bareAfterPreview.processes - bareAfterStart.processes;
    memoryLine(QStringLiteral("  the increase"), appIncrease, bareIncrease, QString());
    // The targets are only printed beside the figures: missing one does not change the exit code.
    return 0;
}
