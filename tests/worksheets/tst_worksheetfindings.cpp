// SPDX-License-Identifier: MIT
// The findings panel of the full-name step on the real tab over a real store: it follows the cursor's row
// and the parent's typing, keeps the described sizes in every layout, shows hostile input as text and
// says the whole name through espeak-ng's standard input, never its command line.
#include "namecard/Speaker.h"
#include "support/FakeProgram.h"
#include "support/GridDriver.h"
#include "support/TestInstallation.h"
#include "wholename/WholeNamePanel.h"
#include "widgets/FlexGrid.h"
#include "widgets/ScreenLayout.h"
#include "widgets/Twips.h"
#include "worksheets/Initials.h"
#include "worksheets/WorksheetTab.h"

#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <memory>

using Initials::kFirstColumn;
using Initials::kLastColumn;
using Initials::kMiddleColumn;

namespace {
class Worksheet {
public:
    Worksheet() {
        exec("update tblsetup set topn = 3");
        window = std::make_unique<QWidget>();
        tab = new WorksheetTab(*inst.db, window.get());
        Twips::place(tab, 0, 0, 11580, 7695);
        tab->setTopN(QStringLiteral("3"));
        tab->setSelectionLimit(QStringLiteral("50"));
        tab->setGridEditGuard(false);
        window->resize(tab->size());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void exec(const QString& sql) { QVERIFY(inst.db->ExecuteSQL(Sql(sql))); }
    void ranked(const QString& rank, const QString& name) {
        exec(QStringLiteral("insert into tbltopn(t10_id, t10_name, t10_orgid, t10_sex, t10_mid) "
                            "values('%1', '%2', 'English', 'G', 'm')")
                 .arg(rank, name));
    }
    void fullName(const QString& first, const QString& middle, const QString& last) {
        exec(QStringLiteral("insert into tblinitial(init_first, init_second, init_third, init_other, init_desc) "
                            "values('%1', '%2', '%3', '', '')")
                 .arg(first, middle, last));
    }
    // Step 2, as Next opens it.
    void openFullNames() {
        tab->Activate();
        tab->findChild<QPushButton*>(QStringLiteral("cmdNext"))->click();
        QVERIFY(tab->findChild<QGroupBox*>(QStringLiteral("fraInitial"))->isVisible());
    }

    FlexGrid* grid() const { return tab->findChild<FlexGrid*>(QStringLiteral("msfInitial")); }
    WholeNamePanel* panel() const { return tab->findChild<WholeNamePanel*>(QStringLiteral("pnlWholeName")); }
    QPushButton* findings() const { return tab->findChild<QPushButton*>(QStringLiteral("cmdFindings")); }
    QString shown() const {
        panel()->flush();
        return panel()->findChild<QTextBrowser*>(QStringLiteral("txtWholeNameFindings"))->toPlainText();
    }
    QLineEdit* editor() const { return qobject_cast<QLineEdit*>(grid()->activeEditor()); }

    TestInstallation inst;
    std::unique_ptr<QWidget> window;
    WorksheetTab* tab = nullptr;
};

// Whether the document holds anything made of markup: a link or a picture.
bool HasLinkOrPicture(const QTextDocument* doc) {
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor() || it.fragment().charFormat().isImageFormat())
                return true;
    return false;
}
} // namespace

class TestWorksheetFindings : public QObject {
    Q_OBJECT

private slots:
    void panelFollowsTheCursorRowAndTheTyping() {
        Worksheet w;
        w.ranked(QStringLiteral("01"), QStringLiteral("Anna"));
        w.ranked(QStringLiteral("02"), QStringLiteral("Ben"));
        w.openFullNames();
        w.findings()->click();
        QVERIFY(w.panel()->isVisible());
        // No row is current yet: the panel says how to get findings.
        QCOMPARE(w.panel()->wholeName(), QString());

        GridDriver(w.grid()).type(1, kLastColumn, QStringLiteral("Smith"));
        QCOMPARE(w.panel()->wholeName(), QStringLiteral("Anna Smith"));
        QVERIFY(w.shown().startsWith(QStringLiteral("Anna Smith\n")));
        QVERIFY(!w.panel()->findingLines().isEmpty());
        GridDriver(w.grid()).clickCell(2, kFirstColumn);
        w.grid()->cancelEdit();
        QCOMPARE(w.panel()->wholeName(), QStringLiteral("Ben"));

        // Every key in the editor shows in the panel, before the edit ends.
        GridDriver(w.grid()).clickCell(2, kMiddleColumn);
        QVERIFY(w.editor());
        QTest::keyClicks(w.editor(), QStringLiteral("Le"));
        w.panel()->flush();
        QCOMPARE(w.panel()->wholeName(), QStringLiteral("Ben Le"));
        QTest::keyClicks(w.editor(), QStringLiteral("o"));
        QVERIFY(w.shown().startsWith(QStringLiteral("Ben Leo\n")));
        // Dropped with Esc, the cell keeps what it had, and so does the panel.
        QTest::keyClick(w.editor(), Qt::Key_Escape);
        QCOMPARE(w.grid()->textMatrix(2, kMiddleColumn), QString());
        QCOMPARE(w.panel()->wholeName(), QStringLiteral("Ben"));
        // Back on the first row.
        w.grid()->setCurrentCell(0, kLastColumn);
        QCOMPARE(w.panel()->wholeName(), QStringLiteral("Anna Smith"));
        w.inst.prompter.verifyDone();
    }

