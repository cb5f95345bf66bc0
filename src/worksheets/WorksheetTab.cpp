// SPDX-License-Identifier: MIT
#include "worksheets/WorksheetTab.h"

#include "data/Database.h"
#include "reports/TempTopN.h"
#include "wholename/WholeNameChecker.h"
#include "widgets/BusyCursor.h"
#include "widgets/Controls.h"
#include "widgets/FlexGrid.h"
#include "widgets/LayoutUtils.h"
#include "widgets/Twips.h"
#include "worksheets/Initials.h"
#include "worksheets/TopNRanks.h"
#include "worksheets/WorksheetRules.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

using namespace WorksheetRules;
using TopNRanks::kNoRank;
using TopNRanks::kRankColumn;

namespace {
const QString kTovin = QStringLiteral("Tovin");
const QString kTovinNames = QStringLiteral("Tovin Names");
const QString kWarning = QStringLiteral("Warning");
const QString kShortlistOverEdits =
    QStringLiteral("Record changed, load the new saved names and drop the worksheet changes you have not saved?");
// One arg call fills both %1 markers, as QString::arg replaces each occurrence of the
// lowest-numbered marker.
const QString kNameCut =
    QStringLiteral("The text was longer than %1 characters; only its first %1 were kept.").arg(kNameCellLength);
const QString kPrintChanged = QStringLiteral("Record changed, please save before print!");

// A button of the tab's columns of buttons, all of one size.
QPushButton* button(QWidget* parent, const char* name, const char* caption, int left, int top) {
    auto* b = Controls::button(parent, name, caption);
    Twips::place(b, left, top, 1335, 375);
    return b;
}

// The parent owns the grid through Qt's object tree, so the raw pointer that is returned needs no
// delete. twips holds left, top, width and height.
FlexGrid* grid(QWidget* parent, const char* name, const char* accessibleName, const QRect& twips) {
    auto* g = new FlexGrid(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setAccessibleName(QString::fromLatin1(accessibleName));
    Twips::place(g, twips);
    return g;
}

// Relies on the name columns standing side by side: a column placed between First and Other in
// Initials::Column would become editable through this range.
bool isFullNameColumn(int col) {
    return col >= Initials::kFirstColumn && col <= Initials::kOtherColumn;
}

// Appends to what the grid already holds, so the callers cut it back to its header with setRows(1)
// first. The type of Row picks the CellsOf overload, and row i of the list gets the number i + 1,
// which is also its grid row under the header.
template <typename Row> void fill(FlexGrid* g, const QList<Row>& rows) {
    QList<QStringList> cells;
    cells.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        cells << CellsOf(rows.at(i), int(i) + 1);
    g->addRows(cells);
}

// The grid's editor is where a cell changes: what it left in the cell goes into the cell's row.
template <typename Row> void takeEditedCell(const FlexGrid* g, QList<Row>& rows, int row, int col) {
    // Grid row 0 is the header, so grid row 3 belongs to rows[2]. A row outside the list is
    // ignored.
    if (row < 1 || row > rows.size())
        return;
    // FieldAt gives nullptr for the No column, which has no field in the row to write to.
    if (QString* field = FieldAt(rows[row - 1], col))
        *field = g->textMatrix(row, col);
}
} // namespace

// The frames are built before the tab order is set because setTabOrder needs the finished
// controls, and m_topN and m_selectionLimit are still empty while this runs.
WorksheetTab::WorksheetTab(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("fraInfo(3)"));
    buildTopNFrame();
    buildInitialFrame();
    // Reading order: each step's grids, then its buttons from the top down.
    setTabOrder(msfPrevTopN, msfResult);
    setTabOrder(msfResult, cmdSaveTopN);
    setTabOrder(cmdSaveTopN, cmdPrintTopN);
    setTabOrder(cmdPrintTopN, cmdNext);
    setTabOrder(cmdNext, cmdExportChoices);
    setTabOrder(cmdExportChoices, cmdCompareWith);
    // setTabOrder puts its second widget directly after the first, so this late call slips Ideas
    // in between Next and Export: Next, Ideas, Export, Compare. Moved above the line that ties
    // Next to Export, it would give another order.
    setTabOrder(cmdNext, cmdTopNIdeas);
    setTabOrder(cmdCompareWith, msfInitial);
    setTabOrder(msfInitial, cmdSaveInitial);
    setTabOrder(cmdSaveInitial, cmdPrintInitial);
    setTabOrder(cmdPrintInitial, cmdBack);
    buildFindings();
    showStep(true);
}

