// SPDX-License-Identifier: MIT
#include "worksheets/WorksheetTab.h"

#include "data/Database.h"
#include "reports/TempTopN.h"
#include "widgets/BusyCursor.h"
#include "widgets/FlexGrid.h"
#include "widgets/LayoutUtils.h"
#include "widgets/Twips.h"
#include "worksheets/InitialStore.h"
#include "worksheets/Initials.h"
#include "worksheets/TopNRanks.h"
#include "worksheets/TopNStore.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <utility>

using namespace TopNRanks;
using namespace Initials;

namespace {
const QString kTovin = QStringLiteral("Tovin");
const QString kTovinNames = QStringLiteral("Tovin Names");
const QString kWarning = QStringLiteral("Warning");
const QString kShortlistOverEdits =
    QStringLiteral("Record changed, load the new saved names and drop the worksheet changes you have not saved?");
const QString kNameCut =
    QStringLiteral("The text was longer than %1 characters; only its first %1 were kept.").arg(kNameCellLength);
const QString kPrintChanged = QStringLiteral("Record changed, please save before print!");

QPushButton* button(QWidget* parent, const char* name, const char* caption, int left, int top) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    Twips::place(b, left, top, 1335, 375);
    return b;
}

FlexGrid* grid(QWidget* parent, const char* name, const char* accessibleName, const QRect& twips) {
    auto* g = new FlexGrid(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setAccessibleName(QString::fromLatin1(accessibleName));
    Twips::place(g, twips);
    return g;
}

bool isFullNameColumn(int col) {
    return col >= kFirstColumn && col <= kOtherColumn;
}
} // namespace

WorksheetTab::WorksheetTab(Database& db, QLabel* measuringLabel, QWidget* parent)
    : QWidget(parent), m_db(db), m_lblTest(measuringLabel) {
    setObjectName(QStringLiteral("fraInfo(3)"));
    buildTopNFrame();
    buildInitialFrame();
    // Reading order: each step's grids, then its buttons from the top down.
    setTabOrder(msfPrevTopN, msfResult);
    setTabOrder(msfResult, cmdSaveTopN);
    setTabOrder(cmdSaveTopN, cmdPrintTopN);
    setTabOrder(cmdPrintTopN, cmdNext);
    setTabOrder(cmdNext, msfInitial);
    setTabOrder(msfInitial, cmdSaveInitial);
    setTabOrder(cmdSaveInitial, cmdPrintInitial);
    setTabOrder(cmdPrintInitial, cmdBack);
    showStep(true);
}

