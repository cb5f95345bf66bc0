// SPDX-License-Identifier: MIT
#include "search/SearchTab.h"

#include "data/Database.h"
#include "search/NameSelection.h"
#include "search/PageQueries.h"
#include "search/SaveRules.h"
#include "widgets/BusyCursor.h"
#include "widgets/FlexGrid.h"
#include "widgets/FrameBox.h"
#include "widgets/LayoutUtils.h"
#include "widgets/OriginCombo.h"
#include "widgets/ScreenLayout.h"
#include "widgets/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <limits>
#include <tuple>
#include <utility>

namespace {
// Longer than any name or meaning a search is for, and short enough for the store to match fast.
constexpr int kMaxNameLength = 60;
constexpr int kMaxMeaningLength = 100;
const QString kTick = QStringLiteral("_");

template <typename W> W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption, const char* tip = nullptr) {
    auto* b = named(new QPushButton(QString::fromLatin1(caption), parent), name);
    if (tip)
        b->setToolTip(QString::fromLatin1(tip));
    return b;
}

// Labels show their caption as it is: counts and page numbers come from the store.
QLabel* label(QWidget* parent, const char* name, const QString& caption) {
    auto* l = named(new QLabel(caption, parent), name);
    l->setTextFormat(Qt::PlainText);
    return l;
}

std::array<QRadioButton*, 3> options(QWidget* parent, const char* array, const std::array<const char*, 3>& captions) {
    std::array<QRadioButton*, 3> out{};
    for (int i = 0; i < 3; ++i) {
        out[i] = new QRadioButton(QString::fromLatin1(captions[i]), parent);
        out[i]->setObjectName(QStringLiteral("%1(%2)").arg(QString::fromLatin1(array)).arg(i));
    }
    return out;
}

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

SearchTab::SearchTab(Database& db, QWidget* parent) : QWidget(parent), m_db(db), m_engine(db, {}) {
    setObjectName(QStringLiteral("fraInfo(2)"));
    m_checked = mark(true);
    m_unchecked = mark(false);
    buildListFrame();
    buildSearchFrame();
    buildResults();
    setTabOrderAndNames();

    m_lblTest = named(new QLabel(this), "lblTest");
    m_lblTest->setWordWrap(true);
    // The window's hidden measuring label; the grid fills measure their texts with font metrics.
    m_lblTest->setTextFormat(Qt::PlainText);
    m_lblTest->hide();
    AlignLabels();
}

void SearchTab::AlignLabels() {
    AlignLabelWith(lblSCName, cboNameCondition);
    AlignLabelWith(lblSCOrigin, cboOrigin);
    AlignLabelWith(lblSCMeaning, txtMeaning);
    // The labels of the page bar read on one line with its buttons.
    for (QLabel* l : {lblRecStatus, lblRecSelected, lblLRecSelected, lblPage})
        AlignLabelWith(l, cmdFirstPage);
}

void SearchTab::ApplyLayout(ScreenLayout layout) {
    m_growth.reset();
    const QSize pane = LayoutPaneSize(layout);
    const auto top = [](const QWidget* w) { return Twips::geometry(w).top(); };
    const auto left = [](const QWidget* w) { return Twips::geometry(w).left(); };
    if (layout == ScreenLayout::Large) {
        Twips::setWidth(fraSearch, pane.width());
        Twips::setHeight(fraSearch, pane.height() - 1750);
        Twips::setWidth(fraSearchSorting, pane.width());
        Twips::setHeight(msSearchList, pane.height() - 3000);
        Twips::setTop(lblRecSelected, top(lblRecSelected) + 2200);
        for (QWidget* w : std::initializer_list<QWidget*>{lblPage, lblLRecSelected, lblRecStatus, cmdPageUp,
                                                          cmdPageDown, cmdFirstPage, cmdLastPage})
            Twips::setTop(w, top(lblRecSelected));
        // The grid takes the width of the frames above it, and the page bar keeps to its right edge.
        const int wider = pane.width() - Twips::geometry(msSearchList).width();
        Twips::setWidth(msSearchList, pane.width());
        for (QWidget* w : std::initializer_list<QWidget*>{lblRecSelected, lblLRecSelected, cmdFirstPage, cmdPageDown,
                                                          lblPage, cmdPageUp, cmdLastPage})
            Twips::setLeft(w, left(w) + wider);
    } else if (layout == ScreenLayout::Small) {
        Twips::setWidth(fraSearch, pane.width());
        Twips::setHeight(fraSearch, pane.height() - 4000);
        Twips::setWidth(fraSearchSorting, pane.width());
        // The criteria on three rows: the origin moves below the meaning, the buttons beside it.
        Twips::setLeft(cboOrigin, left(txtMeaning));
        Twips::setTop(cboOrigin, top(cboOrigin) + 700);
        Twips::setLeft(lblSCOrigin, left(lblSCMeaning));
        Twips::setTop(lblSCOrigin, top(lblSCOrigin) + 700);
        for (auto [w, at] : {std::pair<QWidget*, int>{chkSelected, 5500}, {cmdSearch, 4000}, {cmdSave, 7000}}) {
            Twips::setLeft(w, at);
            Twips::setTop(w, top(lblSCOrigin));
        }
        Twips::setHeight(msSearchList, 2500);
        Twips::setWidth(msSearchList, 9000);
        Twips::setTop(msSearchList, 2800);
        SetScrollBarsBoth(msSearchList);
        // The page bar at 5500, moved 3000 to the left; the status keeps its left.
        Twips::setTop(lblRecSelected, 5500);
        Twips::setLeft(lblRecSelected, left(lblRecSelected) - 3000);
        Twips::setTop(lblRecStatus, top(lblRecSelected));
        for (QWidget* w : std::initializer_list<QWidget*>{lblPage, lblLRecSelected, cmdPageUp, cmdPageDown,
                                                          cmdFirstPage, cmdLastPage}) {
            Twips::setTop(w, top(lblRecSelected));
            Twips::setLeft(w, left(w) - 3000);
        }
    }
    AlignLabels();
}