// Defined here because the header only forward-declares WholeNameChecker, and the unique_ptr to it
// needs the complete type when it is destroyed.
WorksheetTab::~WorksheetTab() = default;

void WorksheetTab::buildTopNFrame() {
    fraTopN = new QGroupBox(this);
    fraTopN->setObjectName(QStringLiteral("fraTopN"));
    Twips::place(fraTopN, 0, 0, 11580, 7710);
    lblTopNNote = new QLabel(QStringLiteral("Select your top"), fraTopN);
    lblTopNNote->setObjectName(QStringLiteral("lblTopNNote"));
    Twips::place(lblTopNNote, 240, 240, 2895, 375);
    msfPrevTopN = grid(fraTopN, "msfPrevTopN", "Ranked names", QRect(120, 600, 9945, 3120));
    msfResult = grid(fraTopN, "msfResult", "Saved names", QRect(105, 3750, 9975, 3705));
    // m_topN is empty at this point; DisplayPreviousRecords and DisplayResultRecords set the
    // format string again once setTopN has run.
    msfPrevTopN->setFormatString(TopNFormatString(m_topN));
    msfResult->setFormatString(TopNFormatString(m_topN));
    cmdSaveTopN = button(fraTopN, "cmdSaveTopN", "&Save", 10125, 555);
    cmdPrintTopN = button(fraTopN, "cmdPrintTopN", "&Print Preview", 10125, 1035);
    cmdNext = button(fraTopN, "cmdNext", "&Next >>", 10125, 1515);
    // Under the column of buttons, in every layout one step below Next (WorksheetLayout.cpp).
    cmdTopNIdeas = button(fraTopN, "cmdTopNIdeas", "&Ideas...", 10125, 1995);
    cmdTopNIdeas->setToolTip(QStringLiteral("Names in the same style as the ones you shortlisted"));
    cmdTopNIdeas->setAccessibleDescription(cmdTopNIdeas->toolTip());
    // Wider than the column of buttons: they stand on the line of the note, over the grids (placed by
    // placeChoicesButtons).
    cmdExportChoices = button(fraTopN, "cmdExportChoices", "&Export my choices...", 0, 0);
    cmdCompareWith = button(fraTopN, "cmdCompareWith", "&Compare with...", 0, 0);
    placeChoicesButtons();
    // Under msfResult: how many saved names the selection limit leaves out (placed by placeLimitNote).
    lblLimitNote = new QLabel(fraTopN);
    lblLimitNote->setObjectName(QStringLiteral("lblLimitNote"));
    lblLimitNote->setTextFormat(Qt::PlainText);
    lblLimitNote->hide();
    // With nothing saved the empty grids say where the names come from.
    lblNothingSaved =
        new QLabel(QStringLiteral("Tick names on the Search tab and press Save."), msfPrevTopN->viewport());
    lblNothingSaved->setObjectName(QStringLiteral("lblNothingSaved"));
    lblNothingSaved->setWordWrap(true);
    lblNothingSaved->setAlignment(Qt::AlignCenter);
    // The label is a child of the viewport, so it lies over the grid's empty area, and this layout
    // keeps it filling that area when the grid is resized.
    auto* hintLayout = new QVBoxLayout(msfPrevTopN->viewport());
    hintLayout->addWidget(lblNothingSaved);
    lblNothingSaved->hide();

    // Both ranking grids share these handlers; each lambda captures its own g, which tells the
    // handler whose rows and saved rank to use.
    for (FlexGrid* g : {msfPrevTopN, msfResult}) {
        // The meanings take the width the grid has beyond its columns, and wrap at it.
        g->setColStretch(TopNRanks::kMeaningColumn, 1);
        // A new column width changes where the meanings wrap, so the row heights have to be worked
        // out again.
        connect(g, &FlexGrid::stretchChanged, this, [this, g] { fitRows(g); });
        connect(g, &FlexGrid::clicked, this, [this, g] { rankGridClicked(g); });
        // Enter on a name opens the name card and sets keyAscii to 0, which makes the
        // rankGridKeyPressed call below return at once. Enter on a rank cell is passed on and can
        // open the rank editor.
        connect(g, &FlexGrid::keyPressed, this, [this, g](int& keyAscii) {
            if (keyAscii == '\r' && g->col() != kRankColumn && g->row() >= 1) {
                keyAscii = 0;
                emit nameCardRequested(g->textMatrix(g->row(), TopNRanks::kNameColumn),
                                       g->textMatrix(g->row(), TopNRanks::kSexColumn));
            }
            rankGridKeyPressed(g, keyAscii);
        });
        // The model index counts data rows from 0 while textMatrix counts the header as row 0,
        // hence the + 1.
        connect(g, &QAbstractItemView::doubleClicked, this, [this, g](const QModelIndex& i) {
            if (i.column() != kRankColumn)
                emit nameCardRequested(g->textMatrix(i.row() + 1, TopNRanks::kNameColumn),
                                       g->textMatrix(i.row() + 1, TopNRanks::kSexColumn));
        });
        connect(g, &FlexGrid::beforeEdit, this,
                [this, g](int row, int col, bool& cancel) { rankGridBeforeEdit(g, row, col, cancel); });
    }
    // The two grids part ways after an edit: a rank of "--" takes a row out of the upper grid,
    // while a rank given in the lower grid leaves its row where it is until the save.
    connect(msfPrevTopN, &FlexGrid::afterEdit, this, &WorksheetTab::msfPrevTopNAfterEdit);
    connect(msfResult, &FlexGrid::afterEdit, this, &WorksheetTab::msfResultAfterEdit);
    connect(cmdSaveTopN, &QPushButton::clicked, this, &WorksheetTab::cmdSaveTopN_Click);
    connect(cmdPrintTopN, &QPushButton::clicked, this, &WorksheetTab::cmdPrintTopN_Click);
    connect(cmdNext, &QPushButton::clicked, this, &WorksheetTab::cmdNext_Click);
    connect(cmdExportChoices, &QPushButton::clicked, this, &WorksheetTab::cmdExportChoices_Click);
    connect(cmdCompareWith, &QPushButton::clicked, this, &WorksheetTab::cmdCompareWith_Click);
    // Signal tied to signal: unlike Export and Compare, this button does not ask for a saved
    // ranking first.
    connect(cmdTopNIdeas, &QPushButton::clicked, this, &WorksheetTab::ideasRequested);
}

