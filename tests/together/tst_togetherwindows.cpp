// SPDX-License-Identifier: MIT
// Export and compare through the real windows of two installations: the Worksheet tab's buttons,
// the label dialog, the comparison window and its report in the preview window. Only the file
// dialogs are answered through the FileChooser seam, and message boxes through the prompter.
#include "PreviewSupport.h"
#include "reports/ReportBrowser.h"
#include "reports/frmPrintTopN.h"
#include "search/NameSelection.h"
#include "shell/frmInfo.h"
#include "support/GridDriver.h"
#include "support/TestInstallation.h"
#include "together/ChoicesFile.h"
#include "together/ChoicesStore.h"
#include "together/FileChooser.h"
#include "together/PartnerStore.h"
#include "together/frmChoicesLabel.h"
#include "together/frmCompare.h"
#include "widgets/FlexGrid.h"
#include "worksheets/TopNRanks.h"
#include "worksheets/TopNStore.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <memory>

namespace {
const QList<CatalogName> kCatalog = {{"Anna", "G", "Hebrew", "grace"},       {"Bella", "G", "Latin", "beautiful"},
                                     {"Chloe", "G", "Greek", "green shoot"}, {"Dora", "G", "Greek", "gift"},
                                     {"Ethan", "B", "Hebrew", "strong"},     {"Finn", "B", "Irish", "fair"},
                                     {"O'Neil", "B", "Irish", "champion"}};

QList<CatalogName> without(const QString& name) {
    QList<CatalogName> out;
    for (const CatalogName& n : kCatalog)
        if (n.name != name)
            out << n;
    return out;
}

InstallationSettings settings(int maxselect = 50) {
    InstallationSettings s;
    s.topn = 10;
    s.maxselect = maxselect;
    return s;
}

struct Pick {
    QString name, sex, origin, meaning, rank; // rank "" for shortlisted only
};

// Answers the file dialogs from a queue; a dialog nobody expected fails the test and is cancelled.
class ScriptedFileChooser : public FileChooser {
public:
    ScriptedFileChooser() { SetFileChooser(this); }
    ~ScriptedFileChooser() override { SetFileChooser(nullptr); }

    QStringList answers;
    QStringList offered; // the suggested path or folder of each dialog shown
    int unexpected = 0;

    QString saveFileName(QWidget*, const QString&, const QString& suggestedPath, const QString&) override {
        return answer(suggestedPath);
    }
    QString openFileName(QWidget*, const QString&, const QString& folder, const QString&) override {
        return answer(folder);
    }

private:
    QString answer(const QString& start) {
        offered << start;
        if (answers.isEmpty()) {
            ++unexpected;
            return QString();
        }
        return answers.takeFirst();
    }
};

// Types text into the label dialog once it opens, then presses OK (or Cancel).
void answerLabel(const QString& text, bool ok = true) {
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, text, ok] {
        auto* dialog = qobject_cast<frmChoicesLabel*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("txtLabel"));
        field->selectAll();
        QTest::keyClicks(field, text);
        dialog->findChild<QPushButton*>(ok ? QStringLiteral("cmdOK") : QStringLiteral("cmdCancel"))->click();
    });
    timer->start();
}

// One parent's installation with the main window open on it.
class Parent {
public:
    explicit Parent(const QList<CatalogName>& names, int maxselect = 50) : inst(names, settings(maxselect)) {}

    // Ticks and saves the names as the Search tab does, ranks those with a rank, then opens the window.
    void choose(const QList<Pick>& picks) {
        QList<TopNRow> ranking;
        for (const Pick& p : picks) {
            QVERIFY(NameSelection::SetSelected(*inst.db, p.name, p.origin, p.sex, true));
            if (!p.rank.isEmpty())
                ranking << TopNRow{p.rank, p.name, p.origin, p.sex, p.meaning};
        }
        QVERIFY(NameSelection::SaveShortlist(*inst.db));
        QVERIFY(TopNStore::SaveRanking(*inst.db, ranking));
    }

