// SPDX-License-Identifier: MIT
// Runs the main window on an installation folder, visits every tab and takes a picture of the
// whole screen at each: scripts/screenshots runs it under a virtual X server of a given size.
#include "catalog/CatalogWriter.h"
#include "catalog/NewInstallation.h"
#include "data/Database.h"
#include "data/ProgramEnd.h"
#include "ideas/frmIdeas.h"
#include "namecard/BirthsChart.h"
#include "namecard/NameCard.h"
#include "namecard/frmNameCard.h"
#include "reports/frmPrintTopN.h"
#include "shell/frmInfo.h"
#include "shell/frmTerms.h"
#include "shell/frmTovinHelp.h"
#include "together/ChoicesFile.h"
#include "together/ChoicesStore.h"
#include "together/FileChooser.h"
#include "together/frmCompare.h"
#include "widgets/FlexGrid.h"
#include "worksheets/InitialStore.h"
#include "worksheets/TopNRanks.h"
#include "worksheets/TopNStore.h"

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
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

// Answers the file dialogs with one file, so that the run never waits for a person.
class FixedFileChooser : public FileChooser {
public:
    explicit FixedFileChooser(const QString& path) : m_path(path) {}
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return m_path; }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return m_path; }

private:
    QString m_path;
};

// Ranks the first of the user's saved names, and writes the other parent's file: some of the same
// names in another order, names the user did not choose, and one this catalogue lacks.
bool writePartnerFile(Database& db, const QString& path) {
    std::optional<QList<ChosenName>> mine = ChoicesStore::MyChoices(db, 50);
    if (!mine || mine->size() < 6)
        return false;
    QList<TopNRow> ranking;
    for (int i = 0; i < 3; ++i)
        ranking << TopNRow{FormatRank(i + 1), mine->at(i).name, mine->at(i).origin, mine->at(i).sex,
                           mine->at(i).meaning};
    if (!TopNStore::SaveRanking(db, ranking))
        return false;
    Choices theirs;
    theirs.label = QStringLiteral("Sam");
    theirs.catalogue = ChoicesStore::CatalogueVersion(db);
    int rank = 1;
    for (int i : {2, 0, 5, 4})
        theirs.names << ChosenName{mine->at(i).name, mine->at(i).sex, mine->at(i).origin, mine->at(i).meaning, rank++};
    if (std::optional<Rowset> rs = db.OpenRecordset(
            Sql("select name_desc, name_sex, org_desc, meaning_name from tblmaster, tblmeaning, tblorg "
                "where name_mid = meaning_id and name_orgid = org_id and name_select = 'N' "
                "order by name_desc desc limit 4 "))) {
        for (; !rs->isEOF(); rs->moveNext())
            theirs.names << ChosenName{rs->text(0), rs->text(1), rs->text(2), rs->text(3), 0};
    }
    theirs.names << ChosenName{QStringLiteral("Zephyrine"), QStringLiteral("G"), QStringLiteral("Occitan"),
                               QStringLiteral("the west wind"), rank++};
    QString error;
    return ChoicesFile::write(path, theirs, &error);
}

// Clicks a cell of the full-name grid, types text into the editor it opens and ends the edit with
// Enter, as the parent does.
void typeIntoCell(FlexGrid* grid, int row, int col, const QString& text) {
    const QModelIndex index = grid->model()->index(row - 1, col);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    auto* line = qobject_cast<QLineEdit*>(grid->activeEditor());
    if (!line) {
        std::fprintf(stderr, "no editor on row %d, column %d\n", row, col);
        return;
    }
    line->selectAll();
    QTest::keyClicks(line, text);
    QTest::keyClick(line, Qt::Key_Return);
    settle(100);
}