void WorksheetTab::buildInitialFrame() {
    fraInitial = new QGroupBox(this);
    fraInitial->setObjectName(QStringLiteral("fraInitial"));
    Twips::place(fraInitial, 15, 105, 11520, 7605);
    lblNote = new QLabel(QStringLiteral("Key in the Middle, Last and any other Initials that your tovin may have"),
                         fraInitial);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    Twips::place(lblNote, 240, 240, 4095, 615);
    msfInitial = grid(fraInitial, "msfInitial", "Full names", QRect(105, 840, 9900, 6720));
    msfInitial->setFormatString(InitialFormatString());
    // The name parts share the width the grid has beyond its columns; a paste is cut to a name's length.
    for (int col : {Initials::kFirstColumn, Initials::kMiddleColumn, Initials::kLastColumn})
        msfInitial->setColStretch(col, 1);
    msfInitial->setEditMaxLength(kNameCellLength);
    cmdSaveInitial = button(fraInitial, "cmdSaveInitial", "&Save", 10080, 855);
    cmdPrintInitial = button(fraInitial, "cmdPrintInitial", "&Print Preview", 10080, 1335);
    cmdBack = button(fraInitial, "cmdBack", "<< &Back", 10080, 1815);

    connect(msfInitial, &FlexGrid::clicked, this, &WorksheetTab::msfInitialClicked);
    connect(msfInitial, &FlexGrid::keyPressed, this, &WorksheetTab::msfInitialKeyPressed);
    connect(msfInitial, &FlexGrid::beforeEdit, this, &WorksheetTab::msfInitialBeforeEdit);
    connect(msfInitial, &FlexGrid::afterEdit, this, &WorksheetTab::msfInitialAfterEdit);
    // The after-edit handler sees only the shortened text, so the cut has to be remembered here
    // for its message.
    connect(msfInitial, &FlexGrid::editTextCut, this, [this] { m_pasteCut = true; });
    connect(msfInitial, &FlexGrid::stretchChanged, this, [this] { fitRows(msfInitial); });
    connect(cmdSaveInitial, &QPushButton::clicked, this, &WorksheetTab::cmdSaveInitial_Click);
    connect(cmdPrintInitial, &QPushButton::clicked, this, &WorksheetTab::cmdPrintInitial_Click);
    connect(cmdBack, &QPushButton::clicked, this, &WorksheetTab::cmdBack_Click);
}

