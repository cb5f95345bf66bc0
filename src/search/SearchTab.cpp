// SPDX-License-Identifier: MIT
#include "search/SearchTab.h"

#include "data/Database.h"
#include "search/NameSelection.h"
#include "search/PageQueries.h"
#include "search/SaveRules.h"
#include "widgets/BusyCursor.h"
#include "widgets/FlexGrid.h"
#include "widgets/LayoutUtils.h"
#include "widgets/OriginCombo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace {
const QString kTick = QStringLiteral("_");

int checkedIndex(const std::array<QRadioButton*, 3>& group) {
    for (int i = 0; i < 3; ++i)
        if (group[i]->isChecked())
            return i;
    return -1;
}

// The 12 x 12 marks of the Select column: a black frame on light grey, with or without a tick, drawn
// at the screen's pixel ratio so that they stay sharp on a scaled screen.
QPixmap mark(bool ticked) {
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap p(QSize(12, 12) * ratio);
    p.setDevicePixelRatio(ratio);
    p.fill(QColor(0xD4, 0xD0, 0xC8));
    QPainter painter(&p);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 11, 11);
    if (ticked) {
        QPen pen(Qt::black);
        pen.setWidth(2);
        painter.setPen(pen);
        painter.drawPolyline(QPolygon({QPoint(3, 6), QPoint(5, 8), QPoint(9, 3)}));
    }
    return p;
}

} // namespace

SearchTab::SearchTab(Database& db, QWidget* parent) : QWidget(parent), m_db(db), m_browse(db) {
    setObjectName(QStringLiteral("fraInfo(2)"));
    m_checked = mark(true);
    m_unchecked = mark(false);
    buildListFrame();
    buildSearchFrame();
    buildResults();
    setTabOrderAndNames();

    // The window's hidden measuring label, kept as a control of the window; the grid fills measure
    // their texts with font metrics and need no label.
    auto* lblTest = new QLabel(this);
    lblTest->setObjectName(QStringLiteral("lblTest"));
    lblTest->setWordWrap(true);
    lblTest->setTextFormat(Qt::PlainText);
    lblTest->hide();
    AlignLabels();
}

void SearchTab::ClearPagePosition() {
    lblPage->clear();
}

// ---- load steps

void SearchTab::InitialiseNameCondition() {
    cboNameCondition->clear();
    cboNameCondition->addItems({QStringLiteral("Exact"), QStringLiteral("Starts With"), QStringLiteral("Ends With"),
                                QStringLiteral("Contains"), QStringLiteral("Sounds Like")});
    cboNameCondition->setCurrentIndex(0);
}

void SearchTab::FillOrigins() {
    FillOriginCombo(m_db, "select org_desc from tblorg order by org_desc ", cboOrigin);
    if (cboOrigin->count() >= 1)
        cboOrigin->setCurrentIndex(0);
}

void SearchTab::SetDefaultOptions() {
    optList[0]->setChecked(true);
    optList1[0]->setChecked(true);
    m_browse.ClearNameFilter();
    optSearch[0]->setChecked(true);
    // The ticks of earlier runs are counted from the start, not only from the first browse.
    refreshSelectedCount();
}

void SearchTab::InitialiseAlphabet() {
    cboAlphabet->clear();
    cboAlphabet->addItems(NameFilter::ListLetters());
    if (cboAlphabet->count() >= 1)
        cboAlphabet->setCurrentIndex(0);
}

// ---- browsing

ListCriteria SearchTab::listCriteria() const {
    return {checkedIndex(optList), checkedIndex(optList1), cboAlphabet->currentText()};
}

SearchCriteria SearchTab::searchCriteria() const {
    SearchCriteria c;
    c.gender = checkedIndex(optSearch);
    c.nameCondition = cboNameCondition->currentIndex();
    c.name = txtSearchName->text();
    c.origin = cboOrigin->currentText();
    c.meaning = txtMeaning->text();
    c.selectedOnly = chkSelected->isChecked();
    return c;
}