void SearchTab::ClearPagePosition() {
    lblPage->clear();
}

void SearchTab::buildListFrame() {
    fraSearchSorting = named(new FrameBox(QStringLiteral("List"), this), "fraSearchSorting");
    Twips::place(fraSearchSorting, 105, 120, 11385, 975);

    fraListDesc = named(new FrameBox(fraSearchSorting), "fraListDesc");
    Twips::place(fraListDesc, 120, 160, 4455, 735);
    optList = options(fraListDesc, "optList", {"By &Name", "By &Meaning", "By &Origin"});
    Twips::place(optList[0], 120, 240, 1095, 255);
    Twips::place(optList[1], 1560, 240, 1335, 255);
    Twips::place(optList[2], 3120, 240, 1095, 255);

    fraListGender = named(new FrameBox(fraSearchSorting), "fraListGender");
    Twips::place(fraListGender, 4560, 160, 6750, 735);
    optList1 = options(fraListGender, "optList1", {"Boy", "Girl", "Both"});
    Twips::place(optList1[0], 120, 240, 615, 255);
    Twips::place(optList1[1], 960, 240, 615, 255);
    Twips::place(optList1[2], 1800, 240, 735, 255);
    cboAlphabet = named(new QComboBox(fraListGender), "cboAlphabet");
    Twips::place(cboAlphabet, 2640, 240, 630, 315);
    cmdList = button(fraListGender, "cmdList", "&List");
    Twips::place(cmdList, 3360, 225, 975, 300);

    connect(cmdList, &QPushButton::clicked, this, &SearchTab::cmdList_Click);
    cboAlphabet->installEventFilter(this);
    for (QRadioButton* o : optList)
        o->installEventFilter(this);
    for (QRadioButton* o : optList1)
        o->installEventFilter(this);
}