// One frame is shown and the other hidden. hasUnsavedEdits reads the hidden state of fraInitial to
// tell which step is open, so the frames should be switched through here.
void WorksheetTab::showStep(bool topN) {
    fraTopN->setVisible(topN);
    fraInitial->setVisible(!topN);
    (topN ? static_cast<QWidget*>(fraTopN) : fraInitial)->raise();
}

void WorksheetTab::fitRows(FlexGrid* g, int first, int last) {
    FitRowHeights(g, window(), first, last);
}

// The width depends on how many rows a grid has, header included, so this must run after rows are
// filled, added or removed.
void WorksheetTab::setRankColumnWidths() {
    msfPrevTopN->setColWidth(kRankColumn, RankColumnWidth(msfPrevTopN->rows(), TopNRanks::kPrevTopNNarrowRows));
    msfResult->setColWidth(kRankColumn, RankColumnWidth(msfResult->rows(), TopNRanks::kResultNarrowRows));
}

// Any grid other than msfPrevTopN yields the lower rows, so msfInitial must not be passed. The
// result refers to the member itself, not to a copy.
QList<TopNRow>& WorksheetTab::rowsOf(const FlexGrid* g) {
    return g == msfPrevTopN ? m_ranked : m_unranked;
}

// isHidden asks about the frame's own hide call; isVisible would also be false whenever the tab
// itself is not showing, and edits of step 2 would then be missed.
bool WorksheetTab::hasUnsavedEdits() const {
    // Full names left by Back are already given up: every way into step 2 loads them again.
    return m_topNChanged || (m_initialsChanged && !fraInitial->isHidden());
}

void WorksheetTab::Activate() {
    lblTopNNote->setText(QStringLiteral("Select your top ") + m_topN + QStringLiteral(" choices"));
    // The flag is taken and cleared in one step, whatever follows. A user who answers No is
    // therefore not asked again until the shortlist is saved another time.
    const bool shortlistSaved = std::exchange(m_shortlistSaved, false);
    if (hasUnsavedEdits()) {
        if (!shortlistSaved)
            return;
        if (!m_db.prompter().askYesNo(kShortlistOverEdits, kTovinNames))
            return;
    }
    // Reached without unsaved edits, or after the user agreed to lose them, as the reload replaces
    // the rows in memory with the stored ones.
    CheckResultTable();
}

// ---- Step 1: the ranking ----

void WorksheetTab::CheckResultTable() {
    // The ranking is shown before the counts are looked at, so the upper grid is brought up to
    // date even when nothing is saved.
    DisplayPreviousRecords();
    const bool nothingSaved = LeadingNumber(m_db.GetFieldValue(TopNStore::CountRanking())) == 0 &&
                              LeadingNumber(m_db.GetFieldValue(TopNStore::CountShortlist())) == 0;
    lblNothingSaved->setVisible(nothingSaved);
    // The same hint goes to screen readers through the grid's description, and is emptied again
    // once names exist.
    msfPrevTopN->setAccessibleDescription(nothingSaved ? lblNothingSaved->text() : QString());
    if (nothingSaved) {
        // The lower grid's header names the Top-N too, though it shows no names yet.
        msfResult->setFormatString(TopNFormatString(m_topN));
        return;
    }
    DisplayResultRecords();
    // Once there are names, a reload leads back to step 1 even if the tab was left on step 2.
    showStep(true);
}

