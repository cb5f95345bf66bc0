// SPDX-License-Identifier: MIT
// The grid's cell editing: a drop-down editor that works with the mouse and with the keys, the
// order of the edit notices, and edits that end by Enter, Escape, Tab or a removed row.
#include "support/GridDriver.h"
#include "widgets/FlexGrid.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {
// Drives edits in a small grid by mouse, by keys and by direct calls, then compares the cell texts
// and the recorded notices with what each way of ending an edit should leave. Each test gets a new
// grid from init(), whose handlers start edits on a click, pick the editor for the column and log
// the notices in order. Rows are counted in two ways: setCurrentCell() counts data rows from 0,
// while textMatrix(), removeItem(), row() and the notices count the heading as row 0, so
// setCurrentCell(0, 2) is textMatrix(1, 2).
struct Notice {
    QString kind;
    int row;
    int col;
    // The cell's text when the notice came: the old value for "before", the stored result for
    // "after".
    QString text;
};
} // namespace

class TestFlexGridEdit : public QObject {
    Q_OBJECT

    FlexGrid* grid = nullptr;
    QList<Notice> notices;
    // Bars separate the entries. "--" stands last, so one Up from it gives "03" and two give "02".
    QString list = QStringLiteral("01|02|03|--");

    // Null when no editor is open and also when the editor is a line edit.
    QComboBox* combo() const { return qobject_cast<QComboBox*>(grid->activeEditor()); }

private slots:
    void init() {
        notices.clear();
        grid = new FlexGrid;
        grid->setObjectName(QStringLiteral("grid"));
        grid->setFormatString(QStringLiteral("^No  |<Name          |>Rank   "));
        grid->addRow({QStringLiteral("1"), QStringLiteral("Anna"), QStringLiteral("--")});
        grid->addRow({QStringLiteral("2"), QStringLiteral("Ben"), QStringLiteral("--")});
        grid->resize(400, 200);
        // A click on the rank column starts the edit and opens the list, like the worksheet does.
        connect(grid, &FlexGrid::clicked, grid, [this] {
            // Only the rank column is left editable, so a click elsewhere also switches editing
            // off for the grid.
            grid->setEditable(grid->col() == 2);
            grid->editCell();
            grid->showDropDown();
        });
        // Runs before the editor exists, so the list set here decides whether this edit gets a
        // combo box or a line edit. The notice is logged before cancel is set, so a refused edit
        // still counts as one.
        connect(grid, &FlexGrid::beforeEdit, grid, [this](int row, int col, bool& cancel) {
            notices.append({QStringLiteral("before"), row, col, grid->textMatrix(row, col)});
            grid->setComboList(col == 2 ? list : QString());
            cancel = col == 0;
        });
        connect(grid, &FlexGrid::afterEdit, grid, [this](int row, int col) {
            notices.append({QStringLiteral("after"), row, col, grid->textMatrix(row, col)});
        });
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid));
    }
    // The grid has no parent, so it is deleted here; as context object of the connections it takes
    // the handlers with it.
    void cleanup() { delete grid; }

    void mouseChoiceFromTheOpenList() {
        const GridDriver driver(grid);
        QCOMPARE(driver.openList(1, 2), (QStringList{"01", "02", "03", "--"}));
        QCOMPARE(combo()->currentText(), QStringLiteral("--"));
        driver.choose(QStringLiteral("02"));
        QVERIFY(!grid->activeEditor());
        QCOMPARE(grid->textMatrix(1, 2), QStringLiteral("02"));
        QCOMPARE(notices.size(), 2);
        QCOMPARE(notices.at(0).kind, QStringLiteral("before"));
        QCOMPARE(notices.at(0).text, QStringLiteral("--"));
        QCOMPARE(notices.at(1).kind, QStringLiteral("after"));
        QCOMPARE(notices.at(1).row, 1);
        QCOMPARE(notices.at(1).text, QStringLiteral("02"));
    }

    void keyboardChoiceInTheOpenList() {
        GridDriver(grid).clickCell(2, 2);
        QComboBox* c = combo();
        QVERIFY(c);
        // The arrow keys go to the list's own view, so it must be on screen first.
        QTRY_VERIFY(c->view()->isVisible());
        // From "--" (last) up two items to "02", then Enter chooses it.
        QTest::keyClick(c->view(), Qt::Key_Up);
        QTest::keyClick(c->view(), Qt::Key_Up);
        QTest::keyClick(c->view(), Qt::Key_Return);
        QTRY_VERIFY(!grid->activeEditor());
        QCOMPARE(grid->textMatrix(2, 2), QStringLiteral("02"));
        QCOMPARE(notices.last().kind, QStringLiteral("after"));
    }

    void steppingOnTheClosedBoxKeepsTheEditOpen() {
        grid->setCurrentCell(0, 2);
        grid->setEditable(true);
        grid->editCell();
        QComboBox* c = combo();
        QVERIFY(c);
        QTest::keyClick(c, Qt::Key_Up);
        QCOMPARE(c->currentText(), QStringLiteral("03"));
        QVERIFY(grid->activeEditor());
        QTest::keyClick(c, Qt::Key_Up);
        // The same pointer shows that the second step neither closed the editor nor opened a new
        // one.
        QCOMPARE(grid->activeEditor(), c);
        grid->finishEdit();
        QVERIFY(!grid->activeEditor());
        QCOMPARE(grid->textMatrix(1, 2), QStringLiteral("02"));
    }

    void enterEndsAndEscapeCancels() {
        grid->setCurrentCell(0, 2);
        grid->setEditable(true);
        grid->editCell();
        QTest::keyClick(combo(), Qt::Key_Home);
        QTest::keyClick(combo(), Qt::Key_Return);
        QTRY_VERIFY(!grid->activeEditor());
        QCOMPARE(grid->textMatrix(1, 2), QStringLiteral("01"));

        // Second data row; the grid is still editable from the first half.
        grid->setCurrentCell(1, 2);
        grid->editCell();
        QTest::keyClick(combo(), Qt::Key_Home);
        QTest::keyClick(combo(), Qt::Key_Escape);
        QVERIFY(!grid->activeEditor());
        QCOMPARE(grid->textMatrix(2, 2), QStringLiteral("--"));
        // A cancelled edit also ends with an "after" notice, though the cell keeps "--".
        QCOMPARE(notices.last().kind, QStringLiteral("after"));
        QCOMPARE(notices.last().row, 2);
    }

    void typedKeyStartsAFreeTextEditWithTheKey() {
        grid->setCurrentCell(0, 1);
        grid->setEditable(true);
        QTest::keyClick(grid, 'E');
        auto* line = qobject_cast<QLineEdit*>(grid->activeEditor());
        QVERIFY(line);
        // The key replaces the cell's "Anna" instead of being added to it.
        QCOMPARE(line->text(), QStringLiteral("E"));
        QTest::keyClicks(line, QStringLiteral("ve"));
        QCOMPARE(line->text(), QStringLiteral("Eve"));
        grid->finishEdit();
        QCOMPARE(grid->textMatrix(1, 1), QStringLiteral("Eve"));
        QCOMPARE(notices.last().kind, QStringLiteral("after"));
    }

    void cancelledBeforeEditOpensNoEditor() {
        grid->setCurrentCell(0, 0);
        grid->setEditable(true);
        grid->editCell();
        QVERIFY(!grid->activeEditor());
        // Just the "before" notice: no edit began, so none ended.
        QCOMPARE(notices.size(), 1);
    }

    void tabEndsTheEditBeforeMovingOn() {
        grid->setCurrentCell(0, 1);
        grid->setEditable(true);
        grid->editCell();
        auto* line = qobject_cast<QLineEdit*>(grid->activeEditor());
        QVERIFY(line);
        line->setText(QStringLiteral("Ann"));
        QTest::keyClick(line, Qt::Key_Tab);
        QTRY_VERIFY(!grid->activeEditor());
        // One "before" and one "after": arriving in the rank column by Tab starts no edit there.
        // The "after" text "Ann" shows that the cell was written before the notice went out.
        QCOMPARE(notices.size(), 2);
        QCOMPARE(notices.last().kind, QStringLiteral("after"));
        QCOMPARE(notices.last().text, QStringLiteral("Ann"));
        QCOMPARE(grid->row(), 1);
        QCOMPARE(grid->col(), 2);
    }

    void removedRowEndsTheEditWithoutNotice() {
        grid->setCurrentCell(1, 2);
        grid->setEditable(true);
        grid->editCell();
        QVERIFY(combo());
        grid->removeItem(2);
        QVERIFY(!grid->activeEditor());
        // With its row gone the edit has nowhere to write, so ending it again must add nothing to
        // the lone "before" notice.
        grid->finishEdit();
        QCOMPARE(notices.size(), 1);
    }

    void editedCellFollowsRowsRemovedAbove() {
        grid->setCurrentCell(1, 2);
        grid->setEditable(true);
        grid->editCell();
        QTest::keyClick(combo(), Qt::Key_Home);
        // Ben's row is being edited as row 2; removing Anna's row above makes it row 1, and both
        // the chosen "01" and the "after" notice must go there.
        grid->removeItem(1);
        grid->finishEdit();
        QCOMPARE(notices.last().kind, QStringLiteral("after"));
        QCOMPARE(notices.last().row, 1);
        QCOMPARE(grid->textMatrix(1, 1), QStringLiteral("Ben"));
        QCOMPARE(grid->textMatrix(1, 2), QStringLiteral("01"));
    }
};

QTEST_MAIN(TestFlexGridEdit)
#include "tst_flexgridedit.moc"