Sql SearchTab::filterFor(BrowseMode mode) {
    return m_browse.FilterFor(mode, {listCriteria(), searchCriteria()});
}

void SearchTab::SearchRecord() {
    runBrowse(BrowseMode::Search, filterFor(BrowseMode::Search));
}

void SearchTab::SearchRecord1() {
    runBrowse(BrowseMode::List, filterFor(BrowseMode::List));
}

void SearchTab::WarmFirstList() {
    const std::optional<Page> first = m_browse.Warm(filterFor(BrowseMode::List));
    if (!first)
        return;
    NameSelection::SelectedCount(m_db);
    // A grid like the results grid, never shown, given that page and painted into a picture: the first
    // List then finds the grid's font loaded and its texts measured and drawn once.
    FlexGrid probe;
    probe.setFont(msSearchList->font());
    probe.setEditable(false);
    probe.resize(msSearchList->size());
    fillGrid(&probe, *first);
    QPixmap picture(probe.size());
    probe.render(&picture);
}

void SearchTab::runBrowse(BrowseMode mode, const Sql& filter) {
    placeResultsAfter(mode == BrowseMode::List ? cmdList : cmdSearch);
    showView(m_browse.Browse(mode, filter));
}

void SearchTab::showView(const BrowseView& view) {
    if (view.status)
        lblRecStatus->setText(*view.status);
    if (view.selectedCount != SelectedCountShown::Unchanged)
        showSelectedCount(QStringLiteral("0"));
    if (view.page)
        showPage(*view.page);
    ActivatePageButtons(view.pageNumber, view.pageCount);
    if (view.selectedCount == SelectedCountShown::Read)
        refreshSelectedCount();
}

Page SearchTab::DisplaySearchResult(const Sql& inpSQL, int pageNo) {
    // A failed query has been reported; the grid then shows the header row only.
    const Page page = m_browse.ReadPage(inpSQL, pageNo).value_or(Page());
    showPage(page);
    return page;
}

void SearchTab::resetGrid(FlexGrid* grid) {
    // The rows go first: the widths that the format sets for a moment then refit none of them.
    grid->setRows(1);
    formatGrid(grid);
}

void SearchTab::formatGrid(FlexGrid* grid) {
    grid->setFormatString(kResultFormatString);
    grid->setCols(ResultColumnCount);
    grid->setColWidth(ResultFirstChar, 1);
    // The meanings take whatever width the grid has beyond its columns.
    grid->setColStretch(ResultMeaning, 1);
}

void SearchTab::fillGrid(FlexGrid* grid, const Page& page) {
    // The rows stay while the format is set again only where redrawing is off: the widths then change
    // nothing until it is back on, and no row is refitted twice.
    if (grid->updatesEnabled())
        grid->setRows(1);
    formatGrid(grid);
    QList<QStringList> rows;
    rows.reserve(page.size());
    for (const PageRow& r : page)
        rows << QStringList{r.number, r.first, r.name, r.sex, r.origin, r.meaning, r.select};
    // The cells of the page before are kept, and take this page's texts.
    grid->setRowTexts(rows);
    for (int row = 1; row < grid->rows(); ++row) {
        const bool ticked = grid->textMatrix(row, ResultSelect) == kTick;
        grid->setCellPicture(row, ResultSelect, ticked ? m_checked : m_unchecked);
        grid->setCellChecked(row, ResultSelect, ticked);
        // The "_" only carries the tick from page to page; the box shows it, and a screen reader
        // hears the cell's name and checked state.
        grid->setCellTextHidden(row, ResultSelect, true);
        if (QTableWidgetItem* cell = grid->item(row - 1, ResultSelect))
            cell->setData(Qt::AccessibleTextRole, QStringLiteral("Select"));
    }
    FitRowHeights(grid, window(), -1, -1);
}