void SearchTab::buildSearchFrame() {
    fraSearch = named(new FrameBox(QStringLiteral("List - Search Criterias"), this), "fraSearch");
    Twips::place(fraSearch, 120, 1080, 11385, 975);
    optSearch = options(fraSearch, "optSearch", {"&Boy", "&Girl", "Both"});
    Twips::place(optSearch[0], 120, 220, 615, 255);
    Twips::place(optSearch[1], 840, 220, 615, 255);
    Twips::place(optSearch[2], 1560, 220, 735, 255);
    lblSCName = label(fraSearch, "lblSCName", QStringLiteral("Name:"));
    Twips::place(lblSCName, 2520, 220, 495, 180);
    cboNameCondition = named(new QComboBox(fraSearch), "cboNameCondition");
    Twips::place(cboNameCondition, 3000, 220, 1335, 315);
    txtSearchName = named(new QLineEdit(fraSearch), "txtSearchName");
    txtSearchName->setMaxLength(kMaxNameLength);
    Twips::place(txtSearchName, 4320, 220, 4020, 315);
    lblSCOrigin = label(fraSearch, "lblSCOrigin", QStringLiteral("Origin:"));
    Twips::place(lblSCOrigin, 9015, 220, 495, 255);
    cboOrigin = named(new QComboBox(fraSearch), "cboOrigin");
    Twips::place(cboOrigin, 9615, 220, 1575, 315);
    lblSCMeaning = label(fraSearch, "lblSCMeaning", QStringLiteral("Meaning Containing"));
    Twips::place(lblSCMeaning, 120, 580, 1455, 255);
    txtMeaning = named(new QLineEdit(fraSearch), "txtMeaning");
    txtMeaning->setMaxLength(kMaxMeaningLength);
    Twips::place(txtMeaning, 1785, 580, 4485, 285);
    cmdSearch = button(fraSearch, "cmdSearch", "&Search");
    Twips::place(cmdSearch, 7020, 580, 1095, 300);
    chkSelected = named(new QCheckBox(QStringLiteral("Selected"), fraSearch), "chkSelected");
    Twips::place(chkSelected, 8295, 580, 1000, 255);
    cmdSave = button(fraSearch, "cmdSave", "Sa&ve");
    Twips::place(cmdSave, 10080, 580, 1095, 300);

    lblSCName->setBuddy(txtSearchName);
    lblSCOrigin->setBuddy(cboOrigin);
    lblSCMeaning->setBuddy(txtMeaning);

    for (QLineEdit* box : {txtSearchName, txtMeaning})
        connect(box, &QLineEdit::inputRejected, this, [this, box] { criterionRejected(box); });
    connect(cmdSearch, &QPushButton::clicked, this, &SearchTab::cmdSearch_Click);
    connect(cmdSave, &QPushButton::clicked, this, &SearchTab::cmdSave_Click);
    for (QWidget* w : std::initializer_list<QWidget*>{txtSearchName, cboNameCondition, cboOrigin, txtMeaning,
                                                      chkSelected, optSearch[0], optSearch[1], optSearch[2]})
        w->installEventFilter(this);
}

void SearchTab::buildResults() {
    // Made after fraSearch, so that the grid lies in front of the frame where a layout makes them overlap.
    msSearchList = named(new FlexGrid(this), "msSearchList");
    Twips::place(msSearchList, 135, 2160, 11385, 5025);
    msSearchList->setEditable(false);
    // Tab leaves the grid for the page bar; the arrows move between its cells.
    msSearchList->setTabKeyNavigation(false);
    resetGrid(msSearchList);
    lblRecStatus = label(this, "lblRecStatus", QStringLiteral("0 record(s) found"));
    // Wider than designed: "149176 record(s) found" needs about 1900 twips in the fonts at hand, and
    // the space up to lblRecSelected is free in every layout.
    Twips::place(lblRecStatus, 165, 7215, 2050, 195);
    lblRecSelected = label(this, "lblRecSelected", QStringLiteral("0"));
    Twips::place(lblRecSelected, 5265, 7230, 495, 255);
    lblLRecSelected = label(this, "lblLRecSelected", QStringLiteral("record(s) selected"));
    Twips::place(lblLRecSelected, 5865, 7230, 1455, 255);
    cmdFirstPage = button(this, "cmdFirstPage", "|<", "First Page");
    Twips::place(cmdFirstPage, 7635, 7230, 495, 300);
    cmdPageDown = button(this, "cmdPageDown", "<", "Page Up");
    Twips::place(cmdPageDown, 8235, 7230, 495, 300);
    lblPage = label(this, "lblPage", QString());
    lblPage->setAlignment(Qt::AlignCenter);
    Twips::place(lblPage, 8715, 7230, 1695, 300);
    cmdPageUp = button(this, "cmdPageUp", ">", "Page Down");
    Twips::place(cmdPageUp, 10395, 7230, 495, 300);
    cmdLastPage = button(this, "cmdLastPage", ">|", "Last Page");
    Twips::place(cmdLastPage, 10995, 7230, 495, 300);

    picChecked = named(new QLabel(this), "picChecked");
    picChecked->setPixmap(m_checked);
    picChecked->hide();
    picUnchecked = named(new QLabel(this), "picUnchecked");
    picUnchecked->setPixmap(m_unchecked);
    picUnchecked->hide();

    connect(msSearchList, &FlexGrid::clicked, this, &SearchTab::msSearchList_Click);
    connect(msSearchList, &FlexGrid::keyPressed, this, &SearchTab::msSearchList_KeyPress);
    // The meanings wrap at the width their column now has.
    connect(msSearchList, &FlexGrid::stretchChanged, this, [this] { FitRowHeights(msSearchList, window(), -1, -1); });
    connect(msSearchList, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        emit nameCardRequested(msSearchList->textMatrix(index.row() + 1, 2),
                               msSearchList->textMatrix(index.row() + 1, 3));
    });
    connect(cmdFirstPage, &QPushButton::clicked, this, &SearchTab::cmdFirstPage_Click);
    connect(cmdPageDown, &QPushButton::clicked, this, &SearchTab::cmdPageDown_Click);
    connect(cmdPageUp, &QPushButton::clicked, this, &SearchTab::cmdPageUp_Click);
    connect(cmdLastPage, &QPushButton::clicked, this, &SearchTab::cmdLastPage_Click);
}

