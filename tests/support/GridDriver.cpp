// SPDX-License-Identifier: MIT
#include "support/GridDriver.h"

#include "widgets/FlexGrid.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {
// Records the failure and returns, so unlike QFAIL it does not leave the calling function: a
// caller that cannot go on has to return by itself. The place reported is this one, not the
// test's, so the message must tell what went wrong.
void Fail(const QString& what) {
    QTest::qFail(qPrintable(what), __FILE__, __LINE__);
}
} // namespace

void GridDriver::clickCell(int row, int col) const {
    // Only the row is shifted: cell (1, 2) is row 0, column 2 of the model. Row 0 becomes -1,
    // which gives an invalid index and fails below.
    const QModelIndex index = m_grid->model()->index(row - 1, col);
    if (!index.isValid()) {
        Fail(QStringLiteral("%1 has no cell (%2, %3)").arg(m_grid->objectName()).arg(row).arg(col));
        return;
    }
    m_grid->scrollTo(index);
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, m_grid->visualRect(index).center());
}

QComboBox* GridDriver::combo() const {
    return qobject_cast<QComboBox*>(m_grid->activeEditor());
}

QStringList GridDriver::openList(int row, int col) const {
    clickCell(row, col);
    QComboBox* c = combo();
    // An editor alone is not enough, its list must also have dropped down.
    if (!c || !c->view()->isVisible())
        return {QStringLiteral("<no open list>")};
    QStringList items;
    for (int i = 0; i < c->count(); ++i)
        items << c->itemText(i);
    return items;
}

void GridDriver::choose(const QString& item) const {
    QComboBox* c = combo();
    if (!c) {
        Fail(QStringLiteral("%1 has no open list to choose \"%2\" from").arg(m_grid->objectName(), item));
        return;
    }
    const int i = c->findText(item, Qt::MatchExactly);
    if (i < 0) {
        Fail(QStringLiteral("the list does not offer \"%1\"").arg(item));
        return;
    }
    QAbstractItemView* view = c->view();
    const QModelIndex index = view->model()->index(i, 0);
    view->scrollTo(index);
    // The middle of the part in view, so that an item cut off by the list's edge is still hit.
    const QPoint at = view->visualRect(index).intersected(view->viewport()->rect()).center();
    QTest::mouseMove(view->viewport(), at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    // Checked without waiting: the click must have closed the editor by the time it returns,
    // whereas type() waits after Enter.
    if (m_grid->activeEditor())
        Fail(QStringLiteral("choosing \"%1\" did not end the edit").arg(item));
}

QStringList GridDriver::choose(int row, int col, const QString& item) const {
    const QStringList offered = openList(row, col);
    choose(item);
    return offered;
}

void GridDriver::type(int row, int col, const QString& text, End end) const {
    clickCell(row, col);
    auto* line = qobject_cast<QLineEdit*>(m_grid->activeEditor());
    if (!line) {
        Fail(QStringLiteral("cell (%1, %2) of %3 opened no text editor").arg(row).arg(col).arg(m_grid->objectName()));
        return;
    }
    // With the old text selected, the first key typed replaces it.
    line->selectAll();
    QTest::keyClicks(line, text);
    if (end == End::Finish) {
        m_grid->finishEdit();
        return;
    }
    QTest::keyClick(line, Qt::Key_Return);
    // The item view ends an edit on Enter from its event queue.
    if (!QTest::qWaitFor([this] { return !m_grid->activeEditor(); }, 5000))
        Fail(QStringLiteral("Enter did not end the edit"));
}

QStringList GridDriver::rows(int firstCol, int lastCol) const {
    QStringList out;
    const int last = lastCol < 0 ? m_grid->cols() - 1 : lastCol;
    // Here row 0 is passed over and r is not shifted, so r is the same row number that clickCell
    // takes.
    for (int r = 1; r < m_grid->rows(); ++r) {
        QStringList cells;
        for (int c = firstCol; c <= last; ++c)
            cells << m_grid->textMatrix(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}