void SearchTab::showPage(const Page& page) {
    // Redrawing stays off for the whole fill, so the grid repaints once, and the tab around it not at all.
    msSearchList->setRedraw(false);
    fillGrid(msSearchList, page);
    msSearchList->setRedraw(true);
    if (msSearchList->rows() > 1)
        msSearchList->setRow(1);
}

void SearchTab::refreshSelectedCount() {
    showSelectedCount(NameSelection::SelectedCount(m_db));
}

void SearchTab::showSelectedCount(const QString& count) {
    lblRecSelected->setText(count);
    m_selectedCount = LeadingNumber(count);
}

void SearchTab::ActivatePageButtons(int inpCurrPageNo, int inpTotalPageNo) {
    // Each button is set once to its state: a button switched off and on again repaints for nothing.
    const bool forward = inpTotalPageNo != 1 && inpCurrPageNo != inpTotalPageNo;
    const bool back = inpTotalPageNo != 1 && inpCurrPageNo != 1;
    cmdPageUp->setEnabled(forward);
    cmdLastPage->setEnabled(forward);
    cmdPageDown->setEnabled(back);
    cmdFirstPage->setEnabled(back);
    lblPage->setText(QStringLiteral("Page %1 of %2").arg(inpCurrPageNo).arg(inpTotalPageNo));
}

// ---- handlers

void SearchTab::cmdList_Click() {
    SearchRecord1();
}

void SearchTab::cmdSearch_Click() {
    BusyCursor busy;
    SearchRecord();
}

void SearchTab::criterionRejected(QLineEdit* box) {
    // A key typed into a full box is refused without a word, as in any text box; a paste or a
    // drop that did not fit is told, once the box has taken what fits.
    if (m_keyTyped)
        return;
    const int limit = box->maxLength();
    QMetaObject::invokeMethod(
        this,
        [this, limit] {
            m_db.prompter().information(QStringLiteral("The text was longer than the %1 characters this box holds; "
                                                       "the rest of it was left out.")
                                            .arg(limit),
                                        QStringLiteral("Warning"));
        },
        Qt::QueuedConnection);
}

