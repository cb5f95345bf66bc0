// SPDX-License-Identifier: MIT
#include "search/SearchTab.h"
#include "support/GridDriver.h"
#include "support/TestInstallation.h"
#include "widgets/FlexGrid.h"
#include "widgets/Twips.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {
constexpr int kSelect = 6;

// The Search tab in a window of its own, listing the three "A" girls.
struct SelectFixture {
    SelectFixture()
        : inst({{"Abigail", "G", "Hebrew", "father's joy"},
                {"Anna", "G", "Hebrew", "grace"},
                {"Annabel", "G", "Latin", "lovable"},
                {"Bruno", "B", "German", "brown"}}) {
        window.resize(820, 640);
        tab = new SearchTab(*inst.db, &window);
        Twips::place(tab, 240, 480, 11580, 7695);
        tab->InitialiseNameCondition();
        tab->FillOrigins();
        tab->SetDefaultOptions();
        tab->InitialiseAlphabet();
        window.show();
        window.findChild<QRadioButton*>("optList1(1)")->setChecked(true);
        window.findChild<QPushButton*>("cmdList")->click();
        grid = window.findChild<FlexGrid*>("msSearchList");
        grid->setFocus();
    }
    bool ticked(int row) const {
        return grid->cellPicture(row, kSelect).cacheKey() ==
               window.findChild<QLabel*>("picChecked")->pixmap().cacheKey();
    }
    QString stored(const char* name) {
        return inst.value(QStringLiteral("select name_select from tblmaster where name_desc = '%1'").arg(name));
    }
    QString selectedCount() const { return window.findChild<QLabel*>("lblRecSelected")->text(); }
    QAccessibleInterface* cell(int row, int col) const {
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
        return table && table->tableInterface() ? table->tableInterface()->cellAt(row - 1, col) : nullptr;
    }
    // Pixels of the cell that are drawn in the colour of a highlighted row's text.
    int highlightedTextPixels(int row, int col) const {
        const QModelIndex index = grid->model()->index(row - 1, col);
        const QImage image = grid->viewport()->grab(grid->visualRect(index)).toImage();
        const QSet<QRgb> text{grid->palette().color(QPalette::Active, QPalette::HighlightedText).rgb(),
                              grid->palette().color(QPalette::Inactive, QPalette::HighlightedText).rgb()};
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += text.contains(image.pixel(x, y) | 0xff000000u) ? 1 : 0;
        return n;
    }

    TestInstallation inst;
    QWidget window;
    SearchTab* tab = nullptr;
    FlexGrid* grid = nullptr;
};
} // namespace

class tst_selectcell : public QObject {
    Q_OBJECT
private slots:
    void spaceTicksAsAClickDoes();
    void spaceOnAnyCellTicksItsRow_data();
    void spaceOnAnyCellTicksItsRow();
    void checkedStateIsReported();
    void carrierTextIsNeverDrawn();
};

void tst_selectcell::spaceTicksAsAClickDoes() {
    SelectFixture f;
    QCOMPARE(f.grid->rows() - 1, 3);
    f.grid->setCurrentCell(1, kSelect);
    QTest::keyClick(f.grid, Qt::Key_Space);
    QVERIFY(f.ticked(2));
    QCOMPARE(f.grid->textMatrix(2, kSelect), "_");
    QCOMPARE(f.stored("Anna"), "Y");
    QCOMPARE(f.selectedCount(), "1");
    // A second Space unticks, as a second click does.
    QTest::keyClick(f.grid, Qt::Key_Space);
    QVERIFY(!f.ticked(2));
    QCOMPARE(f.grid->textMatrix(2, kSelect), QString());
    QCOMPARE(f.stored("Anna"), "N");
    QCOMPARE(f.selectedCount(), "0");
    // The keys move on to the next row, where Space ticks that one.
    QTest::keyClick(f.grid, Qt::Key_Down);
    QTest::keyClick(f.grid, Qt::Key_Space);
    QVERIFY(f.ticked(3));
    QCOMPARE(f.stored("Annabel"), "Y");
    QVERIFY(f.inst.prompter.shown().isEmpty());
}

void tst_selectcell::spaceOnAnyCellTicksItsRow_data() {
    QTest::addColumn<int>("col");
    for (int col = 0; col < kSelect; ++col)
        QTest::addRow("column %d", col) << col;
}

// The keyboard ticks from whichever cell of the row is current, with the arrows anywhere in the row;
// a click outside the Select column still changes nothing.
void tst_selectcell::spaceOnAnyCellTicksItsRow() {
    QFETCH(int, col);
    SelectFixture f;
    GridDriver(f.grid).clickCell(1, col);
    QVERIFY(!f.ticked(1));
    QCOMPARE(f.stored("Abigail"), "N");
    f.grid->setCurrentCell(0, col);
    QTest::keyClick(f.grid, Qt::Key_Space);
    QVERIFY(f.ticked(1));
    QVERIFY(f.cell(1, kSelect)->state().checked);
    QCOMPARE(f.stored("Abigail"), "Y");
    QCOMPARE(f.selectedCount(), "1");
    // The cell keeps its text and the current cell stays where it was.
    QCOMPARE(f.grid->textMatrix(1, 2), "Abigail");
    QCOMPARE(f.grid->currentColumn(), col);
    QVERIFY(!f.grid->activeEditor());
    QTest::keyClick(f.grid, Qt::Key_Space);
    QVERIFY(!f.ticked(1));
    QCOMPARE(f.stored("Abigail"), "N");
    QCOMPARE(f.selectedCount(), "0");
    QVERIFY(f.inst.prompter.shown().isEmpty());
}

void tst_selectcell::checkedStateIsReported() {
    SelectFixture f;
    QAccessibleInterface* cell = f.cell(1, kSelect);
    QVERIFY(cell);
    QCOMPARE(cell->role(), QAccessible::Cell);
    QCOMPARE(cell->text(QAccessible::Name), "Select");
    QVERIFY(cell->state().checkable);
    QVERIFY(!cell->state().checked);
    f.grid->setCurrentCell(0, kSelect);
    QTest::keyClick(f.grid, Qt::Key_Space);
    QVERIFY(f.cell(1, kSelect)->state().checked);
    QTest::keyClick(f.grid, Qt::Key_Space);
    QVERIFY(!f.cell(1, kSelect)->state().checked);
    // A tick read from the store is reported too.
    QVERIFY(f.inst.db->ExecuteSQL("update tblmaster set name_select = 'Y' where name_desc = 'Annabel'"));
    f.window.findChild<QPushButton*>("cmdList")->click();
    QVERIFY(f.cell(3, kSelect)->state().checked);
    QVERIFY(!f.cell(2, kSelect)->state().checked);
    // The other cells carry no check state.
    QVERIFY(!f.cell(3, 2)->state().checkable);
}

void tst_selectcell::carrierTextIsNeverDrawn() {
    SelectFixture f;
    f.grid->setCurrentCell(0, kSelect);
    QTest::keyClick(f.grid, Qt::Key_Space);
    QCOMPARE(f.grid->textMatrix(1, kSelect), "_");
    // The highlighted cell shows the box on the highlight, and no "_" in the highlighted text colour.
    QVERIFY(f.grid->selectionModel()->isSelected(f.grid->model()->index(0, kSelect)));
    QCOMPARE(f.highlightedTextPixels(1, kSelect), 0);
    // Whereas the highlighted name is drawn in that colour: the measure sees text where there is some.
    f.grid->setCurrentCell(0, 2);
    QVERIFY(f.highlightedTextPixels(1, 2) > 0);
}

QTEST_MAIN(tst_selectcell)
#include "tst_selectcell.moc"