// Five ranked names, and the whole names a parent types for them in step 2 of the worksheet.
void typeFullNames(Database& db, QTabBar* tabs, frmInfo& info, Driver& driver, bool smallStrip) {
    const QStringList first{"Ava", "Jack", "Ray", "Richard", "Adam"};
    const QStringList sexes{"G", "B", "B", "B", "B"};
    const QStringList middle{"Grace", "", "Michael", "Dean", "Samuel"};
    const QStringList last{"Adams", "Kirby", "Gray", "Dawson", "Stone"};
    QList<TopNRow> ranking;
    for (int i = 0; i < first.size(); ++i)
        ranking << TopNRow{FormatRank(i + 1), first.at(i), QStringLiteral("English"), sexes.at(i), QString()};
    if (!TopNStore::SaveRanking(db, ranking) || !InitialStore::SaveFullNames(db, {}))
        return;
    tabs->setCurrentIndex(0);
    tabs->setCurrentIndex(3);
    if (auto* next = info.findChild<QPushButton*>("cmdNext"))
        next->click();
    auto* grid = info.findChild<FlexGrid*>("msfInitial");
    if (!grid)
        return;
    for (int i = 0; i < first.size(); ++i) {
        if (!middle.at(i).isEmpty())
            typeIntoCell(grid, i + 1, 2, middle.at(i));
        typeIntoCell(grid, i + 1, 3, last.at(i));
    }
    // The cursor on Richard's row: the panel shows his whole name.
    grid->setCurrentCell(3, 3);
    driver.shoot(QStringLiteral("fullnames"));
    if (smallStrip) {
        if (auto* findings = info.findChild<QPushButton*>("cmdFindings"); findings && findings->isVisible()) {
            findings->click();
            driver.shoot(QStringLiteral("fullnames-findings"));
            // The cursor low in the grid: the strip stands over its upper part.
            grid->setCurrentCell(4, 3);
            driver.shoot(QStringLiteral("fullnames-findings-lower"));
            findings->click();
        }
    }
    if (auto* save = info.findChild<QPushButton*>("cmdSaveInitial"))
        save->click();
    if (auto* print = info.findChild<QPushButton*>("cmdPrintInitial"))
        print->click();
    settle(1500);
    driver.shoot(QStringLiteral("fullname-report"));
    if (frmPrintTopN* preview = frmPrintTopN::Instance())
        preview->close();
}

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
    args.addOption({"ticks", "How many names to tick before the Search and Worksheet tabs.", "count", "12"});
    args.addOption(
        {"cards", "Only the name cards of these names (\"Caleb:B,Grace:G\"), their origins printed.", "list"});
    args.addOption({"sample", "With --cards: also print the first row of this many names drawn at random.", "count"});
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

    if (args.isSet("cards")) {
        frmNameCard* card = info.nameCard();
        for (const QString& entry : args.value("cards").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString name = entry.section(QLatin1Char(':'), 0, 0);
            const QString sex = entry.section(QLatin1Char(':'), 1, 1);
            card->ShowName(name, sex);
            driver.shoot(QStringLiteral("namecard-") + name.toLower() + QLatin1Char('-') + sex.toLower());
            std::printf("%s (%s)\n  %s\n", qPrintable(name), qPrintable(sex),
                        qPrintable(card->card().originLines().replace(QLatin1Char('\n'), QStringLiteral("\n  "))));
        }
        card->close();
        // A fixed draw, so that two runs show the same names.
        const int sample = args.value("sample").toInt();
        std::optional<Rowset> rs = db.OpenRecordset(Sql(
            "select name_desc, name_sex from tblmaster group by name_desc, name_sex order by name_desc, name_sex "));
        QList<QPair<QString, QString>> all;
        for (; rs && !rs->isEOF(); rs->moveNext())
            all.append({rs->text(0), rs->text(1)});
        QRandomGenerator pick(20261219);
        for (int i = 0; i < sample && !all.isEmpty(); ++i) {
            const auto& [name, sex] = all.at(int(pick.bounded(qsizetype(all.size()))));
            const NameCard c = NameCard::Load(db, name, sex);
            const NameCard::Origin& first = c.origins.constFirst();
            std::printf("%s (%s): %s%s\n", qPrintable(name), qPrintable(sex), qPrintable(first.origin),
                        qPrintable(first.meaning.isEmpty() ? QString() : QStringLiteral(": ") + first.meaning));
        }
        settle(200);
        return 0;
    }

    // Tick a few names, as the user would, so that the Search and Worksheet tabs have rows to show.
    db.ExecuteSQL(Sql("update tblmaster set name_select = 'Y' where rowid in (select rowid from tblmaster "
                      "order by name_desc limit " +
                      QString::number(qMax(0, args.value("ticks").toInt())) + ") "));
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
        if (names.at(i) == QLatin1String("search")) {
            // The filters' panel open over a list narrowed by two of them, ordered most given first.
            auto* more = info.findChild<QPushButton*>("cmdMoreCriteria");
            auto* band = info.findChild<QComboBox*>("cboPopularity");
            auto* trend = info.findChild<QComboBox*>("cboTrend");
            auto* sort = info.findChild<QComboBox*>("cboSortBy");
            auto* list = info.findChild<QPushButton*>("cmdList");
            if (more && band && trend && sort && list) {
                band->setCurrentIndex(2);
                trend->setCurrentIndex(1);
                sort->setCurrentIndex(1);
                list->click();
                more->click();
                driver.shoot(QStringLiteral("search-more-criteria"));
                if (QWidget* panel = info.findChild<QWidget*>("fraMoreCriteria"))
                    panel->hide();
                driver.shoot(QStringLiteral("search-filtered"));
                band->setCurrentIndex(0);
                trend->setCurrentIndex(0);
                sort->setCurrentIndex(0);
            }
        }
    }
    // The comparison with the other parent's file, and its report.
    const QString partnerFile = temp.filePath(QStringLiteral("Sam's choices.quillory.json"));
    if (writePartnerFile(db, partnerFile)) {
        FixedFileChooser chooser(partnerFile);
        SetFileChooser(&chooser);
        tabs->setCurrentIndex(3);
        if (auto* compare = info.findChild<QPushButton*>("cmdCompareWith"))
            compare->click();
        SetFileChooser(nullptr);
        if (frmCompare* w = info.findChild<frmCompare*>()) {
            driver.shoot(QStringLiteral("compare"));
            if (auto* print = w->findChild<QPushButton*>("cmdPrintTogether"))
                print->click();
            settle(1500);
            driver.shoot(QStringLiteral("together-report"));
            if (frmPrintTopN* preview = frmPrintTopN::Instance())
                preview->close();
            w->close();
        }
    } else {
        std::fprintf(stderr, "no comparison: too few saved names\n");
    }
    typeFullNames(db, tabs, info, driver, true);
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
    // The boy's card of a girl's name, marked in a year only girls were given it; a name without
    // births; the two pronunciations of one name, stored one with slashes and one without.
    card->ShowName(QStringLiteral("Olivia"), QStringLiteral("B"));
    if (auto* chart = card->findChild<BirthsChart*>("picBirthsChart")) {
        chart->setFocus();
        chart->setCurrentYear(1963);
    }
    driver.shoot(QStringLiteral("namecard-olivia-boy"));
    card->ShowName(QStringLiteral("Ashleynn"), QStringLiteral("G"));
    driver.shoot(QStringLiteral("namecard-rare"));
    // The family name typed on the card, kept for the next card.
    card->ShowName(QStringLiteral("Olivia"), QStringLiteral("G"));
    if (auto* family = card->findChild<QLineEdit*>("txtFamilyName")) {
        family->setFocus();
        family->selectAll();
        QTest::keyClicks(family, QStringLiteral("Zelenski"));
        QTest::keyClick(family, Qt::Key_Tab);
    }
    driver.shoot(QStringLiteral("namecard-family"));
    card->ShowName(QStringLiteral("Richard"), QStringLiteral("B"));
    driver.shoot(QStringLiteral("namecard-family-richard"));
    card->ShowName(QStringLiteral("Mohammed"), QStringLiteral("B"));
    driver.shoot(QStringLiteral("namecard-mohammed"));
    card->ShowName(QStringLiteral("Muhammad"), QStringLiteral("B"));
    driver.shoot(QStringLiteral("namecard-muhammad"));
    card->ShowName(QStringLiteral("Dorothy"), QStringLiteral("G"));
    driver.shoot(QStringLiteral("namecard-dorothy"));
    card->close();
    // The Ideas window, from the Search tab, for five names of the 1920s ticked in place of the first ones.
    db.ExecuteSQL(Sql("update tblmaster set name_select = 'N' "));
    db.ExecuteSQL(Sql("delete from tblresult "));
    db.ExecuteSQL(Sql("update tblmaster set name_select = 'Y' where name_sex = 'G' and name_desc in "
                      "('Dorothy', 'Mildred', 'Ruth', 'Helen', 'Frances') "));
    tabs->setCurrentIndex(2);
    if (auto* ideas = info.findChild<QPushButton*>("cmdIdeas"))
        ideas->click();
    if (frmIdeas* w = info.findChild<frmIdeas*>()) {
        driver.shoot(QStringLiteral("ideas"));
        w->close();
    }
    settle(200);
    return 0;
}