// Replaces m_ranked with the stored ranking but leaves m_topNChanged alone. DisplayResultRecords
// clears that flag, which is why the callers here go on to it when there are names to show.
void WorksheetTab::DisplayPreviousRecords() {
    msfPrevTopN->setFormatString(TopNFormatString(m_topN));
    msfPrevTopN->setRows(1);
    // From here on list and grid must keep the same rows in the same order, since the edit
    // handlers find a list row by its grid row.
    m_ranked = TopNStore::ReadRanking(m_db);
    fill(msfPrevTopN, m_ranked);
    fitRows(msfPrevTopN);
    setRankColumnWidths();
}

// Clears the changed flag, so it belongs after a reload of the upper grid; called alone, it would
// mark rank edits still pending there as saved.
void WorksheetTab::DisplayResultRecords() {
    m_topNChanged = false;
    m_savedResult.clear();
    msfResult->setFormatString(TopNFormatString(m_topN));
    msfResult->setRows(1);
    // Each saved name is looked up in the stored ranking, not in m_ranked. With 10 saved names, 3
    // of them ranked, and a limit of 5, the grid lists 5 and leftOut is 2.
    const UnrankedNames names =
        ListUnranked(TopNStore::ReadShortlist(m_db), LeadingNumber(m_selectionLimit), [this](const TopNRow& r) {
            return TopNStore::CheckPreviousTopNExist(m_db, r.name, r.sex, r.origin);
        });
    m_unranked = names.listed;
    fill(msfResult, m_unranked);
    showLimitNote(names.leftOut);
    fitRows(msfResult);
    setRankColumnWidths();
    // Puts the cursor on the first name, if there is one; a grid of one row has just its header.
    if (msfResult->rows() > 1)
        msfResult->setRow(1);
}

void WorksheetTab::showLimitNote(qlonglong leftOut) {
    lblLimitNote->setText(LimitNote(leftOut, LeadingNumber(m_selectionLimit)));
    placeLimitNote();
    lblLimitNote->setVisible(leftOut > 0);
}

// The grid's editable state follows the clicked column: a rank cell opens its editor with the list
// already dropped down, any other cell turns editing off. A grid with only its header does
// nothing.
void WorksheetTab::rankGridClicked(FlexGrid* g) {
    if (g->rows() <= 1 || m_gridEditGuard)
        return;
    if (g->col() == kRankColumn) {
        g->setEditable(true);
        g->editCell();
        g->showDropDown();
    } else {
        g->setEditable(false);
    }
}

void WorksheetTab::rankGridKeyPressed(FlexGrid* g, int& keyAscii) {
    // A key code of 0 has already been used up, as with the Enter that opened the name card.
    if (keyAscii == 0 || m_gridEditGuard)
        return;
    if (g->col() == kRankColumn) {
        // The key goes on: the grid opens the editor and hands the key to it.
        g->setEditable(true);
    } else {
        g->setEditable(false);
        // Setting the code to 0 swallows the key, so typing on a name or meaning has no effect.
        keyAscii = 0;
    }
}

// Prepares the rank editor: it remembers the old rank for the after-edit comparison, then builds
// the list of ranks to offer. Setting cancel keeps the editor closed.
void WorksheetTab::rankGridBeforeEdit(FlexGrid* g, int row, int col, bool& cancel) {
    if (m_gridEditGuard)
        return;
    QString& saved = g == msfPrevTopN ? m_savedPrevTopN : m_savedResult;
    saved.clear();
    g->setComboList(QString());
    // Only the rank is edited here; the other cells are what gets stored with it.
    if (col != kRankColumn) {
        cancel = true;
        return;
    }
    // While the guard is up, the click, key and before-edit handlers return at once, so an event
    // raised while the list is being set cannot start a second edit.
    m_gridEditGuard = true;
    const QString current = rowsOf(g).value(row - 1).rank;
    // The old rank matters only until the first change. After that m_topNChanged stays set until a
    // reload, and the after-edit handlers skip the comparison.
    if (!m_topNChanged)
        saved = current;
    // The ranks of both grids go in, because a rank given in the lower grid counts as taken before
    // it is saved.
    m_lstTopNList = TopNListItems(m_topN, RankCells(m_ranked, m_unranked), g == msfPrevTopN, current);
    const QString list = m_lstTopNList.join(QLatin1Char('|'));
    g->setComboList(list);
    // With no rank to offer, the editor does not open at all.
    cancel = list.isEmpty();
    m_gridEditGuard = false;
}

