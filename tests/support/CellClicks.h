// SPDX-License-Identifier: MIT
#pragma once

#include "widgets/FlexGrid.h"
#include "worksheets/TopNRanks.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

// Clicks cell (row, col) of a grid as the user does, row 1 being the first data row; the cell is
// scrolled into view first.
inline void ClickCell(FlexGrid* grid, int row, int col) {
    const QModelIndex index = grid->model()->index(row - 1, col);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

// Gives a name in a ranking grid a rank through the rank cell's drop-down list, as the user does.
inline void ChooseRank(FlexGrid* grid, int row, const QString& rank) {
    ClickCell(grid, row, TopNRanks::kRankColumn);
    auto* combo = qobject_cast<QComboBox*>(grid->activeEditor());
    QVERIFY(combo);
    const int i = combo->findText(rank, Qt::MatchExactly);
    QVERIFY2(i >= 0, qPrintable(rank));
    QAbstractItemView* list = combo->view();
    const QModelIndex item = list->model()->index(i, 0);
    list->scrollTo(item);
    const QPoint at = list->visualRect(item).intersected(list->viewport()->rect()).center();
    QTest::mouseMove(list->viewport(), at);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QVERIFY(!grid->activeEditor());
}