void WorksheetTab::buildTopNFrame() {
    fraTopN = new QGroupBox(this);
    fraTopN->setObjectName(QStringLiteral("fraTopN"));
    Twips::place(fraTopN, 0, 0, 11580, 7710);
    lblTopNNote = new QLabel(QStringLiteral("Select your top"), fraTopN);
    lblTopNNote->setObjectName(QStringLiteral("lblTopNNote"));
    Twips::place(lblTopNNote, 240, 240, 2895, 375);
    msfPrevTopN = grid(fraTopN, "msfPrevTopN", "Ranked names", QRect(120, 600, 9945, 3120));
    msfResult = grid(fraTopN, "msfResult", "Saved names", QRect(105, 3750, 9975, 3705));
    msfPrevTopN->setFormatString(TopNFormatString(m_topN));
    msfResult->setFormatString(TopNFormatString(m_topN));
    cmdSaveTopN = button(fraTopN, "cmdSaveTopN", "&Save", 10125, 555);
    cmdPrintTopN = button(fraTopN, "cmdPrintTopN", "&Print Preview", 10125, 1035);
    cmdNext = button(fraTopN, "cmdNext", "&Next >>", 10125, 1515);
    // Beside msfResult, under the buttons: how many saved names the selection limit leaves out.
    lblLimitNote = new QLabel(fraTopN);
    lblLimitNote->setObjectName(QStringLiteral("lblLimitNote"));
    lblLimitNote->setWordWrap(true);
    lblLimitNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblLimitNote->hide();

    for (FlexGrid* g : {msfPrevTopN, msfResult}) {
        connect(g, &FlexGrid::clicked, this, [this, g] { rankGridClicked(g); });
        connect(g, &FlexGrid::keyPressed, this, [this, g](int& keyAscii) {
            if (keyAscii == '\r' && g->col() != kRankColumn && g->row() >= 1) {
                keyAscii = 0;
                emit nameCardRequested(g->textMatrix(g->row(), 1), g->textMatrix(g->row(), 2));
            }
            rankGridKeyPressed(g, keyAscii);
        });
        connect(g, &QAbstractItemView::doubleClicked, this, [this, g](const QModelIndex& i) {
            if (i.column() != kRankColumn)
                emit nameCardRequested(g->textMatrix(i.row() + 1, 1), g->textMatrix(i.row() + 1, 2));
        });
        connect(g, &FlexGrid::beforeEdit, this,
                [this, g](int row, int col, bool& cancel) { rankGridBeforeEdit(g, row, col, cancel); });
    }
    connect(msfPrevTopN, &FlexGrid::afterEdit, this, &WorksheetTab::msfPrevTopNAfterEdit);
    connect(msfResult, &FlexGrid::afterEdit, this, &WorksheetTab::msfResultAfterEdit);
    connect(cmdSaveTopN, &QPushButton::clicked, this, &WorksheetTab::cmdSaveTopN_Click);
    connect(cmdPrintTopN, &QPushButton::clicked, this, &WorksheetTab::cmdPrintTopN_Click);
    connect(cmdNext, &QPushButton::clicked, this, &WorksheetTab::cmdNext_Click);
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
    cmdSaveInitial = button(fraInitial, "cmdSaveInitial", "&Save", 10080, 855);
    cmdPrintInitial = button(fraInitial, "cmdPrintInitial", "&Print Preview", 10080, 1335);
    cmdBack = button(fraInitial, "cmdBack", "<< &Back", 10080, 1815);

    connect(msfInitial, &FlexGrid::clicked, this, &WorksheetTab::msfInitialClicked);
    connect(msfInitial, &FlexGrid::keyPressed, this, &WorksheetTab::msfInitialKeyPressed);
    connect(msfInitial, &FlexGrid::beforeEdit, this, &WorksheetTab::msfInitialBeforeEdit);
    connect(msfInitial, &FlexGrid::afterEdit, this, &WorksheetTab::msfInitialAfterEdit);
    connect(cmdSaveInitial, &QPushButton::clicked, this, &WorksheetTab::cmdSaveInitial_Click);
    connect(cmdPrintInitial, &QPushButton::clicked, this, &WorksheetTab::cmdPrintInitial_Click);
    connect(cmdBack, &QPushButton::clicked, this, &WorksheetTab::cmdBack_Click);
}

void WorksheetTab::showStep(bool topN) {
    fraTopN->setVisible(topN);
    fraInitial->setVisible(!topN);
    (topN ? static_cast<QWidget*>(fraTopN) : fraInitial)->raise();
}

void WorksheetTab::fitRows(FlexGrid* g, int first, int last) {
    if (m_lblTest)
        FitRowHeights(g, m_lblTest, window(), first, last);
}

void WorksheetTab::setRankColumnWidths() {
    msfPrevTopN->setColWidth(kRankColumn, RankColumnWidth(msfPrevTopN->rows(), kPrevTopNNarrowRows));
    msfResult->setColWidth(kRankColumn, RankColumnWidth(msfResult->rows(), kResultNarrowRows));
}

bool WorksheetTab::hasUnsavedEdits() const {
    // Full names left by Back are already given up: every way into step 2 loads them again.
    return m_topNChanged || (m_initialsChanged && !fraInitial->isHidden());
}

void WorksheetTab::Activate() {
    lblTopNNote->setText(QStringLiteral("Select your top ") + m_topN + QStringLiteral(" choices"));
    const bool shortlistSaved = std::exchange(m_shortlistSaved, false);
    if (hasUnsavedEdits()) {
        if (!shortlistSaved)
            return;
        if (!m_db.prompter().askYesNo(kShortlistOverEdits, kTovinNames))
            return;
    }
    CheckResultTable();
}

// ---- Step 1: the ranking ----

void WorksheetTab::CheckResultTable() {
    DisplayPreviousRecords();
    if (LeadingNumber(m_db.GetFieldValue(TopNStore::CountRanking())) == 0 &&
        LeadingNumber(m_db.GetFieldValue(TopNStore::CountShortlist())) == 0)
        return;
    DisplayResultRecords();
    showStep(true);
}

