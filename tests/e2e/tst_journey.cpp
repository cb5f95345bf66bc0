// SPDX-License-Identifier: MIT
// The program's smoke test: one request walked as a parent walks it, on the real main window over a
// real store. Browse, page, tick, search, save the shortlist, rank it, compose full names, start the
// program again and find everything still there, preview and print both lists, and refuse to exit.
#include "data/ProgramEnd.h"
#include "reports/PreviewSupport.h"
#include "reports/PrintSeam.h"
#include "reports/ReportBrowser.h"
#include "reports/frmPrintTopN.h"
#include "shell/frmInfo.h"
#include "support/GridDriver.h"
#include "support/TestInstallation.h"
#include "support/TextPageDriver.h"
#include "widgets/FlexGrid.h"
#include "worksheets/Initials.h"
#include "worksheets/TopNRanks.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <memory>

namespace {
constexpr int kSearchTab = 2;
constexpr int kWorksheetTab = 3;
constexpr int kSelectCol = 6;
using TopNRanks::kRankColumn;

// About three hundred names. Listing "A" for girls gives 154 names, two pages: an apostrophe that
// sorts first, a name that is a boy's and a girl's, and 150 more. Four girls' names contain "ann".
QList<CatalogName> fixtureNames() {
    QList<CatalogName> names{{"A'isha", "G", "Arabic", "alive"},
                             {"Abigail", "G", "Hebrew", "father's joy"},
                             {"Alex", "G", "Greek", "defender"},
                             {"Alex", "B", "Greek", "defender"},
                             {"Anna", "G", "Hebrew", "grace"},
                             {"Aaron", "B", "Hebrew", "exalted"},
                             {"Adrian", "B", "Latin", "from Hadria"},
                             {"Hannah", "G", "Hebrew", "grace, favour"},
                             {"Joanna", "G", "Hebrew", "God is gracious"},
                             {"Leanne", "G", "English", "grace"},
                             {"O'Neil", "B", "Irish", "champion"}};
    static const char* origins[] = {"English", "Latin", "Greek"};
    for (int i = 1; i <= 150; ++i)
        names.append({QStringLiteral("Ava%1").arg(i, 3, 10, QLatin1Char('0')), "G", origins[i % 3],
                      QStringLiteral("meaning %1").arg(i)});
    for (int i = 1; i <= 140; ++i)
        names.append({QStringLiteral("Ben%1").arg(i, 3, 10, QLatin1Char('0')), "B", origins[i % 3],
                      QStringLiteral("meaning %1").arg(i)});
    return names;
}

QStringList numbers(int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QString::number(i);
    return out;
}

void click(QWidget* w) {
    QVERIFY2(w->isVisible() && w->isEnabled(), qPrintable(w->objectName()));
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

QStringList headings(const QTextDocument* page) {
    return Headings(page);
}

// The main window of one run of the program over the installation.
class Program {
public:
    explicit Program(TestInstallation& inst) : info(std::make_unique<frmInfo>(*inst.db)) {
        info->Form_Load();
        info->show();
        if (!QTest::qWaitForWindowExposed(info.get()))
            QTest::qFail("the main window was not shown", __FILE__, __LINE__);
    }

    template <typename T> T* get(const char* name) const {
        T* w = info->findChild<T*>(QLatin1String(name));
        if (!w)
            QTest::qFail(qPrintable(QStringLiteral("no control %1").arg(QLatin1String(name))), __FILE__, __LINE__);
        return w;
    }
    FlexGrid* grid(const char* name) const { return get<FlexGrid>(name); }
    QString text(const char* label) const { return get<QLabel>(label)->text(); }
    void press(const char* button) const { click(get<QPushButton>(button)); }
    QTabBar* tabs() const { return get<QTabBar>("tabInfo"); }
    void visitTab(int index) const { QTest::mouseClick(tabs(), Qt::LeftButton, {}, tabs()->tabRect(index).center()); }
    bool frameShown(int i) const { return get<QWidget>(qPrintable(QStringLiteral("fraInfo(%1)").arg(i)))->isVisible(); }
    bool onStep1() const { return get<QGroupBox>("fraTopN")->isVisible(); }
    bool onStep2() const { return get<QGroupBox>("fraInitial")->isVisible(); }

    // A list-mode browse of girls' names by the first letter of the name.
    void listGirls(const QString& letter) const {
        click(get<QRadioButton>("optList(0)"));
        click(get<QRadioButton>("optList1(1)"));
        auto* letters = get<QComboBox>("cboAlphabet");
        letters->setCurrentIndex(letters->findText(letter));
        press("cmdList");
    }
    bool ticked(int row) const {
        return grid("msSearchList")->cellPicture(row, kSelectCol).cacheKey() ==
               get<QLabel>("picChecked")->pixmap().cacheKey();
    }
    int rowOf(const QString& name, const char* gridName = "msSearchList", int col = 2) const {
        const int i = int(GridDriver(grid(gridName)).column(col).indexOf(name));
        if (i < 0)
            QTest::qFail(qPrintable(name + QStringLiteral(" is not listed")), __FILE__, __LINE__);
        return i + 1;
    }
    void toggle(const QString& name) const { GridDriver(grid("msSearchList")).clickCell(rowOf(name), kSelectCol); }

    std::unique_ptr<frmInfo> info;
};

const QTextDocument* browser(frmPrintTopN* w) {
    return w->findChild<ReportBrowser*>(QStringLiteral("WebBrowser1"))->document();
}

// The preview window that a Print Preview button opened, once its page is built. The page is built
// from the event loop, which the button's click has not run yet, so the notice is still to come.
frmPrintTopN* builtPreview() {
    frmPrintTopN* w = frmPrintTopN::Instance();
    if (!w)
        return nullptr;
    QSignalSpy built(w, &frmPrintTopN::reportBuilt);
    return built.wait(30000) ? w : nullptr;
}

// Clicks the preview's Print button, as the user does; answers whether the print succeeded.
bool printThroughPage(frmPrintTopN* w, const bool& printed) {
    if (!QTest::qWaitForWindowExposed(w))
        return false;
    auto* print = w->findChild<QPushButton*>(QStringLiteral("cmdPrint"));
    if (!print || !print->isVisible() || !print->isEnabled())
        return false;
    QTest::mouseClick(print, Qt::LeftButton, {}, print->rect().center());
    return printed;
}

bool isPdf(const QString& path) {
    QFile pdf(path);
    return pdf.open(QIODevice::ReadOnly) && pdf.size() > 1000 && pdf.read(5) == "%PDF-";
}

void closePreview(frmPrintTopN* w) {
    QVERIFY(w->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frmPrintTopN::Instance());
}
} // namespace

class tst_journey : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void oneRequestFromListToPrint();

private:
    QString m_pdf;
    int m_prints = 0;
    bool m_printed = false;
    QList<int> m_ended;
};

