// SPDX-License-Identifier: MIT
#include "widgets/FlexGrid.h"

#include "widgets/Twips.h"

#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

// The drop-down editor. A choice made in the open list ends the edit at once; stepping through
// the items with the keys or the wheel on the closed box only moves the choice, and Enter or Tab
// then ends the edit. Only a choice changes the cell: the box opens on an item even for a cell
// that holds none of them, and leaving it with Esc or a click elsewhere must not store that item.
class FlexGridCombo : public QComboBox {
public:
    explicit FlexGridCombo(QWidget* parent) : QComboBox(parent) {
        connect(this, &QComboBox::activated, this, [this] { m_chosen = true; });
    }
    bool stepping() const { return m_stepping; }
    bool chosen() const { return m_chosen; }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        m_stepping = true;
        QComboBox::keyPressEvent(event);
        m_stepping = false;
    }
    void wheelEvent(QWheelEvent* event) override {
        m_stepping = true;
        QComboBox::wheelEvent(event);
        m_stepping = false;
    }

private:
    bool m_stepping = false;
    bool m_chosen = false;
};

namespace {
// Room for the cell's own text margins beside the measured header text.
constexpr int kCellPadding = 8;
// Set on a cell whose text is kept for the program but not drawn.
constexpr int kHiddenTextRole = Qt::UserRole + 1;
} // namespace

class FlexGridDelegate : public QStyledItemDelegate {
public:
    explicit FlexGridDelegate(FlexGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // A checked state is shown by the cell's picture, never by a box of the style's.
        option->features &= ~QStyleOptionViewItem::HasCheckIndicator;
        // A hidden text stays hidden on a highlighted row too, whose text colour is the style's.
        if (index.data(kHiddenTextRole).toBool()) {
            option->text.clear();
            option->features &= ~QStyleOptionViewItem::HasDisplay;
        }
    }

    // Tells a typed key from a paste, so that only a paste or a drop cut to the edit's limit is told.
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            m_typing = !key->matches(QKeySequence::Paste) && key->text().size() == 1 && key->text().at(0).isPrint();
        } else if (event->type() == QEvent::KeyRelease) {
            m_typing = false;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

    // The only thing the base class does here is toggle a check state on a click or Space; the
    // program's own handlers do that, with the store, so the grid never does it on its own.
    bool editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&) override {
        return false;
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        bool cancel = false;
        const int row = index.row() + 1;
        const int col = index.column();
        emit m_grid->beforeEdit(row, col, cancel);
        if (cancel || !m_grid->m_editable)
            return nullptr;
        QWidget* editor = nullptr;
        if (!m_grid->m_comboList.isEmpty()) {
            auto* combo = new FlexGridCombo(parent);
            combo->addItems(m_grid->m_comboList.split(QLatin1Char('|')));
            combo->setMaxVisibleItems(qMax(10, combo->count()));
            QObject::connect(combo, &QComboBox::activated, m_grid, [this, combo] {
                if (m_grid->m_editor == combo && !combo->stepping())
                    m_grid->finishEdit();
            });
            editor = combo;
        } else {
            editor = QStyledItemDelegate::createEditor(parent, option, index);
            auto* line = qobject_cast<QLineEdit*>(editor);
            if (line && m_grid->m_editMaxLength > 0) {
                line->setMaxLength(m_grid->m_editMaxLength);
                QObject::connect(line, &QLineEdit::inputRejected, m_grid, [this, row, col] {
                    if (!m_typing)
                        emit m_grid->editTextCut(row, col);
                });
            }
        }
        m_grid->m_editor = editor;
        m_grid->m_editIndex = QPersistentModelIndex(index);
        notifyEditText(editor);
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const int i = combo->findText(index.data().toString(), Qt::MatchExactly);
            combo->setCurrentIndex(i >= 0 ? i : 0);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const auto* own = dynamic_cast<const FlexGridCombo*>(combo);
            if (!own || own->chosen())
                model->setData(index, combo->currentText());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    // The edited cell is found at each change: rows above it may have come or gone meanwhile.
    void notifyEditText(QWidget* editor) const {
        auto changed = [grid = m_grid, editor](const QString& text) {
            if (grid->m_editor == editor && grid->m_editIndex.isValid())
                emit grid->editTextChanged(grid->m_editIndex.row() + 1, grid->m_editIndex.column(), text);
        };
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            QObject::connect(combo, &QComboBox::currentTextChanged, m_grid, changed);
        else if (auto* line = qobject_cast<QLineEdit*>(editor))
            QObject::connect(line, &QLineEdit::textEdited, m_grid, changed);
    }

    FlexGrid* m_grid;
    bool m_typing = false; // a printable key is being typed into the editor
};

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent) {
    setItemDelegate(new FlexGridDelegate(this));
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setStretchLastSection(false);
    verticalHeader()->setMinimumSectionSize(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QTableWidget::cellClicked, this, [this](int, int) { emit clicked(); });
}