void WorksheetTab::DisplayPreviousRecords() {
    msfPrevTopN->setFormatString(TopNFormatString(m_topN));
    msfPrevTopN->setRows(1);
    std::optional<Rowset> rs = m_db.OpenRecordset(TopNStore::SelectRanking());
    if (rs) {
        for (; !rs->isEOF(); rs->moveNext())
            msfPrevTopN->addRow({QString::number(msfPrevTopN->rows()), rs->text(0), rs->text(1), rs->text(2),
                                 rs->text(3), rs->text(4)});
    }
    fitRows(msfPrevTopN);
    setRankColumnWidths();
}

void WorksheetTab::DisplayResultRecords() {
    m_topNChanged = false;
    m_savedResult.clear();
    msfResult->setFormatString(TopNFormatString(m_topN));
    msfResult->setRows(1);
    const qlonglong limit = LeadingNumber(m_selectionLimit);
    qlonglong leftOut = 0;
    std::optional<Rowset> rs = m_db.OpenRecordset(TopNStore::SelectShortlist());
    if (rs) {
        // The names past the limit are still read, to count them: the user is told how many.
        for (; !rs->isEOF(); rs->moveNext()) {
            const QString name = rs->text(QStringLiteral("name_desc"));
            const QString sex = rs->text(QStringLiteral("name_sex"));
            const QString origin = rs->text(QStringLiteral("name_orgid"));
            if (TopNStore::CheckPreviousTopNExist(m_db, name, sex, origin))
                continue;
            if (msfResult->rows() - 1 >= limit) {
                ++leftOut;
                continue;
            }
            msfResult->addRow({QString::number(msfResult->rows()), name, sex, origin,
                               rs->text(QStringLiteral("name_meaning")), kNoRank});
        }
    }
    showLimitNote(leftOut);
    fitRows(msfResult);
    setRankColumnWidths();
    if (msfResult->rows() > 1)
        msfResult->setRow(1);
}

void WorksheetTab::showLimitNote(qlonglong leftOut) {
    const qlonglong limit = LeadingNumber(m_selectionLimit);
    if (leftOut == 1)
        lblLimitNote->setText(QStringLiteral("1 more saved name is not listed (the limit is %1).").arg(limit));
    else
        lblLimitNote->setText(
            QStringLiteral("%1 more saved names are not listed (the limit is %2).").arg(leftOut).arg(limit));
    // The screen layouts move the grid and the buttons; the note follows them.
    lblLimitNote->setGeometry(cmdNext->x(), msfResult->y(), cmdNext->width(), msfResult->height());
    lblLimitNote->setVisible(leftOut > 0);
}

QStringList WorksheetTab::rankCells() const {
    QStringList cells;
    for (const FlexGrid* g : {msfPrevTopN, msfResult}) {
        for (int r = 1; r < g->rows(); ++r)
            cells << g->textMatrix(r, kRankColumn);
    }
    return cells;
}

QList<TopNRow> WorksheetTab::rankedRows() const {
    QList<TopNRow> rows;
    for (const FlexGrid* g : {msfPrevTopN, msfResult}) {
        for (int r = 1; r < g->rows(); ++r) {
            const QString rank = g->textMatrix(r, kRankColumn);
            if ((g == msfResult ? rank.trimmed() : rank) == kNoRank)
                continue;
            rows.append({rank, g->textMatrix(r, 1), g->textMatrix(r, 3), g->textMatrix(r, 2), g->textMatrix(r, 4)});
        }
    }
    return rows;
}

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
    if (keyAscii == 0 || m_gridEditGuard)
        return;
    if (g->col() == kRankColumn) {
        // The key goes on: the grid opens the editor and hands the key to it.
        g->setEditable(true);
    } else {
        g->setEditable(false);
        keyAscii = 0;
    }
}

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
    m_gridEditGuard = true;
    const QString current = g->textMatrix(row, col);
    if (!m_topNChanged)
        saved = current;
    m_lstTopNList = TopNListItems(m_topN, rankCells(), g == msfPrevTopN, current);
    const QString list = m_lstTopNList.join(QLatin1Char('|'));
    g->setComboList(list);
    cancel = list.isEmpty();
    m_gridEditGuard = false;
}

void WorksheetTab::msfResultAfterEdit(int row, int col) {
    if (col != kRankColumn)
        return;
    if (!m_topNChanged && msfResult->textMatrix(row, col) != m_savedResult)
        m_topNChanged = true;
}

