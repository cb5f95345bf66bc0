// SPDX-License-Identifier: MIT
#pragma once

#include "data/Sql.h"
#include "search/BrowseController.h"
#include "widgets/LayoutGrowth.h"

#include <QPixmap>
#include <QWidget>
#include <array>

class CriteriaPanel;
class Database;
class FlexGrid;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
enum class ScreenLayout;

// The Search tab, fraInfo(2): list and search criteria, the results grid, ticks, Save and paging.
// The browse itself (mode, filter, page position, what each page move shows) is BrowseController's;
// this class builds and places the controls, reads the criteria from them and shows each BrowseView.
class SearchTab : public QWidget {
    Q_OBJECT
public:
    SearchTab(Database& db, QWidget* parent = nullptr);

    // Steps of the main window's load that belong to this tab, called in the load's order.
    void InitialiseNameCondition();
    void FillOrigins();
    void SetDefaultOptions();
    void InitialiseAlphabet();
    void setSelectionLimit(const QString& limit) { m_selectionLimit = limit; }
    void setTopN(const QString& topN) { m_topN = topN; }
    // Lays the tab out for the screen, once, while the main window loads; every label's text is
    // then lined up with the control beside it.
    void ApplyLayout(ScreenLayout layout);
    // In a window larger than its layout: the results grid takes the extra width and height (twips), its
    // Meaning column the width it gains; the page bar stays below it. 0, 0 is the layout's own.
    void Grow(int extraWidth, int extraHeight);
    // The page position is empty until the first browse.
    void ClearPagePosition();

    // A search-mode and a list-mode browse from the controls as they stand.
    void SearchRecord();
    void SearchRecord1();
    // Reads what the List of the criteria now set reads, showing nothing, so that the first List
    // after start-up finds the store's pages in its cache.
    void WarmFirstList();
    // Fills the grid from a page query whose rows are numbered as page pageNo; answers the page shown.
    Page DisplaySearchResult(const Sql& inpSQL, int pageNo);
    void ActivatePageButtons(int inpCurrPageNo, int inpTotalPageNo);
    // Writes one name's tick and shows the count the store then holds; false when the store refused it.
    bool UpdateSelectCounter(const QString& inpName, const QString& inpOrigin, const QString& inpSex,
                             const QString& inpValue);
    bool ErrorFree();
    bool UpdateToDB();

    void cmdList_Click();
    void cmdSearch_Click();
    void cmdSave_Click();
    void cmdFirstPage_Click();
    void cmdPageDown_Click();
    void cmdPageUp_Click();
    void cmdLastPage_Click();
    void msSearchList_Click();
    void msSearchList_KeyPress(int& keyAscii);

    // A name was ticked or unticked elsewhere: its rows on the shown page and the count follow.
    void ShowSelection(const QString& name, const QString& sex, const QStringList& tickedOrigins);

    // The filters on the names' figures as they stand now (More criteria); the Ideas window honours them.
    FigureFilters figureFilters() const;

    // The search-mode filter of the last search-mode composition; empty until the first one.
    const Sql& nameFilter() const { return m_browse.nameFilter(); }

signals:
    // Save stored the shortlist: the Worksheet tab takes over.
    void worksheetRequested();
    // Double-click or Enter on a row: the name card of its name and sex.
    void nameCardRequested(const QString& name, const QString& sex);
    // The Ideas button: names in the same style as the ticked ones.
    void ideasRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LayoutGrowth m_growth;
    // Lines each label's text up with the control beside it; again after every layout.
    void AlignLabels();
    void buildListFrame();
    void buildSearchFrame();
    void buildResults();
    void setTabOrderAndNames();
    ListCriteria listCriteria() const;
    SearchCriteria searchCriteria() const;
    Sql filterFor(BrowseMode mode);
    // A browse of the filter: the count, page 1 and the page buffers.
    void runBrowse(BrowseMode mode, const Sql& filter);
    // What a browse or a page move shows, on the grid, the status line, the page bar and the count.
    void showView(const BrowseView& view);
    // A criterion box refused text: a paste longer than the box holds is told.
    void criterionRejected(QLineEdit* box);
    // The result format on a grid: the results grid, or the warm-up's grid of the same shape.
    void resetGrid(FlexGrid* grid);
    // The results format and widths, the rows left as they are.
    void formatGrid(FlexGrid* grid);
    // A page in a grid with the result format, its rows fitted to their texts.
    void fillGrid(FlexGrid* grid, const Page& page);
    void showPage(const Page& page);
    void setMark(int row, bool ticked);
    // Ticks or unticks a shown row, in the grid and in the store.
    void toggleTick(int row);
    void placeResultsAfter(QWidget* button);
    // The Ideas button on the line of the page bar, left of the selected count.
    void placeIdeas();
    bool isTicked(int row) const;
    void refreshSelectedCount();
    // The selected count as the store answered it, on the label and as the number Save checks.
    void showSelectedCount(const QString& count);

    Database& m_db;
    QString m_selectionLimit;
    QString m_topN;
    qlonglong m_selectedCount = 0;
    BrowseController m_browse;

    QGroupBox* fraSearchSorting = nullptr;
    QGroupBox* fraListDesc = nullptr;
    std::array<QRadioButton*, 3> optList{};
    QGroupBox* fraListGender = nullptr;
    std::array<QRadioButton*, 3> optList1{};
    QComboBox* cboAlphabet = nullptr;
    QPushButton* cmdList = nullptr;
    // The filters on the names' figures and the order, in a popup that the button opens.
    QPushButton* cmdMoreCriteria = nullptr;
    CriteriaPanel* m_criteria = nullptr;
    void buildMoreCriteria();
    // The figures of the name on a row of the grid, as its tool tip.
    QString rowTip(int row);
    QGroupBox* fraSearch = nullptr;
    std::array<QRadioButton*, 3> optSearch{};
    QLabel* lblSCName = nullptr;
    QComboBox* cboNameCondition = nullptr;
    QLineEdit* txtSearchName = nullptr;
    QLabel* lblSCOrigin = nullptr;
    QComboBox* cboOrigin = nullptr;
    QLabel* lblSCMeaning = nullptr;
    QLineEdit* txtMeaning = nullptr;
    QPushButton* cmdSearch = nullptr;
    QCheckBox* chkSelected = nullptr;
    QPushButton* cmdSave = nullptr;
    FlexGrid* msSearchList = nullptr;
    QLabel* lblRecStatus = nullptr;
    QLabel* lblRecSelected = nullptr;
    QLabel* lblLRecSelected = nullptr;
    QPushButton* cmdFirstPage = nullptr;
    QPushButton* cmdPageDown = nullptr;
    QLabel* lblPage = nullptr;
    QPushButton* cmdPageUp = nullptr;
    QPushButton* cmdLastPage = nullptr;
    QPushButton* cmdIdeas = nullptr;
    QLabel* picChecked = nullptr;
    QLabel* picUnchecked = nullptr;
    QPixmap m_checked;
    QPixmap m_unchecked;
    bool m_keyTyped = false; // a printable key is being typed into a criterion box
};