    // The panel's findings are what the check finds, in words a screen reader reads.
    void panelIsReadable() {
        Worksheet w;
        w.ranked(QStringLiteral("01"), QStringLiteral("Ray"));
        w.openFullNames();
        w.findings()->click();
        GridDriver(w.grid()).type(1, kLastColumn, QStringLiteral("Ray"));
        auto* view = w.panel()->findChild<QTextBrowser*>(QStringLiteral("txtWholeNameFindings"));
        QVERIFY(!view->accessibleName().isEmpty());
        QCOMPARE(view->accessibleDescription(), QStringLiteral("Ray Ray"));
        for (const QString& line : w.panel()->findingLines()) {
            QVERIFY2(line.startsWith(QStringLiteral("Warning: ")) || line.startsWith(QStringLiteral("Note: ")),
                     qPrintable(line));
            QVERIFY(w.shown().contains(line));
        }
        // The first name that is the family name is among them.
        QVERIFY(w.shown().contains(QStringLiteral("Ray"), Qt::CaseSensitive));
        QVERIFY(!w.panel()->findingLines().isEmpty());
    }

    void layoutsKeepTheDescribedSizes_data() {
        QTest::addColumn<ScreenLayout>("layout");
        QTest::addColumn<QRect>("gridTwips");
        QTest::addColumn<bool>("docked");
        QTest::newRow("800 x 600") << ScreenLayout::Designed << QRect(105, 840, 9900, 6720) << false;
        QTest::newRow("small screen") << ScreenLayout::Small << QRect(105, 1000, 7000, 4000) << false;
        QTest::newRow("1024 x 768 and more") << ScreenLayout::Large << QRect(105, 840, 12980, 6720) << true;
    }
    void layoutsKeepTheDescribedSizes() {
        QFETCH(ScreenLayout, layout);
        QFETCH(QRect, gridTwips);
        QFETCH(bool, docked);
        Worksheet w;
        w.ranked(QStringLiteral("01"), QStringLiteral("Anna"));
        // Enough rows that the last ones stand where a strip over the grid's lower part would be.
        for (int i = 0; i < 30; ++i)
            w.fullName(QStringLiteral("Anna"), QStringLiteral("M%1").arg(i), QStringLiteral("Lee"));
        w.tab->ApplyLayout(layout);
        const QPoint corner =
            w.tab->findChild<QGroupBox*>(QStringLiteral("fraInitial"))->geometry().bottomRight() + QPoint(40, 40);
        w.window->resize(corner.x(), corner.y());
        w.tab->resize(w.window->size());
        w.openFullNames();
        const QRect before = Twips::geometry(w.grid());
        QCOMPARE(before, gridTwips);
        const QRect back = Twips::geometry(w.tab->findChild<QPushButton*>(QStringLiteral("cmdBack")));

        QCOMPARE(w.findings()->isVisible(), !docked);
        if (docked) {
            // Under the grid, within the frame.
            QVERIFY(w.panel()->isVisible());
            QVERIFY(w.panel()->geometry().top() > w.grid()->geometry().bottom());
            QVERIFY(w.panel()->geometry().bottom() < w.panel()->parentWidget()->height());
            QVERIFY(w.panel()->height() >= 60);
        } else {
            QVERIFY(!w.panel()->isVisible());
            // The button under Back, in its column.
            const QRect b = Twips::geometry(w.findings());
            QCOMPARE(b.left(), back.left());
            QVERIFY(b.top() > back.bottom());
            w.findings()->click();
            QVERIFY(w.panel()->isVisible());
            QVERIFY(w.grid()->geometry().contains(w.panel()->geometry()));
            // Whichever row the cursor is on stays in sight beside the strip.
            for (int row : {1, 3, 6, 7, 8, 9, 12, 15, 18}) {
                const QModelIndex index = w.grid()->model()->index(row - 1, kLastColumn);
                w.grid()->setCurrentCell(row - 1, kLastColumn);
                const QRect cell = w.grid()->visualRect(index).translated(
                    w.grid()->viewport()->mapTo(w.panel()->parentWidget(), QPoint(0, 0)));
                if (!w.grid()->viewport()->rect().intersects(w.grid()->visualRect(index)))
                    continue; // scrolled away: nothing to cover
                QVERIFY2(!cell.intersects(w.panel()->geometry()), qPrintable(QString::number(row)));
                QCOMPARE(w.panel()->wholeName(), QStringLiteral("Anna M%1 Lee").arg(row - 1));
            }
            // Esc in the strip closes it and gives the grid the keys again.
            QTest::keyClick(w.panel()->findChild<QTextBrowser*>(), Qt::Key_Escape);
            QVERIFY(!w.panel()->isVisible());
            QVERIFY(!w.findings()->isChecked());
        }
        QCOMPARE(Twips::geometry(w.grid()), before);
        QCOMPARE(Twips::geometry(w.tab->findChild<QPushButton*>(QStringLiteral("cmdBack"))), back);
        w.inst.prompter.verifyDone();
    }