void WorksheetTab::msfPrevTopNAfterEdit(int row, int col) {
    if (col != kRankColumn)
        return;
    if (msfPrevTopN->textMatrix(row, col) == kNoRank) {
        dropFromRanking(row);
        m_topNChanged = true;
        return;
    }
    if (!m_topNChanged && msfPrevTopN->textMatrix(row, col) != m_savedPrevTopN)
        m_topNChanged = true;
}

void WorksheetTab::dropFromRanking(int row) {
    QStringList cells{QString::number(msfResult->rows())};
    for (int c = 1; c < kRankColumn; ++c)
        cells << msfPrevTopN->textMatrix(row, c);
    cells << kNoRank;
    msfResult->addRow(cells);
    fitRows(msfResult, msfResult->rows() - 1, msfResult->rows() - 1);
    msfPrevTopN->removeItem(row);
    for (int r = 1; r < msfPrevTopN->rows(); ++r)
        msfPrevTopN->setTextMatrix(r, 0, QString::number(r));
    setRankColumnWidths();
}

bool WorksheetTab::UpdateTopNToDB() {
    // A name that leaves the ranking keeps its full names: they stay until step 2 is saved without them.
    if (!TopNStore::SaveRanking(m_db, rankedRows())) {
        m_db.prompter().critical(QStringLiteral("The ranking could not be saved; your previous ranking is kept."));
        return false;
    }
    m_db.prompter().information(QStringLiteral("Top ") + m_topN + QStringLiteral(" record saved!"), kTovin);
    DisplayPreviousRecords();
    DisplayResultRecords();
    DisplayInitialRecord();
    showStep(false);
    return true;
}

void WorksheetTab::cmdSaveTopN_Click() {
    msfPrevTopN->finishEdit();
    msfResult->finishEdit();
    UpdateTopNToDB();
}

void WorksheetTab::cmdNext_Click() {
    msfPrevTopN->finishEdit();
    msfResult->finishEdit();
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
    if (!FillTempTopN(m_db, m_topN))
        return;
    BusyCursor busy;
    emit printPreviewRequested(QStringLiteral("TopN"));
}

// ---- Step 2: the full names ----

bool WorksheetTab::DisplayInitialRecord() {
    m_initialsChanged = false;
    m_savedInitial.clear();
    msfInitial->setFormatString(InitialFormatString());
    msfInitial->setRows(1);
    std::optional<Rowset> rs = m_db.OpenRecordset(InitialStore::SelectFullNames());
    if (rs) {
        for (; !rs->isEOF(); rs->moveNext())
            msfInitial->addRow({QString::number(msfInitial->rows()), rs->text(QStringLiteral("init_first")),
                                rs->text(QStringLiteral("init_second")), rs->text(QStringLiteral("init_third")),
                                rs->text(QStringLiteral("init_other")), rs->text(QStringLiteral("init_desc"))});
        rs->close();
    }
    for (int r = 1; r < msfPrevTopN->rows(); ++r) {
        const QString name = msfPrevTopN->textMatrix(r, 1);
        if (!InitialStore::HasFullName(m_db, name))
            msfInitial->addRow({QString::number(msfInitial->rows()), name, QString(), QString(), QString(),
                                InitialsOf(name, QString(), QString(), QString())});
    }
    msfInitial->addRow({QString::number(msfInitial->rows())});
    fitRows(msfInitial);
    return true;
}

QList<InitialRow> WorksheetTab::fullNameRows() const {
    QList<InitialRow> rows;
    for (int r = 1; r < msfInitial->rows(); ++r) {
        const QString first = msfInitial->textMatrix(r, kFirstColumn);
        if (first.isEmpty())
            continue;
        rows.append({first, msfInitial->textMatrix(r, kMiddleColumn), msfInitial->textMatrix(r, kLastColumn),
                     msfInitial->textMatrix(r, kOtherColumn), msfInitial->textMatrix(r, kInitialsColumn)});
    }
    return rows;
}