void WorksheetTab::msfResultAfterEdit(int row, int col) {
    takeEditedCell(msfResult, m_unranked, row, col);
    if (col != kRankColumn)
        return;
    // With "--" saved before the edit, choosing "3" sets the flag, while choosing "--" again does
    // not. The row stays in the lower grid; RankingToStore picks it up by its rank when the
    // ranking is saved.
    if (!m_topNChanged && m_unranked.value(row - 1).rank != m_savedResult)
        m_topNChanged = true;
}

void WorksheetTab::msfPrevTopNAfterEdit(int row, int col) {
    takeEditedCell(msfPrevTopN, m_ranked, row, col);
    if (col != kRankColumn)
        return;
    const QString rank = m_ranked.value(row - 1).rank;
    if (rank == kNoRank) {
        // Once the row has moved, the same row number means the next name or none, so nothing
        // below may use it and the handler returns. The flag needs no comparison here, as a name
        // has left the ranking.
        dropFromRanking(row);
        m_topNChanged = true;
        return;
    }
    if (!m_topNChanged && rank != m_savedPrevTopN)
        m_topNChanged = true;
}

void WorksheetTab::dropFromRanking(int row) {
    // The lists change first and the grids then follow them. A row that does not exist ends the
    // method with both untouched.
    if (!DropFromRanking(m_ranked, m_unranked, row - 1))
        return;
    msfResult->addRow(CellsOf(m_unranked.last(), int(m_unranked.size())));
    fitRows(msfResult, msfResult->rows() - 1, msfResult->rows() - 1);
    msfPrevTopN->removeItem(row);
    // Closes the gap in the No column: when row 2 of 4 leaves, the old rows 3 and 4 are renumbered
    // 2 and 3. Their ranks stay as the user chose them.
    for (int r = 1; r < msfPrevTopN->rows(); ++r)
        msfPrevTopN->setTextMatrix(r, TopNRanks::kNoColumn, QString::number(r));
    setRankColumnWidths();
}

bool WorksheetTab::UpdateTopNToDB() {
    // A name that leaves the ranking keeps its full names: they stay until step 2 is saved without them.
    if (!TopNStore::SaveRanking(m_db, RankingToStore(m_ranked, m_unranked))) {
        // On failure nothing is reloaded, so the edits stay in the grids with the changed flag as
        // it was, and the user can save again.
        m_db.prompter().critical(QStringLiteral("The ranking could not be saved; your previous ranking is kept."));
        return false;
    }
    m_db.prompter().information(QStringLiteral("Top ") + m_topN + QStringLiteral(" record saved!"), kTovin);
    // The order counts: the first call loads the new ranking into m_ranked, the second rebuilds
    // the lower grid without the names now ranked and clears m_topNChanged, and the third builds
    // the full-name rows from the fresh m_ranked.
    DisplayPreviousRecords();
    DisplayResultRecords();
    DisplayInitialRecord();
    showStep(false);
    return true;
}

void WorksheetTab::cmdSaveTopN_Click() {
    // An editor still open holds text that has not reached the rows; ending the edit runs the
    // after-edit handler, so the save includes it.
    msfPrevTopN->finishEdit();
    msfResult->finishEdit();
    UpdateTopNToDB();
}

void WorksheetTab::cmdNext_Click() {
    msfPrevTopN->finishEdit();
    msfResult->finishEdit();
    // Tested after the open editors are finished, because finishing one can itself set the flag.
    if (m_topNChanged) {
        m_db.prompter().information(QStringLiteral("Record changed, please save before go to next step!"),
                                    QStringLiteral("Top ") + m_topN);
        return;
    }
    DisplayInitialRecord();
    showStep(false);
}

