// SPDX-License-Identifier: MIT
#pragma once

#include <QPersistentModelIndex>
#include <QPixmap>
#include <QPointer>
#include <QTableWidget>
#include <QVector>

// The grid of the program. Row 0 is the header row (shown as the table's header), data rows
// start at 1, columns at 0; widths and heights are in twips. It offers exactly the operations
// the windows use: a format string, rows and columns, cell text and picture, the current cell,
// editing with an optional drop-down list, and the click, key-press and edit notices.
class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    // Entries separated by "|"; the first character aligns the column ("^" centre, "<" left,
    // ">" right), the rest is the header text, whose length with its trailing blanks sets the
    // column's initial width. Sets the column count.
    void setFormatString(const QString& format);

    int rows() const { return rowCount() + 1; }
    void setRows(int rows);
    int cols() const { return columnCount(); }
    void setCols(int cols);

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    // Appends a row from its cell texts; a tab or line break inside a text stays in its cell.
    void addRow(const QStringList& cells);
    // Appends rows from their cell texts, the grid growing once for all of them.
    void addRows(const QList<QStringList>& rows);
    // Gives the grid exactly these data rows. The cells it holds are kept and take the new texts, so that
    // a refill of a page costs no cell of its own; a kept cell keeps its picture, checked state and row
    // height until they are set again. No cell is current or selected afterwards.
    void setRowTexts(const QList<QStringList>& rows);
    void removeItem(int row);

    QPixmap cellPicture(int row, int col) const;
    void setCellPicture(int row, int col, const QPixmap& picture);
    // A cell whose picture shows a tick: its checked state is what assistive technology reads.
    // The grid draws no box of its own for it, and only the program's handlers change it.
    bool cellChecked(int row, int col) const;
    void setCellChecked(int row, int col, bool checked);
    // A cell whose text only carries data for the program: it is kept but never drawn.
    void setCellTextHidden(int row, int col, bool hidden);

    // The current cell; row 0 when no data row is current.
    int row() const;
    int col() const;
    void setRow(int row);
    void setCol(int col);

    bool editable() const { return m_editable; }
    void setEditable(bool editable);
    // Starts the edit of the current cell (raises beforeEdit first, which may cancel it).
    void editCell();
    // Ends a running edit, keeping what the editor holds; raises afterEdit.
    void finishEdit();
    // Ends a running edit, dropping what the editor holds; raises afterEdit.
    void cancelEdit();
    // The editor of a running edit (a QComboBox when a drop-down list was given), or nullptr.
    QWidget* activeEditor() const;
    // Opens the drop-down list of a running edit that has one.
    void showDropDown();

    // Items for the editor's drop-down list, separated by "|"; empty for a free-text editor.
    void setComboList(const QString& items) { m_comboList = items; }

    // The width a column shows, its share of the spare width included (twips).
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    // The share of the grid's spare width that a column takes beside its own width; 0, the default, for
    // none. The columns with a share fill the viewport, room kept for the vertical scroll bar, so that
    // the grid uses its whole width and still shows every column without scrolling sideways.
    void setColStretch(int col, int share);
    // The most characters the free-text editor takes (0, the default, for no limit): a paste or a drop
    // beyond it is cut as it comes in, and editTextCut tells it.
    void setEditMaxLength(int chars) { m_editMaxLength = chars; }
    int rowHeight(int row) const;
    void setRowHeight(int row, int twips);

    // While off, rows and columns can be filled and resized at no cost to the view; back on, it lays
    // out what the fill left for later, so that the grid paints once.
    void setRedraw(bool on);

signals:
    void clicked();
    // The character code of a typed key; a handler sets it to 0 to swallow the key.
    void keyPressed(int& keyAscii);
    void beforeEdit(int row, int col, bool& cancel);
    void afterEdit(int row, int col);
    // The columns with a share took another width: their rows are to be fitted to it again.
    void stretchChanged();
    // A paste or a drop into the editor of (row, col) was longer than the edit's limit: the editor kept
    // what fits. A key typed into a full editor is refused without this notice, as in any text box.
    void editTextCut(int row, int col);
    // The text in the editor of (row, col) changed as the user typed, pasted or stepped the drop-down list.
    void editTextChanged(int row, int col, const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

private:
    friend class FlexGridDelegate;
    QTableWidgetItem* cell(int row, int col);
    void applyColumnWidth(int col);
    void fitWidestColumn(const QStringList& entries);
    // The viewport's width with room for the vertical scroll bar, in pixels.
    int roomForColumns() const;
    // Shares the spare width out among the columns with a share.
    void applyStretch();

    QVector<Qt::Alignment> m_alignments;
    QVector<int> m_colTwips;
    QVector<int> m_stretch;   // each column's share of the spare width
    QVector<int> m_stretchPx; // what each column has of it, in pixels
    int m_editMaxLength = 0;
    QString m_comboList;
    bool m_editable = false;
    QPointer<QWidget> m_editor;
    // Follows the edited cell when rows above it come or go.
    QPersistentModelIndex m_editIndex;
};