    void open() {
        info.reset();
        inst.db->CloseDatabase();
        info = std::make_unique<frmInfo>(*inst.db);
        info->Form_Load();
        info->show();
        QVERIFY(QTest::qWaitForWindowExposed(info.get()));
        auto* tabs = info->findChild<QTabBar*>(QStringLiteral("tabInfo"));
        tabs->setCurrentIndex(3);
    }

    void press(const char* name) {
        auto* b = info->findChild<QPushButton*>(QLatin1String(name));
        QVERIFY2(b && b->isVisible() && b->isEnabled(), name);
        b->click();
    }
    frmCompare* compare() const { return info ? info->findChild<frmCompare*>() : nullptr; }
    QTableWidget* list(const char* name) const { return compare()->findChild<QTableWidget*>(QLatin1String(name)); }
    QPushButton* compareButton(const char* name) const {
        return compare()->findChild<QPushButton*>(QLatin1String(name));
    }
    QStringList lowerGrid() const {
        QStringList out;
        const auto* g = info->findChild<FlexGrid*>(QStringLiteral("msfResult"));
        for (int r = 1; r < g->rows(); ++r)
            out << g->textMatrix(r, 1);
        return out;
    }

    TestInstallation inst;
    std::unique_ptr<frmInfo> info;
};

// A list of the comparison window: each row's name and rank cells joined by "|".
QStringList rows(const QTableWidget* g) {
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r) {
        QStringList cells{g->item(r, 1)->text()};
        for (int c = 5; c < g->columnCount(); ++c)
            cells << g->item(r, c)->text();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QStringList headers(const QTableWidget* g) {
    QStringList out;
    for (int c = 0; c < g->columnCount(); ++c)
        out << g->horizontalHeaderItem(c)->text();
    return out;
}

int rowOf(const QTableWidget* g, const QString& name) {
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, 1)->text() == name)
            return r;
    return -1;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}
} // namespace

class TestTogetherWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<Parent> sam, me;
    std::unique_ptr<ScriptedFileChooser> files;
    QTemporaryDir folder;
    QString samFile;

    // Sam exports through the buttons; answers the file Sam's choices went to.
    void samExports() {
        sam->open();
        files->answers << samFile;
        answerLabel(QStringLiteral("Sam"));
        sam->inst.prompter.expect(QStringLiteral("Your choices were exported to ") + QDir::toNativeSeparators(samFile) +
                                      QStringLiteral(".\r\nThe other parent opens the file with \"Compare with...\"."),
                                  QStringLiteral("Tovin"), MessageIcon::Information);
        sam->press("cmdExportChoices");
        QVERIFY(sam->inst.prompter.allSeen());
        QVERIFY(QFile::exists(samFile));
    }

    // I compare with Sam's file through the buttons; the comparison window opens.
    void iCompare() {
        me->open();
        files->answers << samFile;
        me->press("cmdCompareWith");
        QVERIFY(me->compare() && me->compare()->isVisible());
    }