void SearchTab::setTabOrderAndNames() {
    // The reading order of the tab: the list row, the two search rows, the results, the page bar.
    const QWidget* order[] = {optList[0],    optList[1],   optList[2],   optList1[0],  optList1[1],  optList1[2],
                              cboAlphabet,   cmdList,      optSearch[0], optSearch[1], optSearch[2], cboNameCondition,
                              txtSearchName, cboOrigin,    txtMeaning,   cmdSearch,    chkSelected,  cmdSave,
                              msSearchList,  cmdFirstPage, cmdPageDown,  cmdPageUp,    cmdLastPage};
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));

    cboAlphabet->setAccessibleName(QStringLiteral("Letter"));
    cboNameCondition->setAccessibleName(QStringLiteral("Name condition"));
    // Where a drop-down list reports its current item as its name, assistive technology names it by
    // the label that labels it; these two lists have no visible one, so a hidden label does it.
    for (auto [list, caption, name] : {std::tuple{cboAlphabet, "Letter", "lblAlphabetName"},
                                       std::tuple{cboNameCondition, "Name condition", "lblNameConditionName"}}) {
        QLabel* l = label(list->parentWidget(), name, QString::fromLatin1(caption));
        l->setBuddy(list);
        l->hide();
    }
    msSearchList->setAccessibleName(QStringLiteral("Results"));
    lblRecStatus->setAccessibleDescription(QStringLiteral("Records found"));
    lblRecSelected->setAccessibleDescription(QStringLiteral("Records selected"));
    lblPage->setAccessibleDescription(QStringLiteral("Page"));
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
    m_nameFilter = Sql();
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
    return {checkedIndex(optSearch), cboNameCondition->currentIndex(), txtSearchName->text(), cboOrigin->currentText(),
            txtMeaning->text(),      chkSelected->isChecked()};
}

Sql SearchTab::filterFor(BrowseMode mode) {
    if (mode == BrowseMode::List)
        return NameFilter::ListFilter(listCriteria());
    // The search-mode filter is form state: every composition replaces it.
    m_nameFilter = NameFilter::SearchFilter(searchCriteria());
    return m_nameFilter;
}

void SearchTab::SearchRecord() {
    runBrowse(BrowseMode::Search, filterFor(BrowseMode::Search));
}

void SearchTab::SearchRecord1() {
    runBrowse(BrowseMode::List, filterFor(BrowseMode::List));
}

void SearchTab::WarmFirstList() {
    // The paging engine's own statements: the first List then finds its count kept, and its first page's
    // and look-ahead's statements prepared with the store's pages for them already read.
    const Sql filter = filterFor(BrowseMode::List);
    const int matches = m_engine.MatchCount(filter).toInt();
    std::optional<Rowset> rs;
    if (matches > 0)
        rs = m_db.OpenRecordset(m_engine.FirstPageQuery(BrowseMode::List, filter, matches));
    if (!rs)
        return;
    const Page first = PageFromRowset(*rs, 1);
    m_db.Prefetch(m_engine.LookAheadQuery(BrowseMode::List, filter, matches, first));
    NameSelection::SelectedCount(m_db);
    // A grid like the results grid, never shown, given that page and painted into a picture: the first
    // List then finds the grid's font loaded and its texts measured and drawn once.
    FlexGrid probe;
    probe.setFont(msSearchList->font());
    probe.setEditable(false);
    probe.resize(msSearchList->size());
    fillGrid(&probe, first);
    QPixmap picture(probe.size());
    probe.render(&picture);
}