void WorksheetTab::cmdPrintTopN_Click() {
    msfPrevTopN->finishEdit();
    msfResult->finishEdit();
    if (m_topNChanged) {
        m_db.prompter().information(kPrintChanged, QStringLiteral("Top ") + m_topN);
        return;
    }
    // Fills the data for the Top-N report first; if that fails, no preview is requested.
    if (!FillTempTopN(m_db, m_topN))
        return;
    // Stays in scope during the emit, so the busy cursor lasts while directly connected slots run.
    BusyCursor busy;
    emit printPreviewRequested(ReportType::TopN);
}

// Export and compare read the stored ranking: ranks not yet saved would silently be left out.
bool WorksheetTab::rankingSaved(const QString& action) {
    msfPrevTopN->finishEdit();
    msfResult->finishEdit();
    if (m_topNChanged)
        m_db.prompter().information(QStringLiteral("Record changed, please save before ") + action + QLatin1Char('!'),
                                    QStringLiteral("Top ") + m_topN);
    return !m_topNChanged;
}

void WorksheetTab::cmdExportChoices_Click() {
    if (rankingSaved(QStringLiteral("export")))
        emit exportRequested();
}

void WorksheetTab::cmdCompareWith_Click() {
    if (rankingSaved(QStringLiteral("compare")))
        emit compareRequested();
}

// ---- Step 2: the full names ----

bool WorksheetTab::DisplayInitialRecord() {
    // The rows are about to be read anew, so edits of step 2 not yet saved are dropped here
    // without a question; asking is up to the callers.
    m_initialsChanged = false;
    m_savedInitial.clear();
    msfInitial->setFormatString(InitialFormatString());
    msfInitial->setRows(1);
    // Uses m_ranked, which must match the stored ranking by now. With 2 stored full names and 3
    // ranked names, one of them found among the stored, the grid gets 2 + 2 + 1 = 5 rows, the last
    // being the entry row.
    m_fullNames = FullNameRows(InitialStore::ReadFullNames(m_db), m_ranked,
                               [this](const QString& name) { return InitialStore::HasFullName(m_db, name); });
    fill(msfInitial, m_fullNames);
    fitRows(msfInitial);
    showFindings(msfInitial->row());
    return true;
}

// All four name columns open their editor on a click, but only First drops down a list with it.
void WorksheetTab::msfInitialClicked() {
    if (msfInitial->rows() <= 1 || m_gridEditGuard)
        return;
    const int col = msfInitial->col();
    if (isFullNameColumn(col)) {
        msfInitial->setEditable(true);
        msfInitial->editCell();
        if (col == Initials::kFirstColumn)
            msfInitial->showDropDown();
    } else {
        msfInitial->setEditable(false);
    }
}

void WorksheetTab::msfInitialKeyPressed(int& keyAscii) {
    if (keyAscii == 0 || m_gridEditGuard)
        return;
    if (isFullNameColumn(msfInitial->col())) {
        msfInitial->setEditable(true);
    } else {
        msfInitial->setEditable(false);
        keyAscii = 0;
    }
}

void WorksheetTab::msfInitialBeforeEdit(int row, int col, bool& cancel) {
    if (m_gridEditGuard)
        return;
    // Cleared at the start of each edit, so that a cut from an earlier cell does not bring up the
    // message for this one.
    m_pasteCut = false;
    m_savedInitial.clear();
    msfInitial->setComboList(QString());
    // No and Initials are the grid's own: the number and the computed initials.
    if (!isFullNameColumn(col)) {
        cancel = true;
        return;
    }
    // A copy, because FieldAt takes a row it may change. Its pointer can be used unchecked on the
    // next line, since the test above has let through nothing but name columns.
    InitialRow edited = m_fullNames.value(row - 1);
    const QString current = *FieldAt(edited, col);
    if (col == Initials::kFirstColumn) {
        m_gridEditGuard = true;
        if (!m_initialsChanged)
            m_savedInitial = current;
        msfInitial->setComboList(GetInitialiseList(FirstNames(m_fullNames), true, current));
        m_gridEditGuard = false;
    } else if (!m_initialsChanged) {
        m_savedInitial = current;
    }
}