    // Whatever is pasted or typed shows as the text it is: no markup, no control characters, no turn
    // of direction, and no more than a cell keeps.
    void hostileTypingShowsAsText_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("cut");
        QTest::newRow("markup") << "<b>Lee</b> &amp; <img src=x> <a href=y>z</a>"
                                << "<b>Lee</b> &amp; <img src=x> <a href=y>z</a>" << false;
        QTest::newRow("control characters") << QStringLiteral("Le\te\u0007\r\ne") << "Leee" << false;
        QTest::newRow("right to left") << QStringLiteral("\u05DB\u05D4\u05DF \u202Eeel")
                                       << QStringLiteral("\u05DB\u05D4\u05DF eel") << false;
        QTest::newRow("10,000 characters") << QString(10000, QLatin1Char('x')) << QString(60, QLatin1Char('x')) << true;
    }
    void hostileTypingShowsAsText() {
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(bool, cut);
        Worksheet w;
        w.ranked(QStringLiteral("01"), QStringLiteral("Anna"));
        w.openFullNames();
        w.findings()->click();
        GridDriver(w.grid()).clickCell(1, kLastColumn);
        QVERIFY(w.editor());
        QGuiApplication::clipboard()->setText(pasted);
        w.editor()->paste();
        // While the edit runs, and after it ends.
        w.panel()->flush();
        QCOMPARE(w.panel()->wholeName(), QStringLiteral("Anna ") + shown);
        QVERIFY(w.shown().startsWith(QStringLiteral("Anna ") + shown + QLatin1Char('\n')));
        if (cut)
            w.inst.prompter.expect(
                QStringLiteral("The text was longer than 60 characters; only its first 60 were kept."),
                QStringLiteral("Warning"), MessageIcon::Information);
        w.grid()->finishEdit();
        QCOMPARE(w.panel()->wholeName(), QStringLiteral("Anna ") + shown);
        auto* view = w.panel()->findChild<QTextBrowser*>(QStringLiteral("txtWholeNameFindings"));
        // Plain text: the document holds no picture or link made of it.
        QVERIFY(!HasLinkOrPicture(view->document()));
        w.inst.prompter.verifyDone();
    }

    void sayTheWholeNameGivesItOnStandardInput() {
        QTemporaryDir dir;
        const QString program = FakeProgram(dir.path(), QStringLiteral("espeak-ng"),
                                            "[ \"$1\" = --version ] && exit 0\n"
                                            "echo \"$@\" > \"$(dirname \"$0\")/args\"\n"
                                            "cat > \"$(dirname \"$0\")/stdin\"");
        Speaker speaker(program, [] { return true; });
        Worksheet w;
        w.ranked(QStringLiteral("01"), QStringLiteral("Anna"));
        w.openFullNames();
        w.panel()->setSpeaker(&speaker);
        w.findings()->click();
        // A middle name that looks like an option of the program.
        GridDriver(w.grid()).type(1, kMiddleColumn, QStringLiteral("-w /tmp/x --path=y"));
        GridDriver(w.grid()).type(1, kLastColumn, QStringLiteral("Smith"));
        auto* say = w.panel()->findChild<QPushButton*>(QStringLiteral("cmdSayWholeName"));
        QVERIFY(say->isEnabled());
        QSignalSpy done(&speaker, &Speaker::finished);
        say->click();
        QVERIFY(done.wait(10000));
        QCOMPARE(ReadAll(dir.filePath(QStringLiteral("args"))), QByteArray("-v en-us --stdin\n"));
        QCOMPARE(ReadAll(dir.filePath(QStringLiteral("stdin"))), QByteArray("Anna -w /tmp/x --path=y Smith\n"));
        w.inst.prompter.verifyDone();
    }

    // Without the program the button is off and the panel says why.
    void sayWithoutTheProgramSaysWhy() {
        QTemporaryDir dir;
        Speaker speaker(dir.filePath(QStringLiteral("espeak-ng")), [] { return true; });
        Worksheet w;
        w.ranked(QStringLiteral("01"), QStringLiteral("Anna"));
        w.openFullNames();
        w.panel()->setSpeaker(&speaker);
        w.findings()->click();
        GridDriver(w.grid()).type(1, kLastColumn, QStringLiteral("Smith"));
        QVERIFY(!w.panel()->findChild<QPushButton*>(QStringLiteral("cmdSayWholeName"))->isEnabled());
        QVERIFY(w.shown().contains(QStringLiteral("Speech needs the espeak-ng program, which is not installed.")));
    }
};

QTEST_MAIN(TestWorksheetFindings)
#include "tst_worksheetfindings.moc"