void FlexGrid::setFormatString(const QString& format) {
    const QStringList entries = format.split(QLatin1Char('|'));
    setColumnCount(int(entries.size()));
    m_alignments.resize(entries.size());
    m_colTwips.resize(entries.size());
    m_stretch.resize(entries.size());
    // The shares keep what they had until applyStretch finds otherwise: a fill that sets the same format
    // again then changes no width and refits no row.
    m_stretchPx.resize(entries.size());
    const QFontMetrics fm(font());
    for (int c = 0; c < entries.size(); ++c) {
        QString e = entries.at(c);
        Qt::Alignment a = Qt::AlignLeft;
        if (!e.isEmpty() && QStringLiteral("^<>").contains(e.at(0))) {
            a = e.at(0) == QLatin1Char('^')   ? Qt::AlignHCenter
                : e.at(0) == QLatin1Char('>') ? Qt::AlignRight
                                              : Qt::AlignLeft;
            e.remove(0, 1);
        }
        m_alignments[c] = a | Qt::AlignVCenter;
        // A header that already reads so is kept: a new item makes the header measure and paint again.
        const QTableWidgetItem* had = horizontalHeaderItem(c);
        if (!had || had->text() != e.trimmed() || had->textAlignment() != int(m_alignments[c])) {
            auto* header = new QTableWidgetItem(e.trimmed());
            header->setTextAlignment(m_alignments[c]);
            setHorizontalHeaderItem(c, header);
        }
        m_colTwips[c] = Twips::fromPixels(fm.horizontalAdvance(e) + kCellPadding, this);
    }
    fitWidestColumn(entries);
    for (int c = 0; c < entries.size(); ++c)
        applyColumnWidth(c);
    applyStretch();
}

void FlexGrid::fitWidestColumn(const QStringList& entries) {
    // The blanks of the format string widen the columns for the font they were written for; in a
    // font with wider blanks the widest column gives way, so that every column stays in sight.
    const int available = roomForColumns();
    if (available <= 0 || m_colTwips.isEmpty())
        return;
    int total = 0;
    int widest = 0;
    for (int c = 0; c < m_colTwips.size(); ++c) {
        total += Twips::toPixels(m_colTwips[c], this);
        if (m_colTwips[c] > m_colTwips[widest])
            widest = c;
    }
    if (total <= available)
        return;
    const QFontMetrics fm(font());
    QString header = entries.at(widest);
    if (!header.isEmpty() && QStringLiteral("^<>").contains(header.at(0)))
        header.remove(0, 1);
    const int least = fm.horizontalAdvance(header.trimmed()) + kCellPadding;
    const int px = qMax(least, Twips::toPixels(m_colTwips[widest], this) - (total - available));
    m_colTwips[widest] = Twips::fromPixels(px, this);
}

void FlexGrid::setRows(int rows) {
    setRowCount(qMax(0, rows - 1));
}

void FlexGrid::setCols(int cols) {
    setColumnCount(cols);
    m_alignments.resize(cols, Qt::AlignLeft | Qt::AlignVCenter);
    m_colTwips.resize(cols, 0);
    m_stretch.resize(cols, 0);
    m_stretchPx.resize(cols, 0);
    applyStretch();
}

QTableWidgetItem* FlexGrid::cell(int row, int col) {
    if (row < 1 || row >= rows() || col < 0 || col >= cols())
        return nullptr;
    QTableWidgetItem* it = item(row - 1, col);
    if (!it) {
        it = new QTableWidgetItem;
        it->setTextAlignment(m_alignments.value(col, Qt::AlignLeft | Qt::AlignVCenter));
        setItem(row - 1, col, it);
    }
    return it;
}

QString FlexGrid::textMatrix(int row, int col) const {
    if (row == 0) {
        const QTableWidgetItem* h = horizontalHeaderItem(col);
        return h ? h->text() : QString();
    }
    const QTableWidgetItem* it = item(row - 1, col);
    return it ? it->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    if (row == 0) {
        if (col >= 0 && col < cols())
            setHorizontalHeaderItem(col, new QTableWidgetItem(text));
        return;
    }
    if (QTableWidgetItem* it = cell(row, col))
        it->setText(text);
}