void SearchTab::placeResultsAfter(QWidget* button) {
    // The grid and its page bar follow, in the tab order, the button whose browse filled the grid.
    QWidget* previous = button;
    for (QWidget* w :
         std::initializer_list<QWidget*>{msSearchList, cmdFirstPage, cmdPageDown, cmdPageUp, cmdLastPage}) {
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void SearchTab::runBrowse(BrowseMode mode, const Sql& filter) {
    placeResultsAfter(mode == BrowseMode::List ? cmdList : cmdSearch);
    const QString answer = m_engine.MatchCount(filter);
    showSelectedCount(QStringLiteral("0"));
    if (answer.isEmpty()) {
        // The count failed and has been reported: no page is read, so the window shows no rows
        // and no page count that the store did not give.
        lblRecStatus->setText(QStringLiteral("0 record(s) found"));
        showPage({});
        m_engine.StartEmptyBrowse(mode, filter);
        ActivatePageButtons(0, 0);
        return;
    }
    const qlonglong counted = LeadingNumber(answer);
    const int matches = int(std::clamp<qlonglong>(counted, 0, std::numeric_limits<int>::max()));
    lblRecStatus->setText(QString::number(matches) + QStringLiteral(" record(s) found"));
    const Page first = DisplaySearchResult(m_engine.FirstPageQuery(mode, filter, matches), 1);
    if (msSearchList->rows() >= 2) {
        m_engine.StartBrowse(mode, matches, first, filter);
        ActivatePageButtons(m_engine.pageNumber(), m_engine.pageCount());
        refreshSelectedCount();
    } else {
        // A first page that could not be read (the store has said why) shows no count of rows the
        // window cannot show.
        if (m_pageUnread)
            lblRecStatus->setText(QStringLiteral("0 record(s) found"));
        m_engine.StartEmptyBrowse(mode, filter);
        ActivatePageButtons(0, 0);
    }
}

Page SearchTab::DisplaySearchResult(const Sql& inpSQL, int pageNo) {
    Page page;
    std::optional<Rowset> rs = m_db.OpenRecordset(inpSQL);
    m_pageUnread = !rs;
    if (rs)
        page = PageFromRowset(*rs, pageNo);
    // A failed query has been reported; the grid then shows the header row only.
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

void SearchTab::Grow(int extraWidth, int extraHeight) {
    if (m_growth.isEmpty()) {
        // The criteria frame lies behind the grid in the large layout, and keeps doing so.
        m_growth.add(fraSearch, LayoutGrowth::Wider | LayoutGrowth::Taller);
        m_growth.add(fraSearchSorting, LayoutGrowth::Wider);
        m_growth.add(msSearchList, LayoutGrowth::Wider | LayoutGrowth::Taller);
        m_growth.add(lblRecStatus, LayoutGrowth::Down);
        for (QWidget* w : std::initializer_list<QWidget*>{lblRecSelected, lblLRecSelected, lblPage, cmdFirstPage,
                                                          cmdPageDown, cmdPageUp, cmdLastPage})
            m_growth.add(w, LayoutGrowth::Right | LayoutGrowth::Down);
    }
    m_growth.apply(extraWidth, extraHeight);
    AlignLabels();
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
    if (!m_engine.MoveNext())
        return;
    ActivatePageButtons(m_engine.pageNumber(), m_engine.pageCount());
    showPage(m_engine.current());
    refreshSelectedCount();
}

void SearchTab::cmdPageDown_Click() {
    if (!m_engine.MovePrevious())
        return;
    ActivatePageButtons(m_engine.pageNumber(), m_engine.pageCount());
    showPage(m_engine.current());
    refreshSelectedCount();
}

void SearchTab::cmdLastPage_Click() {
    const BrowseMode mode = m_engine.mode();
    m_engine.MoveLast();
    if (mode == BrowseMode::Search || mode == BrowseMode::List) {
        showPage(m_engine.current());
        refreshSelectedCount();
    }
    ActivatePageButtons(m_engine.pageNumber(), m_engine.pageCount());
}

void SearchTab::cmdFirstPage_Click() {
    // Page 1 of the list shown, read again with the criteria of its browse: only List and Search
    // take the criteria from the controls.
    if (m_engine.mode() == BrowseMode::List) {
        runBrowse(BrowseMode::List, m_engine.browseFilter());
    } else if (m_engine.mode() == BrowseMode::Search) {
        BusyCursor busy;
        runBrowse(BrowseMode::Search, m_engine.browseFilter());
    }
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
    m_engine.SetMark(row - 1, ticked);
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
    const Page& shown = m_engine.current();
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
        if (msSearchList->textMatrix(row, 2) == name && msSearchList->textMatrix(row, 3) == sex)
            setMark(row, tickedOrigins.contains(msSearchList->textMatrix(row, 4)));
    refreshSelectedCount();
}

void SearchTab::msSearchList_KeyPress(int& keyAscii) {
    if (keyAscii == 0)
        return;
    const bool space = keyAscii == ' ';
    const bool enter = keyAscii == '\r';
    keyAscii = 0;
    if (enter && msSearchList->row() >= 1)
        emit nameCardRequested(msSearchList->textMatrix(msSearchList->row(), 2),
                               msSearchList->textMatrix(msSearchList->row(), 3));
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