private slots:
    void init() {
        files = std::make_unique<ScriptedFileChooser>();
        sam = std::make_unique<Parent>(kCatalog);
        me = std::make_unique<Parent>(without("O'Neil"));
        QVERIFY(sam->inst.ok() && me->inst.ok());
        sam->choose({{"Chloe", "G", "Greek", "green shoot", "01"},
                     {"Anna", "G", "Hebrew", "grace", "02"},
                     {"Ethan", "B", "Hebrew", "strong", "03"},
                     {"Bella", "G", "Latin", "beautiful", ""},
                     {"O'Neil", "B", "Irish", "champion", ""}});
        me->choose({{"Anna", "G", "Hebrew", "grace", "01"},
                    {"Dora", "G", "Greek", "gift", "02"},
                    {"Chloe", "G", "Greek", "green shoot", ""},
                    {"Finn", "B", "Irish", "fair", ""}});
        samFile = folder.filePath(QStringLiteral("from sam.quillory.json"));
    }

    void cleanup() {
        { PreviewCloser closer; }
        sam.reset();
        me.reset();
        QCOMPARE(files->unexpected, 0);
        QVERIFY(files->answers.isEmpty());
        files.reset();
    }

    void exportThenCompareBetweenTwoInstallations() {
        samExports();
        // The file dialog offered the label's file in the home folder.
        QCOMPARE(files->offered.value(0), QDir::home().filePath(QStringLiteral("Sam's choices.quillory.json")));
        iCompare();
        frmCompare* w = me->compare();
        QCOMPARE(w->windowTitle(), QStringLiteral("Compare with Sam"));
        // The merge of the two lists (tst_together works it out): Anna and Chloe tie on points, Anna
        // wins by name; each parent's own names follow in that parent's order.
        QCOMPARE(rows(me->list("lstBoth")), QStringList({"Anna|01|02", "Chloe|--|01"}));
        QCOMPARE(rows(me->list("lstMine")), QStringList({"Dora|02", "Finn|--"}));
        QCOMPARE(rows(me->list("lstTheirs")),
                 QStringList({"Ethan|03", "Bella|--", "O'Neil (not in this catalogue)|--"}));
        QCOMPARE(headers(me->list("lstBoth")),
                 QStringList({"No.", "Name", "Boy/Girl", "Origin", "Meaning", "Mine", "Sam's"}));
        QCOMPARE(headers(me->list("lstTheirs")).last(), QStringLiteral("Sam's"));
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblTheirs"))->text(), QStringLiteral("O&nly Sam's (3)"));
        QCOMPARE(me->list("lstTheirs")->accessibleName(), QStringLiteral("Only Sam's"));
        QCOMPARE(me->list("lstBoth")->accessibleName(), QStringLiteral("Chosen by both"));
        // It fits an 800 x 600 screen, and Esc closes it.
        QVERIFY(w->frameGeometry().width() <= 800 && w->frameGeometry().height() <= 600);
        QTest::keyClick(me->list("lstBoth"), Qt::Key_Escape);
        QVERIFY(!w->isVisible());

        // After a restart "Compare with..." shows the kept comparison without asking for a file, in
        // a new window of the same kind.
        me->open();
        me->press("cmdCompareWith");
        QVERIFY(me->compare()->isVisible());
        QCOMPARE(rows(me->list("lstBoth")), QStringList({"Anna|01|02", "Chloe|--|01"}));
        // Pressed again, the same window comes back.
        frmCompare* first = me->compare();
        me->press("cmdCompareWith");
        QCOMPARE(me->info->findChildren<frmCompare*>().size(), 1);
        QCOMPARE(me->compare(), first);
    }

    void openAnotherFileReplacesTheComparison() {
        samExports();
        iCompare();
        // Sam ranks differently and exports again; "Open another file..." takes the new one.
        QVERIFY(TopNStore::SaveRanking(*sam->inst.db, {{"01", "Bella", "Latin", "G", "beautiful"}}));
        const QString second = folder.filePath(QStringLiteral("second.json"));
        QString error;
        QVERIFY(ChoicesStore::ExportChoices(*sam->inst.db, second, "Sam again", &error));
        files->answers << second;
        me->compareButton("cmdOpenOther")->click();
        QCOMPARE(me->compare()->windowTitle(), QStringLiteral("Compare with Sam again"));
        QCOMPARE(rows(me->list("lstTheirs")).first(), QStringLiteral("Bella|01"));
        // Cancelling the dialog keeps what is shown.
        me->compareButton("cmdOpenOther")->click();
        --files->unexpected;
        QCOMPARE(me->compare()->windowTitle(), QStringLiteral("Compare with Sam again"));
    }

    void addToMyShortlistUpdatesTheGrids() {
        samExports();
        iCompare();
        QCOMPARE(me->lowerGrid(), QStringList({"Chloe", "Finn"}));
        QSignalSpy changed(me->compare(), &frmCompare::shortlistChanged);
        QTableWidget* theirs = me->list("lstTheirs");
        QPushButton* add = me->compareButton("cmdAddToShortlist");
        // Only a name of the other parent's that this catalogue holds can be added.
        me->list("lstBoth")->selectRow(0);
        QVERIFY(!add->isEnabled());
        theirs->selectRow(rowOf(theirs, QStringLiteral("O'Neil (not in this catalogue)")));
        QVERIFY(!add->isEnabled());
        theirs->selectRow(rowOf(theirs, QStringLiteral("Bella")));
        QVERIFY(add->isEnabled());
        QVERIFY(me->list("lstBoth")->selectedItems().isEmpty());
        add->click();

        QCOMPARE(changed.size(), 1);
        QCOMPARE(rows(me->list("lstTheirs")), QStringList({"Ethan|03", "O'Neil (not in this catalogue)|--"}));
        QCOMPARE(rowOf(me->list("lstBoth"), QStringLiteral("Bella")), 2);
        QCOMPARE(me->compare()->findChild<QLabel*>(QStringLiteral("lblStatus"))->text(),
                 QStringLiteral("Bella is on your shortlist now."));
        // The Worksheet tab, shown behind, reloaded its grids; the tick and the shortlist are stored.
        QCOMPARE(me->lowerGrid(), QStringList({"Bella", "Chloe", "Finn"}));
        QCOMPARE(me->inst.value("select name_select from tblmaster where name_desc = 'Bella'"), QStringLiteral("Y"));
        QCOMPARE(me->inst.value("select count(*) from tblresult where name_desc = 'Bella'"), QStringLiteral("1"));
        QVERIFY(me->inst.prompter.shown().isEmpty());
    }

    void addPastTheSelectionLimitWarnsAsSaveDoes() {
        me = std::make_unique<Parent>(without("O'Neil"), 5);
        me->choose({{"Anna", "G", "Hebrew", "grace", "01"},
                    {"Dora", "G", "Greek", "gift", "02"},
                    {"Chloe", "G", "Greek", "green shoot", ""},
                    {"Ethan", "B", "Hebrew", "strong", ""},
                    {"Finn", "B", "Irish", "fair", ""}});
        samExports();
        iCompare();
        QTableWidget* theirs = me->list("lstTheirs");
        theirs->selectRow(rowOf(theirs, QStringLiteral("Bella")));
        me->inst.prompter.expect(QStringLiteral("Warning: You have selected more than 5 names.\r\nPlease limit your "
                                                "choices to less than or equal 5 otherwise\r\nyou will have too many "
                                                "names to choose from."),
                                 QStringLiteral("Compare with Sam"), MessageIcon::Information);
        me->compareButton("cmdAddToShortlist")->click();
        QVERIFY(me->inst.prompter.allSeen());
        // The warning is advice: the name is added all the same.
        QCOMPARE(me->inst.value("select count(*) from tblresult where name_desc = 'Bella'"), QStringLiteral("1"));
    }

    void exportAndCompareTakeEveryNameBeyondTheLimit() {
        // A limit of 2 on both sides: Sam's five names all go out, and all of them and all four of
        // mine are compared.
        QVERIFY(sam->inst.db->ExecuteSQL("update tblsetup set maxselect = 2"));
        QVERIFY(me->inst.db->ExecuteSQL("update tblsetup set maxselect = 2"));
        samExports();
        QString error;
        const std::optional<Choices> file = ChoicesFile::read(samFile, ChoicesFile::kMaxNames, &error);
        QVERIFY2(file, qPrintable(error));
        QCOMPARE(file->names.size(), 5);
        iCompare();
        frmCompare* w = me->compare();
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblBoth"))->text(),
                 QStringLiteral("Chosen by &both (2), in merged order"));
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblMine"))->text(), QStringLiteral("Only &mine (2)"));
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblTheirs"))->text(), QStringLiteral("O&nly Sam's (3)"));
    }

    void compareReadsAChangedFileAgain() {
        samExports();
        iCompare();
        me->compare()->close();
        auto* status = me->compare()->findChild<QLabel*>(QStringLiteral("lblStatus"));

        // Sam ranks Bella first and exports to the same file: "Compare with..." reads it again, asks
        // for no file, and says so.
        QVERIFY(TopNStore::SaveRanking(*sam->inst.db, {{"01", "Bella", "Latin", "G", "beautiful"}}));
        QString error;
        QVERIFY(ChoicesStore::ExportChoices(*sam->inst.db, samFile, "Sam", &error));
        me->press("cmdCompareWith");
        QVERIFY(me->compare()->isVisible());
        QCOMPARE(rows(me->list("lstTheirs")).first(), QStringLiteral("Bella|01"));
        QVERIFY2(status->text().startsWith("Sam's file has changed since it was opened ") &&
                     status->text().endsWith(": it was read again."),
                 qPrintable(status->text()));

        // Unchanged: nothing to say.
        me->press("cmdCompareWith");
        QVERIFY(status->text().isEmpty());

        // Damaged now: told why, and the kept comparison is shown as the kept one.
        QVERIFY(writeFile(samFile, "{\"format\": \"quillory-choices\""));
        me->inst.prompter.expectAny();
        me->press("cmdCompareWith");
        QVERIFY(me->inst.prompter.allSeen());
        QVERIFY(me->inst.prompter.shown().last().text.startsWith(
            "Sam's file can't be read again: The file is not a choices file: its JSON is damaged"));
        me->inst.prompter.clear();
        QCOMPARE(rows(me->list("lstTheirs")).first(), QStringLiteral("Bella|01"));
        QCOMPARE(status->text(),
                 QStringLiteral("Sam's file can't be read again: this is the comparison kept from it."));

        // Gone: the kept comparison, and the window says so.
        QVERIFY(QFile::remove(samFile));
        me->press("cmdCompareWith");
        QCOMPARE(rows(me->list("lstTheirs")).first(), QStringLiteral("Bella|01"));
        QCOMPARE(status->text(), QStringLiteral("Sam's file is no longer at ") + QDir::toNativeSeparators(samFile) +
                                     QStringLiteral(": this is the comparison kept from it."));
    }

    // A name saved under two origins is one entry chosen by both, its origins in the entry and in
    // its tool tip.
    void oneNameUnderTwoOriginsIsOneEntry() {
        const QList<CatalogName> catalog = {{"Olivia", "G", "Latin", "olive tree"},
                                            {"Olivia", "G", "English", "olive"},
                                            {"Noah", "B", "Hebrew", "rest"}};
        sam = std::make_unique<Parent>(catalog);
        me = std::make_unique<Parent>(catalog);
        sam->choose({{"Olivia", "G", "Latin", "olive tree", "01"},
                     {"Olivia", "G", "English", "olive", ""},
                     {"Noah", "B", "Hebrew", "rest", ""}});
        me->choose({{"Olivia", "G", "Latin", "olive tree", "01"}});
        samExports();
        iCompare();
        QCOMPARE(rows(me->list("lstBoth")), QStringList({"Olivia|01|01"}));
        QCOMPARE(rows(me->list("lstMine")), QStringList());
        QCOMPARE(rows(me->list("lstTheirs")), QStringList({"Noah|--"}));
        QTableWidget* both = me->list("lstBoth");
        QCOMPARE(both->item(0, 3)->text(), QStringLiteral("Latin, English"));
        QCOMPARE(both->item(0, 4)->text(), QStringLiteral("olive tree; olive"));
        QTextDocument tip;
        tip.setHtml(both->item(0, 3)->toolTip());
        QCOMPARE(tip.toPlainText(), QStringLiteral("Latin: olive tree (both)\nEnglish: olive (Sam's)"));
    }

    // Texts of the other parent's file never turn the program's own words around, never become
    // markup in a tool tip, and the file's label never makes an odd file name.
    void fileTextsAreShownIsolatedAndPlain() {
        const QString markup = QStringLiteral("<table border=1><tr><td>x</td></tr></table><a href=https://example.com/>"
                                              "here</a>");
        Choices theirs{QStringLiteral("\u202EmuM"),
                       0,
                       {{QStringLiteral("\u202EailivO"), "G", "Latin", "olive", 1},
                        {QStringLiteral("\u05D3\u05E0\u05D4"), "G", "Hebrew", QStringLiteral("\u202Egnorts"), 2},
                        {"Ethan", "B", "Hebrew", markup, 3}}};
        QString error;
        QVERIFY2(ChoicesFile::write(samFile, theirs, &error), qPrintable(error));
        iCompare();
        frmCompare* w = me->compare();
        QCOMPARE(w->windowTitle(), QStringLiteral("Compare with muM"));
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblTheirs"))->text(), QStringLiteral("O&nly muM's (3)"));
        QTableWidget* g = me->list("lstTheirs");
        QCOMPARE(g->horizontalHeaderItem(5)->text(), QStringLiteral("muM's"));
        QCOMPARE(rows(g), QStringList({"ailivO (not in this catalogue)|01",
                                       QStringLiteral("\u2068\u05D3\u05E0\u05D4\u2069 (not in this catalogue)|02"),
                                       "Ethan|03"}));
        QCOMPARE(g->item(1, 4)->text(), QStringLiteral("gnorts"));
        // Every tool tip reads as its text: no table, no link.
        for (int r = 0; r < g->rowCount(); ++r)
            for (int c = 0; c < g->columnCount(); ++c) {
                const QString tip = g->item(r, c)->toolTip();
                if (tip.isEmpty())
                    continue;
                QTextDocument shown;
                if (Qt::mightBeRichText(tip))
                    shown.setHtml(tip);
                else
                    shown.setPlainText(tip);
                QCOMPARE(shown.toPlainText(), g->item(r, c)->text());
            }
        QVERIFY(!g->item(2, 4)->toolTip().isEmpty());
        // Exported under that label, the offered file name is a clean one.
        QCOMPARE(ChoicesFile::fileNameFor(QStringLiteral("<b>Mum</b>")), QStringLiteral("Mum's choices.quillory.json"));
        QCOMPARE(ChoicesFile::fileNameFor(theirs.label), QStringLiteral("muM's choices.quillory.json"));
    }

    void hostileFileIsRefusedWithItsMessage_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("damaged JSON") << QByteArray("{\"format\": \"quillory-choices\", ");
        QTest::newRow("another version") << QByteArray(
            "{\"format\":\"quillory-choices\",\"version\":2,\"label\":\"X\",\"catalogue\":0,\"names\":[]}");
        QTest::newRow("markup in a sex") << QByteArray(
            "{\"format\":\"quillory-choices\",\"version\":1,\"label\":\"<b>X</b>\",\"catalogue\":0,"
            "\"names\":[{\"name\":\"A\",\"sex\":\"<i>\",\"origin\":\"O\",\"meaning\":\"\",\"rank\":1}]}");
        QTest::newRow("not JSON at all") << QByteArray("\x89PNG\r\n\x1a\n", 8);
    }
    void hostileFileIsRefusedWithItsMessage() {
        QFETCH(QByteArray, bytes);
        const QString path = folder.filePath(QStringLiteral("hostile.json"));
        QVERIFY(writeFile(path, bytes));
        QString why;
        QVERIFY(!ChoicesFile::read(path, 50, &why));
        me->open();
        files->answers << path;
        me->inst.prompter.expect(why, QStringLiteral("Warning"), MessageIcon::Information);
        me->press("cmdCompareWith");
        QVERIFY(me->inst.prompter.allSeen());
        // Nothing stored, no window shown.
        QVERIFY(!PartnerStore::LoadComparison(*me->inst.db));
        QVERIFY(!me->compare() || !me->compare()->isVisible());
    }

    void exportIsRefusedBeforeAnythingIsAsked() {
        // Unsaved ranks: the file would not hold what the grids show.
        me->open();
        GridDriver(me->info->findChild<FlexGrid*>(QStringLiteral("msfResult")))
            .choose(1, TopNRanks::kRankColumn, QStringLiteral("03"));
        me->inst.prompter.expect(QStringLiteral("Record changed, please save before export!"), QStringLiteral("Top 10"),
                                 MessageIcon::Information);
        me->press("cmdExportChoices");
        QVERIFY(me->inst.prompter.allSeen());

        // An empty shortlist.
        sam = std::make_unique<Parent>(kCatalog);
        sam->open();
        sam->inst.prompter.expect(ChoicesStore::kEmptyShortlist, QStringLiteral("Warning"), MessageIcon::Information);
        sam->press("cmdExportChoices");
        QVERIFY(sam->inst.prompter.allSeen());
        QVERIFY(files->offered.isEmpty());

        // Cancelling the label: no file asked, nothing written.
        me->open();
        answerLabel(QStringLiteral("Alex"), false);
        me->press("cmdExportChoices");
        QVERIFY(files->offered.isEmpty());
        QVERIFY(me->inst.prompter.shown().size() == 1);
    }

    void reportEscapesEveryValue() {
        // Markup and quotes in the label and in names both parents chose and only one chose.
        const QList<CatalogName> hostile{{"<b>Bo</b>", "B", "Latin \"x\"", "<script>alert(1)</script>"},
                                         {"O'Neil & \"Co\"", "B", "Irish", "it's <i>here</i>"},
                                         {"Zoe'", "G", "<u>Greek</u>", "a & b"}};
        sam = std::make_unique<Parent>(hostile);
        me = std::make_unique<Parent>(hostile);
        sam->choose({{"<b>Bo</b>", "B", "Latin \"x\"", "<script>alert(1)</script>", "01"},
                     {"O'Neil & \"Co\"", "B", "Irish", "it's <i>here</i>", ""}});
        me->choose({{"<b>Bo</b>", "B", "Latin \"x\"", "<script>alert(1)</script>", ""},
                    {"Zoe'", "G", "<u>Greek</u>", "a & b", "01"}});
        QVERIFY(PlaceLogo(me->inst));
        const QString label = QStringLiteral("<img src=x onerror=\"alert(1)\">'Sam'&co");
        sam->open();
        files->answers << samFile;
        answerLabel(label);
        sam->inst.prompter.expectAny();
        sam->press("cmdExportChoices");
        iCompare();

        me->compareButton("cmdPrintTogether")->click();
        frmPrintTopN* preview = frmPrintTopN::Instance();
        QVERIFY(preview);
        QSignalSpy built(preview, &frmPrintTopN::reportBuilt);
        QVERIFY(built.wait(30000));
        QCOMPARE(preview->windowTitle(), QStringLiteral("Our Top 10 together"));
        const QTextDocument* page = preview->findChild<ReportBrowser*>(QStringLiteral("WebBrowser1"))->document();
        // No value made an element: one image (the logo), no link, no b, i, u, and the page's own
        // script shows nothing.
        QCOMPARE(ImageNames(page).size(), 1);
        QCOMPARE(MarkedTableRuns(page), 0);
        QVERIFY(!page->toPlainText().contains("disabletext"));
        // Every value is on the page as its text.
        const QStringList texts = Headings(page) + CellTexts(page);
        for (const QString& value :
             {QStringLiteral("Our Top 10 together"), QStringLiteral("<b>Bo</b>"), QStringLiteral("Latin \"x\""),
              QStringLiteral("<script>alert(1)</script>"), QStringLiteral("O'Neil & \"Co\""),
              QStringLiteral("it's <i>here</i>"), QStringLiteral("Zoe'"), QStringLiteral("<u>Greek</u>"),
              QStringLiteral("a & b"), label + QStringLiteral("'s"), QStringLiteral("Only ") + label + "'s",
              QStringLiteral("Only mine")})
            QVERIFY2(texts.contains(value), qPrintable(value));
        // The comparison window showed the label as typed, too.
        QCOMPARE(me->compare()->windowTitle(), QStringLiteral("Compare with ") + label);
        QCOMPARE(me->list("lstBoth")->horizontalHeaderItem(6)->text(), label + QStringLiteral("'s"));
    }
};

QTEST_MAIN(TestTogetherWindows)
#include "tst_togetherwindows.moc"