void FlexGrid::addRow(const QStringList& cells) {
    const int r = rows();
    setRowCount(rowCount() + 1);
    for (int c = 0; c < cols(); ++c)
        cell(r, c)->setText(c < cells.size() ? cells.at(c) : QString());
}

void FlexGrid::addRows(const QList<QStringList>& rows) {
    if (rows.isEmpty())
        return;
    const int first = this->rows();
    setRowCount(rowCount() + int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const QStringList& cells = rows.at(i);
        for (int c = 0; c < cols(); ++c)
            cell(first + i, c)->setText(c < cells.size() ? cells.at(c) : QString());
    }
}

void FlexGrid::setRowTexts(const QList<QStringList>& rows) {
    if (activeEditor()) {
        // An edit whose row goes away ends without an after-edit notice, as on any removal of its row.
        setRowCount(0);
    }
    // The grid starts the new rows with no current cell and nothing selected, at its top left.
    selectionModel()->clear();
    setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const QStringList& cells = rows.at(i);
        for (int c = 0; c < cols(); ++c) {
            QTableWidgetItem* it = cell(i + 1, c);
            it->setTextAlignment(m_alignments.value(c, Qt::AlignLeft | Qt::AlignVCenter));
            it->setText(c < cells.size() ? cells.at(c) : QString());
        }
    }
    scrollToTop();
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
}

void FlexGrid::removeItem(int row) {
    if (row >= 1 && row < rows())
        removeRow(row - 1);
}

QPixmap FlexGrid::cellPicture(int row, int col) const {
    const QTableWidgetItem* it = row >= 1 ? item(row - 1, col) : nullptr;
    return it ? it->data(Qt::DecorationRole).value<QPixmap>() : QPixmap();
}

void FlexGrid::setCellPicture(int row, int col, const QPixmap& picture) {
    if (QTableWidgetItem* it = cell(row, col))
        it->setData(Qt::DecorationRole, picture);
}

bool FlexGrid::cellChecked(int row, int col) const {
    const QTableWidgetItem* it = row >= 1 ? item(row - 1, col) : nullptr;
    return it && it->checkState() == Qt::Checked;
}

void FlexGrid::setCellChecked(int row, int col, bool checked) {
    QTableWidgetItem* it = cell(row, col);
    if (!it)
        return;
    const QVariant before = it->data(Qt::CheckStateRole);
    // Each change of the flags is told to the view, even one that changes nothing.
    if (!(it->flags() & Qt::ItemIsUserCheckable))
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    const bool changed = before.isValid() && (before.toInt() == Qt::Checked) != checked;
    if (changed && QAccessible::isActive()) {
        // Tells a screen reader that the cell's checked state changed.
        if (QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(this)) {
            if (QAccessibleTableInterface* table = grid->tableInterface()) {
                if (QAccessibleInterface* cellIface = table->cellAt(row - 1, col)) {
                    QAccessible::State state;
                    state.checked = true;
                    QAccessibleStateChangeEvent event(cellIface, state);
                    QAccessible::updateAccessibility(&event);
                }
            }
        }
    }
}

void FlexGrid::setCellTextHidden(int row, int col, bool hidden) {
    if (QTableWidgetItem* it = cell(row, col))
        it->setData(kHiddenTextRole, hidden ? QVariant(true) : QVariant());
}

int FlexGrid::row() const {
    return currentRow() + 1;
}

int FlexGrid::col() const {
    return qMax(0, currentColumn());
}

void FlexGrid::setRow(int r) {
    setCurrentCell(r - 1, qMax(0, currentColumn()));
}

void FlexGrid::setCol(int c) {
    setCurrentCell(qMax(0, currentRow()), c);
}

void FlexGrid::setEditable(bool editable) {
    m_editable = editable;
    setEditTriggers(editable ? (QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed)
                             : QAbstractItemView::NoEditTriggers);
}

void FlexGrid::editCell() {
    if (!m_editable || currentRow() < 0)
        return;
    edit(currentIndex());
}

QWidget* FlexGrid::activeEditor() const {
    return m_editIndex.isValid() ? m_editor.data() : nullptr;
}

