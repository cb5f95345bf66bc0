// SPDX-License-Identifier: MIT
// Runs the main window on an installation folder, visits every tab and takes a picture of the
// whole screen at each: scripts/screenshots runs it under a virtual X server of a given size.
#include "data/CatalogWriter.h"
#include "data/Database.h"
#include "data/Installation.h"
#include "data/ProgramEnd.h"
#include "namecard/BirthsChart.h"
#include "namecard/frmNameCard.h"
#include "shell/frmInfo.h"
#include "shell/frmTerms.h"
#include "shell/frmTovinHelp.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <cstdio>

namespace {
// Writes every message to the error stream and answers it: OK, or No to a question, so that the
// run never waits for a person and never ends the program.
class LoggingPrompter : public Prompter {
public:
    MessageAnswer show(const Message& m) override {
        std::fprintf(stderr, "message [%s]: %s\n", qPrintable(m.title), qPrintable(m.text));
        return m.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    }
};

void settle(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

bool makeFixture(const QString& folder, const QString& pages, Prompter& prompter) {
    Database db(prompter, folder);
    QString error;
    if (!CreateInstallation(db, folder, InstallationSettings{}, &error)) {
        std::fprintf(stderr, "installation: %s\n", qPrintable(error));
        return false;
    }
    CatalogWriter writer(db);
    if (!writer.begin(&error))
        return false;
    const char* origins[] = {"English", "Hebrew", "Latin", "Greek", "German", "Irish", "French"};
    const char* meanings[] = {"grace",
                              "gift of God",
                              "bright, shining; a long meaning that takes more than one line "
                              "in the grid of results so that its row grows",
                              "strong",
                              "peaceful",
                              "little warrior",
                              "noble"};
    const char* stems[] = {"Aaron", "Abel",  "Abigail", "Ada",   "Adam", "Adele", "Adrian", "Agnes",
                           "Aidan", "Alana", "Albert",  "Alice", "Alma", "Alvin", "Amber",  "Amos"};
    int i = 0;
    for (const char* stem : stems)
        for (int v = 0; v < 9; ++v, ++i)
            writer.add({QString::fromLatin1(stem) + (v ? QString::number(v) : QString()), i % 2 ? "G" : "B",
                        QString::fromLatin1(origins[i % 7]), QString::fromLatin1(meanings[i % 7])});
    if (!writer.commit(&error))
        return false;
    for (const QFileInfo& f : QDir(pages).entryInfoList(QDir::Files))
        QFile::copy(f.filePath(), QDir(folder).filePath(f.fileName()));
    return true;
}

class Driver {
public:
    Driver(const QString& out, const QString& prefix) : m_out(out), m_prefix(prefix) {}

    void shoot(const QString& what) {
        settle(1500);
        QScreen* screen = QGuiApplication::primaryScreen();
        const QString file = QDir(m_out).filePath(
            QStringLiteral("%1-%2-%3.png").arg(m_prefix).arg(++m_n, 2, 10, QLatin1Char('0')).arg(what));
        if (!screen->grabWindow(0).save(file))
            std::fprintf(stderr, "could not write %s\n", qPrintable(file));
        else
            std::printf("%s\n", qPrintable(file));
    }

private:
    QString m_out;
    QString m_prefix;
    int m_n = 0;
};

void pressF1(QWidget* window) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QCommandLineParser args;
    args.addHelpOption();
    args.addOption({"folder", "An installation folder to show (else a small one is made).", "dir"});
    args.addOption({"pages", "The pages and pictures for the folder that is made.", "dir"});
    args.addOption({"out", "Where the pictures go.", "dir", "."});
    args.addOption({"prefix", "The start of each picture's name.", "text", "screen"});
    args.process(app);

    LoggingPrompter prompter;
    SetProgramEndHandler([](int status) { std::fprintf(stderr, "the program asked to end (%d)\n", status); });
    QTemporaryDir temp;
    QString folder = args.value("folder");
    if (folder.isEmpty()) {
        folder = temp.path();
        if (!makeFixture(folder, args.value("pages"), prompter))
            return 1;
    }
    QDir().mkpath(args.value("out"));
    Driver driver(args.value("out"), args.value("prefix"));

    Database db(prompter, folder);
    frmInfo info(db);
    info.Form_Load();
    info.showMaximized();
    settle(500);
    // Without a window manager nothing maximises the window: give it the screen as one would.
    const QRect available = info.screen()->availableGeometry();
    if (info.frameGeometry().size() != available.size())
        info.setGeometry(available);
    auto* tabs = info.findChild<QTabBar*>("tabInfo");

    // Tick a few names, as the user would, so that the Search and Worksheet tabs have rows to show.
    db.ExecuteSQL(Sql("update tblmaster set name_select = 'Y' where rowid in (select rowid from tblmaster "
                      "order by name_desc limit 12) "));
    const QStringList names{"things", "popular", "search", "worksheet", "help", "about"};
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        if (names.at(i) == QLatin1String("search")) {
            if (auto* list = info.findChild<QPushButton*>("cmdList"))
                list->click();
        }
        if (names.at(i) == QLatin1String("worksheet")) {
            // Save on the Search tab fills the shortlist and opens this tab.
            tabs->setCurrentIndex(2);
            if (auto* save = info.findChild<QPushButton*>("cmdSave"))
                save->click();
            tabs->setCurrentIndex(3);
        }
        driver.shoot(names.at(i));
    }
    // The About tab's link opens the terms window, F1 the help window.
    if (auto* terms = info.findChild<QLabel*>("lblTerms"))
        QMetaObject::invokeMethod(terms, "click");
    driver.shoot(QStringLiteral("terms"));
    if (frmTerms* t = frmTerms::instance())
        t->close();
    tabs->setCurrentIndex(0);
    pressF1(&info);
    driver.shoot(QStringLiteral("help-window"));
    if (frmTovinHelp* h = frmTovinHelp::instance())
        h->close();
    // The name card of a girl's and a boy's name; on the second the chart marks the peak year.
    frmNameCard* card = info.nameCard();
    card->ShowName(QStringLiteral("Olivia"), QStringLiteral("G"));
    driver.shoot(QStringLiteral("namecard-olivia"));
    card->ShowName(QStringLiteral("Aiden"), QStringLiteral("B"));
    if (auto* chart = card->findChild<BirthsChart*>("picBirthsChart")) {
        chart->setFocus();
        chart->setCurrentYear(chart->series().peak().year);
    }
    driver.shoot(QStringLiteral("namecard-aiden"));
    card->close();
    settle(200);
    return 0;
}