bool SearchTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSearchName || watched == txtMeaning) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            m_keyTyped = !key->matches(QKeySequence::Paste) && key->text().size() == 1 && key->text().at(0).isPrint();
        } else if (event->type() == QEvent::KeyRelease) {
            m_keyTyped = false;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const bool listMode = watched == cboAlphabet ||
                                  std::find(optList.begin(), optList.end(), watched) != optList.end() ||
                                  std::find(optList1.begin(), optList1.end(), watched) != optList1.end();
            // The Enter key is swallowed: it runs the browse of the control's mode and goes no further.
            if (listMode) {
                SearchRecord1();
            } else {
                BusyCursor busy;
                SearchRecord();
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SearchTab::cmdPageUp_Click() {
    if (const std::optional<BrowseView> view = m_browse.MoveNext())
        showView(*view);
}

void SearchTab::cmdPageDown_Click() {
    if (const std::optional<BrowseView> view = m_browse.MovePrevious())
        showView(*view);
}

void SearchTab::cmdLastPage_Click() {
    showView(m_browse.MoveLast());
}

void SearchTab::cmdFirstPage_Click() {
    // Page 1 of the list shown, read again with the criteria of its browse: only List and Search
    // take the criteria from the controls.
    const BrowseMode mode = m_browse.mode();
    if (mode != BrowseMode::List && mode != BrowseMode::Search)
        return;
    std::optional<BusyCursor> busy;
    if (mode == BrowseMode::Search)
        busy.emplace();
    placeResultsAfter(mode == BrowseMode::List ? cmdList : cmdSearch);
    if (const std::optional<BrowseView> view = m_browse.MoveFirst())
        showView(*view);
}

// ---- ticks

bool SearchTab::isTicked(int row) const {
    return msSearchList->cellPicture(row, ResultSelect).cacheKey() == m_checked.cacheKey();
}

void SearchTab::setMark(int row, bool ticked) {
    // Picture and text change together: every copy of a page rebuilds the picture from the text.
    msSearchList->setCellPicture(row, ResultSelect, ticked ? m_checked : m_unchecked);
    msSearchList->setTextMatrix(row, ResultSelect, ticked ? kTick : QString());
    msSearchList->setCellChecked(row, ResultSelect, ticked);
    m_browse.SetMark(row - 1, ticked);
}

void SearchTab::msSearchList_Click() {
    const int row = msSearchList->row();
    const int col = msSearchList->col();
    if (row < 1 || col < 1)
        return;
    if (col != ResultSelect)
        return;
    toggleTick(row);
}

void SearchTab::toggleTick(int row) {
    if (row < 1 || msSearchList->cellPicture(row, ResultSelect).isNull())
        return;
    // The grid shows the engine's current page, row for row: the name is read from the page, as shown.
    const Page& shown = m_browse.current();
    if (row > shown.size())
        return;
    const PageRow r = shown.at(row - 1);
    const bool wasTicked = isTicked(row);
    setMark(row, !wasTicked);
    // A tick the store refused is taken back, so that the grid never shows one the store doesn't hold.
    if (!UpdateSelectCounter(r.name, r.origin, r.sex, wasTicked ? QStringLiteral("N") : QStringLiteral("Y")))
        setMark(row, wasTicked);
}

bool SearchTab::UpdateSelectCounter(const QString& inpName, const QString& inpOrigin, const QString& inpSex,
                                    const QString& inpValue) {
    const bool ok = NameSelection::SetSelected(m_db, inpName, inpOrigin, inpSex, inpValue == QLatin1String("Y"));
    refreshSelectedCount();
    return ok;
}

void SearchTab::ShowSelection(const QString& name, const QString& sex, const QStringList& tickedOrigins) {
    for (int row = 1; row < msSearchList->rows(); ++row)
        if (msSearchList->textMatrix(row, ResultName) == name && msSearchList->textMatrix(row, ResultSex) == sex)
            setMark(row, tickedOrigins.contains(msSearchList->textMatrix(row, ResultOrigin)));
    refreshSelectedCount();
}

void SearchTab::msSearchList_KeyPress(int& keyAscii) {
    if (keyAscii == 0)
        return;
    const bool space = keyAscii == ' ';
    const bool enter = keyAscii == '\r';
    keyAscii = 0;
    if (enter && msSearchList->row() >= 1)
        emit nameCardRequested(msSearchList->textMatrix(msSearchList->row(), ResultName),
                               msSearchList->textMatrix(msSearchList->row(), ResultSex));
    msSearchList->setEditable(false);
    // Space ticks and unticks the current row, whichever of its cells is current.
    if (space)
        toggleTick(msSearchList->row());
}

// ---- Save

bool SearchTab::ErrorFree() {
    using namespace SaveRules;
    const SaveCheck check = CheckSave(msSearchList->rows() - 1, m_selectedCount, LeadingNumber(m_selectionLimit));
    if (check != SaveCheck::Ok)
        // Over the limit the message is advisory: the save goes ahead, and the worksheet lists no more
        // than the limit.
        m_db.prompter().information(SaveCheckMessage(check, m_selectionLimit), check == SaveCheck::OverLimit
                                                                                   ? window()->windowTitle()
                                                                                   : QStringLiteral("Warning"));
    return SaveGoesAhead(check);
}

bool SearchTab::UpdateToDB() {
    if (!NameSelection::SaveShortlist(m_db)) {
        m_db.prompter().critical(QStringLiteral("The shortlist could not be saved; your previous shortlist is kept."));
        return false;
    }
    m_db.prompter().information(QStringLiteral("Record selected saved!"), QStringLiteral("Tovin"));
    emit worksheetRequested();
    return true;
}

void SearchTab::cmdSave_Click() {
    if (ErrorFree())
        UpdateToDB();
}