void tst_journey::initTestCase() {
    SetProgramEndHandler([this](int status) { m_ended << status; });
    // The system's print dialog would wait for a user: the page prints to a PDF file instead.
    SetPrintHandler([this](ReportBrowser& view, Prompter&) {
        ++m_prints;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_pdf);
        m_printed = view.printTo(printer);
    });
}

void tst_journey::cleanupTestCase() {
    SetPrintHandler({});
}

void tst_journey::oneRequestFromListToPrint() {
    TestInstallation inst(fixtureNames());
    QVERIFY(inst.ok());
    QVERIFY(PlaceLogo(inst));
    PreviewCloser closer;
    ScriptedPrompter& told = inst.prompter;
    auto run = std::make_unique<Program>(inst);
    Program* p = run.get();
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(p->info->windowTitle(), QString("Quillory 1.0"));
    FlexGrid* results = p->grid("msSearchList");

    // ---- 1. List the girls' names beginning with A: two pages, numbered on.
    p->visitTab(kSearchTab);
    QVERIFY(p->frameShown(kSearchTab));
    p->listGirls("A");
    QCOMPARE(p->text("lblRecStatus"), QString("154 record(s) found"));
    QCOMPARE(p->text("lblPage"), QString("Page 1 of 2"));
    QCOMPARE(results->rows(), 101);
    QCOMPARE(GridDriver(results).column(0), numbers(1, 100));
    QCOMPARE(GridDriver(results).column(2).mid(0, 5), (QStringList{"A'isha", "Abigail", "Alex", "Anna", "Ava001"}));
    QCOMPARE(GridDriver(results).rows(1, 5).value(2), QString("A|Alex|G|Greek|defender"));
    const QStringList firstPage = GridDriver(results).rows();

    p->press("cmdPageUp");
    QCOMPARE(p->text("lblPage"), QString("Page 2 of 2"));
    QCOMPARE(GridDriver(results).column(0), numbers(101, 154));
    QCOMPARE(GridDriver(results).column(2).first(), QString("Ava097"));
    QCOMPARE(GridDriver(results).column(2).last(), QString("Ava150"));
    QVERIFY(!p->get<QPushButton>("cmdPageUp")->isEnabled());

    p->press("cmdPageDown");
    QCOMPARE(p->text("lblPage"), QString("Page 1 of 2"));
    QCOMPARE(GridDriver(results).rows(), firstPage);
    QVERIFY(!p->get<QPushButton>("cmdPageDown")->isEnabled());

    // ---- 2. Tick three names in their Select cells, then untick one; each tick is stored at once.
    for (const char* name : {"A'isha", "Alex", "Ava001"})
        p->toggle(QString::fromLatin1(name));
    for (const char* name : {"A'isha", "Alex", "Ava001"})
        QVERIFY2(p->ticked(p->rowOf(QString::fromLatin1(name))), name);
    QCOMPARE(p->text("lblRecSelected"), QString("3"));
    QCOMPARE(p->text("lblLRecSelected"), QString("record(s) selected"));
    QCOMPARE(inst.value("select name_select from tblmaster where name_desc = 'A''isha'"), QString("Y"));
    // The girl Alex is ticked, the boy of the same name is not.
    QCOMPARE(inst.column("select name_sex || name_select from tblmaster where name_desc = 'Alex' order by 1"),
             (QStringList{"BN", "GY"}));
    p->toggle("Ava001");
    QVERIFY(!p->ticked(p->rowOf("Ava001")));
    QCOMPARE(p->text("lblRecSelected"), QString("2"));
    QCOMPARE(inst.value("select name_select from tblmaster where name_desc = 'Ava001'"), QString("N"));

    // ---- 3. Search girls' names containing "ann" with Enter in the name box; tick two of them.
    click(p->get<QRadioButton>("optSearch(1)"));
    auto* condition = p->get<QComboBox>("cboNameCondition");
    QTest::keyClicks(condition, "Contains");
    QCOMPARE(condition->currentText(), QString("Contains"));
    auto* nameBox = p->get<QLineEdit>("txtSearchName");
    nameBox->setFocus();
    QTest::keyClicks(nameBox, "ann");
    QTest::keyClick(nameBox, Qt::Key_Return);
    QCOMPARE(p->text("lblRecStatus"), QString("4 record(s) found"));
    QCOMPARE(GridDriver(results).column(2), (QStringList{"Anna", "Hannah", "Joanna", "Leanne"}));
    QCOMPARE(p->text("lblPage"), QString("Page 1 of 1"));
    p->toggle("Anna");
    p->toggle("Hannah");
    QCOMPARE(p->text("lblRecSelected"), QString("4"));
    QCOMPARE(inst.column("select name_desc from tblmaster where name_select = 'Y' order by name_desc"),
             (QStringList{"A'isha", "Alex", "Anna", "Hannah"}));
    told.verifyDone();

    // ---- 4. Save the shortlist: the Worksheet tab takes over with the saved names.
    told.expect("Record selected saved!", "Tovin", MessageIcon::Information);
    p->press("cmdSave");
    told.verifyDone();
    QCOMPARE(p->tabs()->currentIndex(), kWorksheetTab);
    QVERIFY(p->frameShown(kWorksheetTab));
    QVERIFY(!p->frameShown(kSearchTab));
    QVERIFY(p->onStep1());
    QCOMPARE(p->text("lblTopNNote"), QString("Select your top 10 choices"));
    QCOMPARE(p->grid("msfPrevTopN")->rows(), 1);
    QCOMPARE(GridDriver(p->grid("msfResult")).rows(),
             (QStringList{"1|A'isha|G|Arabic|alive|--", "2|Alex|G|Greek|defender|--", "3|Anna|G|Hebrew|grace|--",
                          "4|Hannah|G|Hebrew|grace, favour|--"}));
    QCOMPARE(inst.column("select name_desc || ' ' || name_sex from tblresult order by name_desc"),
             (QStringList{"A'isha G", "Alex G", "Anna G", "Hannah G"}));

    // ---- 5. Rank three of them in the drop-down editors and save: step 2 opens prefilled.
    const QStringList allRanks{"01", "02", "03", "04", "05", "06", "07", "08", "09", "10"};
    QCOMPARE(GridDriver(p->grid("msfResult")).choose(4, kRankColumn, "01"), allRanks + QStringList{"--"});
    QCOMPARE(GridDriver(p->grid("msfResult")).choose(1, kRankColumn, "02"), allRanks.mid(1) + QStringList{"--"});
    QCOMPARE(GridDriver(p->grid("msfResult")).choose(2, kRankColumn, "03"), allRanks.mid(2) + QStringList{"--"});
    QCOMPARE(GridDriver(p->grid("msfResult")).column(kRankColumn), (QStringList{"02", "03", "--", "01"}));
    told.expect("Top 10 record saved!", "Tovin", MessageIcon::Information);
    p->press("cmdSaveTopN");
    told.verifyDone();
    QVERIFY(p->onStep2());
    QVERIFY(!p->onStep1());
    QCOMPARE(inst.column("select t10_id || ' ' || t10_name || ' ' || t10_sex from tbltopn order by t10_id"),
             (QStringList{"01 Hannah G", "02 A'isha G", "03 Alex G"}));
    QCOMPARE(GridDriver(p->grid("msfInitial")).rows(),
             (QStringList{"1|Hannah||||H", "2|A'isha||||A", "3|Alex||||A", "4|||||"}));

    // ---- 6. Type a middle and a last name into a row: its initials follow; save the full names.
    GridDriver(p->grid("msfInitial")).type(1, Initials::kMiddleColumn, "Rose", GridDriver::End::Enter);
    GridDriver(p->grid("msfInitial")).type(1, Initials::kLastColumn, "O'Brien", GridDriver::End::Enter);
    QCOMPARE(GridDriver(p->grid("msfInitial")).rows().first(), QString("1|Hannah|Rose|O'Brien||HRO"));
    told.expect("Record saved!", "Tovin", MessageIcon::Information);
    p->press("cmdSaveInitial");
    told.verifyDone();
    const QString fullNamesSql =
        QStringLiteral("select init_first || ',' || init_second || ',' || init_third || ',' || "
                       "init_other || ',' || init_desc from tblinitial");
    const QStringList fullNames{"Hannah,Rose,O'Brien,,HRO", "A'isha,,,,A", "Alex,,,,A"};
    QCOMPARE(inst.column(fullNamesSql), fullNames);
    const QStringList initialRows{"1|Hannah|Rose|O'Brien||HRO", "2|A'isha||||A", "3|Alex||||A", "4|||||"};
    QCOMPARE(GridDriver(p->grid("msfInitial")).rows(), initialRows);

    // ---- 7. The program ends and starts again over the same folder.
    run.reset();
    inst.db->CloseDatabase();
    QVERIFY(!inst.db->isOpen());
    run = std::make_unique<Program>(inst);
    p = run.get();
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(inst.db->isOpen());
    QVERIFY(m_ended.isEmpty());
    results = p->grid("msSearchList");

    // The ticks are still there, in the grid and in the count.
    p->visitTab(kSearchTab);
    QVERIFY(p->frameShown(kSearchTab));
    p->listGirls("A");
    QCOMPARE(p->text("lblRecStatus"), QString("154 record(s) found"));
    QCOMPARE(p->text("lblRecSelected"), QString("4"));
    for (const char* name : {"A'isha", "Alex", "Anna"})
        QVERIFY2(p->ticked(p->rowOf(QString::fromLatin1(name))), name);
    QVERIFY(!p->ticked(p->rowOf("Abigail")));
    QVERIFY(!p->ticked(p->rowOf("Ava001")));
    // The name of both genders, searched exactly for both: only the girl's is ticked.
    click(p->get<QRadioButton>("optSearch(2)"));
    // The new window starts again with the first name condition, "Exact".
    QCOMPARE(p->get<QComboBox>("cboNameCondition")->currentText(), QString("Exact"));
    p->get<QLineEdit>("txtSearchName")->setText("Alex");
    p->press("cmdSearch");
    QCOMPARE(GridDriver(results).rows(2, 3), (QStringList{"Alex|B", "Alex|G"}));
    QVERIFY(!p->ticked(1));
    QVERIFY(p->ticked(2));

    // The ranking and the rest of the shortlist, then the full names of step 2.
    p->visitTab(kWorksheetTab);
    QVERIFY(p->frameShown(kWorksheetTab));
    QVERIFY(p->onStep1());
    QCOMPARE(GridDriver(p->grid("msfPrevTopN")).rows(),
             (QStringList{"1|Hannah|G|Hebrew|grace, favour|01", "2|A'isha|G|Arabic|alive|02",
                          "3|Alex|G|Greek|defender|03"}));
    QCOMPARE(GridDriver(p->grid("msfResult")).rows(), QStringList{"1|Anna|G|Hebrew|grace|--"});
    p->press("cmdNext");
    told.verifyDone();
    QVERIFY(p->onStep2());
    QCOMPARE(GridDriver(p->grid("msfInitial")).rows(), initialRows);

    // ---- 8. Print Preview of step 2: the full-name report, printed from its own Print button.
    p->press("cmdPrintInitial");
    frmPrintTopN* preview = builtPreview();
    QVERIFY(preview);
    QVERIFY(preview->isVisible());
    QCOMPARE(preview->windowTitle(), QString("Tovin Full Name and Initial Report"));
    QCOMPARE(headings(browser(preview)), QStringList{"Your Tovin Full Name and Initials"});
    QCOMPARE(TableRows(browser(preview), 0).mid(1),
             (QStringList{"1|Hannah|Rose|O'Brien||HRO", "2|A'isha||||A", "3|Alex||||A"}));
    m_pdf = inst.path("initial.pdf");
    m_prints = 0;
    QVERIFY(printThroughPage(preview, m_printed));
    QCOMPARE(m_prints, 1);
    QVERIFY(isPdf(m_pdf));
    closePreview(preview);

    // ---- 9. Back to step 1 and its Print Preview: the Top 10 report.
    p->press("cmdBack");
    told.verifyDone();
    QVERIFY(p->onStep1());
    p->press("cmdPrintTopN");
    preview = builtPreview();
    QVERIFY(preview);
    QCOMPARE(preview->windowTitle(), QString("Top 10 Tovin Names Report"));
    QCOMPARE(headings(browser(preview)),
             (QStringList{"Your Top 10 Selected Tovin Names", "Your Selected Tovin Names"}));
    QCOMPARE(TableRows(browser(preview), 0),
             (QStringList{"No.|Name|Origin|Boy/Girl|Meaning", "1|Hannah|Hebrew|G|grace, favour",
                          "2|A'isha|Arabic|G|alive", "3|Alex|Greek|G|defender"}));
    QCOMPARE(TableRows(browser(preview), 1),
             (QStringList{"No.|Name|Origin|Boy/Girl|Meaning", "1|Anna|Hebrew|G|grace"}));
    m_pdf = inst.path("topn.pdf");
    m_prints = 0;
    QVERIFY(printThroughPage(preview, m_printed));
    QCOMPARE(m_prints, 1);
    QVERIFY(isPdf(m_pdf));
    closePreview(preview);
    told.verifyDone();

    // ---- 10. Closing the main window asks first; No keeps the window, the store and every list.
    told.expect("Are you sure you want to exit?", "Quillory 1.0", MessageIcon::Question, MessageAnswer::No);
    QVERIFY(!p->info->close());
    told.verifyDone();
    QCOMPARE(told.shown().last().defaultButton, MessageAnswer::No);
    QVERIFY(p->info->isVisible());
    QVERIFY(inst.db->isOpen());
    QVERIFY(m_ended.isEmpty());
    QVERIFY(p->onStep1());
    QCOMPARE(GridDriver(p->grid("msfPrevTopN")).column(TopNRanks::kNameColumn),
             (QStringList{"Hannah", "A'isha", "Alex"}));
    QCOMPARE(inst.value("select count(*) from tblmaster where name_select = 'Y'"), QString("4"));
    QCOMPARE(inst.column("select name_desc from tblresult order by name_desc"),
             (QStringList{"A'isha", "Alex", "Anna", "Hannah"}));
    QCOMPARE(inst.column(fullNamesSql), fullNames);
}

QTEST_MAIN(tst_journey)
#include "tst_journey.moc"
