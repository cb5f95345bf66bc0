// SPDX-License-Identifier: MIT
// A refill of the grid with another page's rows: it shows exactly the new texts, keeps the cells it
// already had, starts with no cell current at its top left, and ends a running edit without a notice.
#include "widgets/FlexGrid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {
// Rows are numbered from 1 in their texts, so cells.at(r - 1) belongs to grid row r. page(2,
// "new") ends with {"2", "new name 2", "new meaning 2"}, and page(0, tag) is an empty list.
QList<QStringList> page(int rows, const QString& tag) {
    QList<QStringList> cells;
    for (int r = 1; r <= rows; ++r)
        cells << QStringList{QString::number(r), QStringLiteral("%1 name %2").arg(tag).arg(r),
                             QStringLiteral("%1 meaning %2").arg(tag).arg(r)};
    return cells;
}

std::unique_ptr<FlexGrid> grid() {
    auto g = std::make_unique<FlexGrid>();
    g->resize(400, 200);
    g->setFormatString(QStringLiteral(">No |<Name      |<Meaning         "));
    return g;
}
} // namespace

class tst_flexgridrefill : public QObject {
    Q_OBJECT
private slots:
    void showsTheNewPage_data();
    void showsTheNewPage();
    void editOnARefilledRowEndsUnheard();
    void sameFormatKeepsTheHeaders();
};

// Both counts leave the header out. Each way the row count can move is met: unchanged, down, up,
// to nothing and from nothing.
void tst_flexgridrefill::showsTheNewPage_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::newRow("same size") << 100 << 100;
    QTest::newRow("shorter") << 100 << 40;
    QTest::newRow("longer") << 40 << 100;
    QTest::newRow("empty") << 30 << 0;
    QTest::newRow("from empty") << 0 << 30;
}

void tst_flexgridrefill::showsTheNewPage() {
    QFETCH(int, before);
    QFETCH(int, after);
    auto g = grid();
    g->show();
    g->setRowTexts(page(before, QStringLiteral("old")));
    // Column 0 holds the same numbers in the old and the new page, so a refill that skipped it
    // would go unseen. With "x" in row 1 the comparison with "1" fails if the cell is not
    // rewritten.
    g->setTextMatrix(1, 0, QStringLiteral("x"));
    if (before > 0) {
        // A row far down current and in sight, the view scrolled sideways too.
        g->setCurrentCell(before - 1, 2);
        g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
    }
    // Addresses only, for telling later whether the same item objects are still in place. item()
    // counts rows from 0 without the header, so item(r, 1) is the cell textMatrix(r + 1, 1) reads.
    // From 100 rows to 40, the first 40 are held.
    QList<const QTableWidgetItem*> kept;
    for (int r = 0; r < qMin(before, after); ++r)
        kept << g->item(r, 1);

    const QList<QStringList> cells = page(after, QStringLiteral("new"));
    g->setRowTexts(cells);

    // rows() counts the header too: 40 new rows make 41, and an empty page leaves 1.
    QCOMPARE(g->rows(), after + 1);
    for (int r = 1; r <= after; ++r)
        for (int c = 0; c < g->cols(); ++c)
            QCOMPARE(g->textMatrix(r, c), cells.at(r - 1).at(c));
    for (int r = 0; r < int(kept.size()); ++r)
        QCOMPARE(g->item(r, 1), kept.at(r));
    // An empty page has no item to ask. The right alignment comes from the ">" before "No" in the
    // format.
    if (after > 0)
        QCOMPARE(int(g->item(0, 0)->textAlignment()), int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(g->currentRow(), -1);
    QVERIFY(g->selectedItems().isEmpty());
    QCOMPARE(g->verticalScrollBar()->value(), g->verticalScrollBar()->minimum());
    QCOMPARE(g->horizontalScrollBar()->value(), g->horizontalScrollBar()->minimum());
}

void tst_flexgridrefill::editOnARefilledRowEndsUnheard() {
    auto g = grid();
    g->show();
    g->setEditable(true);
    g->setRowTexts(page(10, QStringLiteral("old")));
    g->setRow(3);
    g->setCol(1);
    g->editCell();
    // Without an open editor the checks after the refill would pass with nothing tested.
    QVERIFY(g->activeEditor());
    QSignalSpy after(g.get(), &FlexGrid::afterEdit);

    g->setRowTexts(page(10, QStringLiteral("new")));

    QVERIFY(!g->activeEditor());
    QCOMPARE(after.count(), 0);
    // The old text in the editor must not be written into the row that now holds the new page.
    QCOMPARE(g->textMatrix(3, 1), QStringLiteral("new name 3"));
}

void tst_flexgridrefill::sameFormatKeepsTheHeaders() {
    auto g = grid();
    // Compared by address below, so an equal text in a newly made header item would not pass.
    const QTableWidgetItem* name = g->horizontalHeaderItem(1);
    g->setFormatString(QStringLiteral(">No |<Name      |<Meaning         "));
    QCOMPARE(g->horizontalHeaderItem(1), name);
    QCOMPARE(g->textMatrix(0, 1), QStringLiteral("Name"));
    // Another text or alignment is a new header.
    g->setFormatString(QStringLiteral(">No |^Name      |<Sense           "));
    QCOMPARE(g->textMatrix(0, 2), QStringLiteral("Sense"));
    QCOMPARE(int(g->horizontalHeaderItem(1)->textAlignment()), int(Qt::AlignHCenter | Qt::AlignVCenter));
}

QTEST_MAIN(tst_flexgridrefill)
#include "tst_flexgridrefill.moc"