void FlexGrid::finishEdit() {
    QWidget* editor = activeEditor();
    if (!editor)
        return;
    emit itemDelegate()->commitData(editor);
    emit itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void FlexGrid::cancelEdit() {
    if (QWidget* editor = activeEditor())
        emit itemDelegate()->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void FlexGrid::showDropDown() {
    if (auto* combo = qobject_cast<QComboBox*>(activeEditor()))
        combo->showPopup();
}

void FlexGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (!editor || editor != m_editor) {
        QTableWidget::closeEditor(editor, hint);
        return;
    }
    const QPersistentModelIndex index = m_editIndex;
    m_editor = nullptr;
    m_editIndex = QPersistentModelIndex();
    // The after-edit notice comes before Tab moves on, so that it never follows the next edit's start.
    const bool moveOn = hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
    QTableWidget::closeEditor(editor, moveOn ? QAbstractItemDelegate::NoHint : hint);
    if (index.isValid())
        emit afterEdit(index.row() + 1, index.column());
    if (moveOn) {
        const QModelIndex next =
            moveCursor(hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious, Qt::NoModifier);
        if (next.isValid())
            setCurrentIndex(next);
    }
}

void FlexGrid::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    // An edit whose row goes away ends without an after-edit notice: there is no cell left to read.
    if (m_editor && m_editIndex.isValid() && m_editIndex.row() >= start && m_editIndex.row() <= end) {
        m_editor = nullptr;
        m_editIndex = QPersistentModelIndex();
    }
    QTableWidget::rowsAboutToBeRemoved(parent, start, end);
}

int FlexGrid::colWidth(int col) const {
    if (m_stretchPx.value(col) > 0)
        return Twips::fromPixels(columnWidth(col), this);
    return m_colTwips.value(col, 0);
}

void FlexGrid::setColWidth(int col, int twips) {
    if (col < 0 || col >= cols())
        return;
    m_colTwips[col] = twips;
    applyColumnWidth(col);
    applyStretch();
}

void FlexGrid::setColStretch(int col, int share) {
    if (col < 0 || col >= cols())
        return;
    m_stretch[col] = qMax(0, share);
    applyStretch();
}

void FlexGrid::applyColumnWidth(int col) {
    setColumnWidth(col, Twips::toPixels(m_colTwips.value(col), this) + m_stretchPx.value(col));
}

int FlexGrid::roomForColumns() const {
    // The bar is counted whether it shows or not: a page that needs it then never pushes the last
    // column out of sight, and the widths never swing with the bar.
    const int bar = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? 0 : verticalScrollBar()->sizeHint().width();
    return width() - 2 * frameWidth() - bar;
}

void FlexGrid::applyStretch() {
    // With redrawing off the widths pass through states of a fill; the shares follow once it is back on.
    if (!updatesEnabled())
        return;
    int shares = 0;
    int own = 0;
    for (int c = 0; c < cols(); ++c) {
        shares += m_stretch.value(c);
        own += Twips::toPixels(m_colTwips.value(c), this);
    }
    QVector<int> px(cols(), 0);
    int spare = shares > 0 ? qMax(0, roomForColumns() - own) : 0;
    // Each in proportion to its share of those still to come, so that the last one takes the rounding.
    for (int c = 0; c < cols() && shares > 0; ++c) {
        const int share = m_stretch.value(c);
        if (share == 0)
            continue;
        px[c] = spare * share / shares;
        spare -= px[c];
        shares -= share;
    }
    if (px == m_stretchPx)
        return;
    m_stretchPx = px;
    for (int c = 0; c < cols(); ++c)
        applyColumnWidth(c);
    emit stretchChanged();
}

void FlexGrid::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        applyStretch();
}

int FlexGrid::rowHeight(int row) const {
    if (row == 0)
        return Twips::fromPixels(horizontalHeader()->height(), this);
    return Twips::fromPixels(QTableWidget::rowHeight(row - 1), this);
}

void FlexGrid::setRowHeight(int row, int twips) {
    if (row >= 1 && row < rows())
        QTableWidget::setRowHeight(row - 1, qMax(1, Twips::toPixels(twips, this)));
}

void FlexGrid::setRedraw(bool on) {
    if (on == updatesEnabled())
        return;
    // While off, the headers keep their resizes to themselves: the view would answer each one with a
    // layout of its own, after its next paint, and paint again. Back on, it lays out once.
    horizontalHeader()->blockSignals(!on);
    verticalHeader()->blockSignals(!on);
    if (on) {
        setUpdatesEnabled(true);
        applyStretch();
        executeDelayedItemsLayout();
        updateGeometries();
        viewport()->update();
    }
    setUpdatesEnabled(on);
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).unicode() != 0) {
        int keyAscii = text.at(0).unicode();
        emit keyPressed(keyAscii);
        if (keyAscii == 0) {
            event->accept();
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}