void WorksheetTab::msfInitialClicked() {
    if (msfInitial->rows() <= 1 || m_gridEditGuard)
        return;
    const int col = msfInitial->col();
    if (isFullNameColumn(col)) {
        msfInitial->setEditable(true);
        msfInitial->editCell();
        if (col == kFirstColumn)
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
    m_savedInitial.clear();
    msfInitial->setComboList(QString());
    // No and Initials are the grid's own: the number and the computed initials.
    if (!isFullNameColumn(col)) {
        cancel = true;
        return;
    }
    const QString current = msfInitial->textMatrix(row, col);
    if (col == kFirstColumn) {
        m_gridEditGuard = true;
        if (!m_initialsChanged)
            m_savedInitial = current;
        QStringList firstCells;
        for (int r = 1; r < msfInitial->rows(); ++r)
            firstCells << msfInitial->textMatrix(r, kFirstColumn);
        msfInitial->setComboList(GetInitialiseList(firstCells, true, current));
        m_gridEditGuard = false;
    } else if (!m_initialsChanged) {
        m_savedInitial = current;
    }
}

void WorksheetTab::msfInitialAfterEdit(int row, int col) {
    if (!isFullNameColumn(col))
        return;
    // What the editor took in, typed or pasted, is kept as a name: its foreign characters go, and
    // what is beyond the cell's length is cut, which the user is told.
    bool cut = false;
    const QString edited = msfInitial->textMatrix(row, col);
    const QString kept = CutNameText(CleanNameText(edited), &cut);
    if (kept != edited)
        msfInitial->setTextMatrix(row, col, kept);
    const QString first = msfInitial->textMatrix(row, kFirstColumn);
    const QString middle = msfInitial->textMatrix(row, kMiddleColumn);
    const QString last = msfInitial->textMatrix(row, kLastColumn);
    const QString other = msfInitial->textMatrix(row, kOtherColumn);
    if (!first.isEmpty() && row == msfInitial->rows() - 1) {
        msfInitial->addRow({QString::number(msfInitial->rows())});
        fitRows(msfInitial, row + 1, row + 1);
    } else if (first.isEmpty() && (!middle.isEmpty() || !last.isEmpty() || !other.isEmpty())) {
        m_db.prompter().information(QStringLiteral("Please select the First Name!"), kWarning);
        msfInitial->setTextMatrix(row, col, QString());
        msfInitial->setRow(row);
        msfInitial->setFocus();
        return;
    }
    if (cut)
        m_db.prompter().information(kNameCut, kWarning);
    msfInitial->setTextMatrix(row, kInitialsColumn, InitialsOf(first, middle, last, other));
    fitRows(msfInitial, row, row);
    if (!m_initialsChanged && msfInitial->textMatrix(row, col) != m_savedInitial)
        m_initialsChanged = true;
}

bool WorksheetTab::ErrorFreeInitial() {
    const int rows = msfInitial->rows();
    if (rows <= 1) {
        m_db.prompter().information(QStringLiteral("No Initial record found!"), kWarning);
        return false;
    }
    bool anyFirst = false;
    for (int r = 1; r < rows && !anyFirst; ++r)
        anyFirst = !msfInitial->textMatrix(r, kFirstColumn).isEmpty();
    if (!anyFirst) {
        m_db.prompter().information(QStringLiteral("No record selected!"), kWarning);
        m_initialsChanged = false;
        m_savedInitial.clear();
        return false;
    }
    for (int r = 1; r < rows - 1; ++r) {
        if (msfInitial->textMatrix(r, kFirstColumn).trimmed().isEmpty()) {
            m_db.prompter().information(QStringLiteral("Please enter the First Name!"), kWarning);
            msfInitial->setFocus();
            return false;
        }
    }
    return true;
}

bool WorksheetTab::UpdateInitialToDB() {
    if (!InitialStore::SaveFullNames(m_db, fullNameRows())) {
        m_db.prompter().critical(
            QStringLiteral("The full names could not be saved; your previous full names are kept."));
        return false;
    }
    m_db.prompter().information(QStringLiteral("Record saved!"), kTovin);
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
    if (m_initialsChanged &&
        !m_db.prompter().askYesNo(QStringLiteral("Record changed, are you sure you want to go back without saving?"),
                                  kTovinNames))
        return;
    showStep(true);
}

void WorksheetTab::cmdPrintInitial_Click() {
    msfInitial->finishEdit();
    if (m_initialsChanged) {
        m_db.prompter().information(kPrintChanged, kTovinNames);
        return;
    }
    emit printPreviewRequested(QStringLiteral("Initial"));
}
