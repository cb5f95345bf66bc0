// SPDX-License-Identifier: MIT
#pragma once

#include "reports/ReportType.h"
#include "widgets/LayoutGrowth.h"
#include "worksheets/InitialStore.h"
#include "worksheets/TopNStore.h"

#include <QList>
#include <QStringList>
#include <QWidget>
#include <memory>

class Database;
class FlexGrid;
class QGroupBox;
class QLabel;
class QPushButton;
class WholeNameChecker;
class WholeNamePanel;
enum class ScreenLayout;

// The Worksheet tab, fraInfo(3): the Top-N ranking (step 1, fraTopN) and the full names
// (step 2, fraInitial). The rules live in WorksheetRules, TopNRanks, Initials and the two stores;
// this class holds the rows its grids show, the controls, the worksheet flags and the handlers.
class WorksheetTab : public QWidget {
    Q_OBJECT
public:
    explicit WorksheetTab(Database& db, QWidget* parent = nullptr);
    ~WorksheetTab() override;

    void setTopN(const QString& topN) { m_topN = topN; }
    void setSelectionLimit(const QString& limit) { m_selectionLimit = limit; }
    void setGridEditGuard(bool on) { m_gridEditGuard = on; }
    // Lays the tab out for the screen, once, while the main window loads (WorksheetLayout.cpp).
    void ApplyLayout(ScreenLayout layout);
    // In a window larger than its layout: the grids take the extra width and height (twips), the columns
    // of buttons keep to the frames' right edges.
    void Grow(int extraWidth, int extraHeight);

    // What showing the tab does: the caption of lblTopNNote, then CheckResultTable; but edits not
    // yet saved stay as they are, unless a new shortlist was saved and the user lets it replace them.
    void Activate();
    // The Search tab has rewritten the shortlist; the next Activate loads it.
    void ShortlistSaved() { m_shortlistSaved = true; }
    void CheckResultTable();

    // Step 1.
    void DisplayPreviousRecords();
    void DisplayResultRecords();
    bool UpdateTopNToDB();
    void cmdSaveTopN_Click();
    void cmdNext_Click();
    void cmdPrintTopN_Click();
    void cmdExportChoices_Click();
    void cmdCompareWith_Click();

    // Step 2.
    bool DisplayInitialRecord();
    bool ErrorFreeInitial();
    bool UpdateInitialToDB();
    void cmdSaveInitial_Click();
    void cmdBack_Click();
    void cmdPrintInitial_Click();

    bool topNChanged() const { return m_topNChanged; }
    bool initialsChanged() const { return m_initialsChanged; }
    // The ranks offered by the last rank editor, in list order.
    const QStringList& topNList() const { return m_lstTopNList; }

signals:
    // A Print Preview button passed its checks: the Top-N or the full-name report.
    void printPreviewRequested(ReportType reportType);
    // The parent's stored choices are to be exported, or compared with the other parent's.
    void exportRequested();
    void compareRequested();
    // Double-click or Enter on a row of either ranking grid, outside the rank cell: the name card.
    void nameCardRequested(const QString& name, const QString& sex);
    // The Ideas button: names in the same style as the shortlisted ones.
    void ideasRequested();

private:
    LayoutGrowth m_growth;
    void buildTopNFrame();
    void buildInitialFrame();
    void showStep(bool topN);
    bool hasUnsavedEdits() const;
    bool rankingSaved(const QString& action);
    void fitRows(FlexGrid* grid, int first = -1, int last = -1);
    void setRankColumnWidths();
    void showLimitNote(qlonglong leftOut);
    // Export and Compare on the line of lblTopNNote, ending where the grids end (WorksheetLayout.cpp).
    void placeChoicesButtons();
    // The limit note on a line of its own under msfResult, or beside it where no line is free there.
    void placeLimitNote();
    // The rows that grid shows: the upper or the lower ranking grid.
    QList<TopNRow>& rowsOf(const FlexGrid* grid);

    // The events of the two ranking grids; g is the grid that raised them.
    void rankGridClicked(FlexGrid* grid);
    void rankGridKeyPressed(FlexGrid* grid, int& keyAscii);
    void rankGridBeforeEdit(FlexGrid* grid, int row, int col, bool& cancel);
    void msfResultAfterEdit(int row, int col);
    void msfPrevTopNAfterEdit(int row, int col);
    void dropFromRanking(int row);

    void msfInitialClicked();
    void msfInitialKeyPressed(int& keyAscii);
    void msfInitialBeforeEdit(int row, int col, bool& cancel);
    void msfInitialAfterEdit(int row, int col);
    // The findings of the whole name on the row the cursor is on, beside or over the grid (WorksheetFindings.cpp).
    void buildFindings();
    void showFindings(int row, bool soon = false, int editedCol = -1, const QString& edited = {});
    void placeFindings();
    void cmdFindings_Click(bool open);

    Database& m_db;
    // What the grids show, row 1 first; an edit of a cell goes into its row here.
    QList<TopNRow> m_ranked;
    QList<TopNRow> m_unranked;
    QList<InitialRow> m_fullNames;
    QString m_topN;
    QString m_selectionLimit;
    bool m_gridEditGuard = false;
    bool m_topNChanged = false;
    bool m_initialsChanged = false;
    bool m_shortlistSaved = false;
    bool m_pasteCut = false; // the running full-name edit cut a paste to the cell's length
    QString m_savedPrevTopN;
    QString m_savedResult;
    QString m_savedInitial;
    QStringList m_lstTopNList;

    QGroupBox* fraTopN;
    QLabel* lblTopNNote;
    FlexGrid* msfPrevTopN;
    FlexGrid* msfResult;
    QPushButton* cmdSaveTopN;
    QPushButton* cmdPrintTopN;
    QPushButton* cmdNext;
    QPushButton* cmdExportChoices;
    QPushButton* cmdCompareWith;
    QPushButton* cmdTopNIdeas;
    QLabel* lblLimitNote;
    QLabel* lblNothingSaved;
    QGroupBox* fraInitial;
    QLabel* lblNote;
    FlexGrid* msfInitial;
    QPushButton* cmdSaveInitial;
    QPushButton* cmdPrintInitial;
    QPushButton* cmdBack;
    std::unique_ptr<WholeNameChecker> m_checker;
    WholeNamePanel* pnlWholeName = nullptr;
    QPushButton* cmdFindings = nullptr; // where the grid leaves no room for the panel: it opens as a strip
    bool m_findingsDocked = false;
};