void WorksheetTab::msfInitialAfterEdit(int row, int col) {
    takeEditedCell(msfInitial, m_fullNames, row, col);
    if (!isFullNameColumn(col) || row < 1 || row > m_fullNames.size())
        return;
    // What the editor took in, typed or pasted, is kept as a name: its foreign characters go, and
    // what is beyond the cell's length is cut, which the user is told.
    const FullNameEdit edit = EditFullName(m_fullNames.at(row - 1), col, row == m_fullNames.size());
    // If edit.cut is already true the exchange is skipped and m_pasteCut keeps its value; the next
    // edit resets it before it is read again.
    const bool cut = edit.cut || std::exchange(m_pasteCut, false);
    if (edit.text != msfInitial->textMatrix(row, col))
        msfInitial->setTextMatrix(row, col, edit.text);
    m_fullNames[row - 1] = edit.row;
    // Only the last row can be the entry row, so the new one lands at grid row + 1, and list and
    // grid grow together.
    if (edit.addEntryRow) {
        m_fullNames.append(InitialRow{});
        msfInitial->addRow(CellsOf(m_fullNames.last(), int(m_fullNames.size())));
        fitRows(msfInitial, row + 1, row + 1);
    } else if (edit.firstNameNeeded) {
        // A refused edit returns early: m_initialsChanged stays as it was and the initials are not
        // rewritten. The row already holds the emptied cell through edit.row, and the grid is made
        // to match.
        m_db.prompter().information(QStringLiteral("Please select the First Name!"), kWarning);
        msfInitial->setTextMatrix(row, col, QString());
        msfInitial->setRow(row);
        msfInitial->setFocus();
        return;
    }
    if (cut)
        m_db.prompter().information(kNameCut, kWarning);
    msfInitial->setTextMatrix(row, Initials::kInitialsColumn, edit.row.initials);
    fitRows(msfInitial, row, row);
    // Compares the text as kept, not as typed: if cleaning brings the cell back to what it held
    // before, the edit does not count as a change.
    if (!m_initialsChanged && edit.text != m_savedInitial)
        m_initialsChanged = true;
}

bool WorksheetTab::ErrorFreeInitial() {
    const FullNamesCheck check = CheckFullNames(m_fullNames);
    if (check == FullNamesCheck::Ok)
        return true;
    m_db.prompter().information(FullNamesCheckMessage(check), kWarning);
    // With no First anywhere there is no row that could be stored, so the edits stop counting as
    // unsaved, and Back and Print Preview no longer object to them. The rows themselves stay in
    // the grid.
    if (check == FullNamesCheck::NoFirstName) {
        m_initialsChanged = false;
        m_savedInitial.clear();
    } else if (check == FullNamesCheck::BlankFirstName) {
        msfInitial->setFocus();
    }
    return false;
}

bool WorksheetTab::UpdateInitialToDB() {
    if (!InitialStore::SaveFullNames(m_db, FullNamesToStore(m_fullNames))) {
        m_db.prompter().critical(
            QStringLiteral("The full names could not be saved; your previous full names are kept."));
        return false;
    }
    m_db.prompter().information(QStringLiteral("Record saved!"), kTovin);
    // The reload clears the changed flag and brings back a plain row for each ranked name that was
    // saved without a full name.
    DisplayInitialRecord();
    return true;
}

void WorksheetTab::cmdSaveInitial_Click() {
    msfInitial->finishEdit();
    if (ErrorFreeInitial())
        UpdateInitialToDB();
}

void WorksheetTab::cmdBack_Click() {
    msfInitial->finishEdit();
    // Going back leaves the edits and their flag in place. They no longer count because showStep
    // hides fraInitial, and Next reads the stored names again.
    if (m_initialsChanged &&
        !m_db.prompter().askYesNo(QStringLiteral("Record changed, are you sure you want to go back without saving?"),
                                  kTovinNames))
        return;
    showStep(true);
}

void WorksheetTab::cmdPrintInitial_Click() {
    msfInitial->finishEdit();
    // The report is requested only when no edit is pending, so what it prints does not lag behind
    // the grid.
    if (m_initialsChanged) {
        m_db.prompter().information(kPrintChanged, kTovinNames);
        return;
    }
    emit printPreviewRequested(ReportType::Initial);
}
