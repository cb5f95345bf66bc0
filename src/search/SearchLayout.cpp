// SPDX-License-Identifier: MIT
// The Search tab's controls: how they are made, named and placed in twips, and the screen layouts.
#include "search/SearchTab.h"

#include "search/CriteriaPanel.h"

#include "widgets/Controls.h"
#include "widgets/FlexGrid.h"
#include "widgets/FrameBox.h"
#include "widgets/LayoutUtils.h"
#include "widgets/ScreenLayout.h"
#include "widgets/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <tuple>
#include <utility>

namespace {
// Longer than any name or meaning a search is for, and short enough for the store to match fast.
constexpr int kMaxNameLength = 60;
constexpr int kMaxMeaningLength = 100;

std::array<QRadioButton*, 3> options(QWidget* parent, const char* array, const std::array<const char*, 3>& captions) {
    std::array<QRadioButton*, 3> out{};
    for (int i = 0; i < 3; ++i) {
        out[i] = new QRadioButton(QString::fromLatin1(captions[i]), parent);
        out[i]->setObjectName(QStringLiteral("%1(%2)").arg(QString::fromLatin1(array)).arg(i));
    }
    return out;
}
} // namespace

using Controls::button;
using Controls::label;
using Controls::named;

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
    buildMoreCriteria();
}

void SearchTab::buildMoreCriteria() {
    // Beside List, in the free end of its frame in every layout; it serves List and Search alike.
    cmdMoreCriteria = button(fraListGender, "cmdMoreCriteria", "More c&riteria",
                             "Popularity, trend, gender balance, syllables, letters and the order");
    Twips::place(cmdMoreCriteria, 4440, 225, 1800, 300);
    cmdMoreCriteria->setAccessibleName(QStringLiteral("More criteria"));
    m_criteria = new CriteriaPanel(this);
    m_criteria->hide();
    const auto caption = [this] {
        const int set = m_criteria->filters().count();
        cmdMoreCriteria->setText(FigureFilters::ButtonCaption(set));
        // The order shows nowhere else once the panel is closed: the tip and the description tell it.
        const QString chosen = m_criteria->summary();
        const QString tip = QStringLiteral("Popularity, trend, gender balance, syllables, letters and the order");
        cmdMoreCriteria->setToolTip(chosen.isEmpty() ? tip : tip + QStringLiteral("\nNow: ") + chosen);
        cmdMoreCriteria->setAccessibleDescription(chosen);
    };
    connect(m_criteria, &CriteriaPanel::changed, this, caption);
    connect(cmdMoreCriteria, &QPushButton::clicked, this, [this] { m_criteria->popUpBelow(cmdMoreCriteria); });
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
        emit nameCardRequested(msSearchList->textMatrix(index.row() + 1, ResultName),
                               msSearchList->textMatrix(index.row() + 1, ResultSex));
    });
    connect(cmdFirstPage, &QPushButton::clicked, this, &SearchTab::cmdFirstPage_Click);
    connect(cmdPageDown, &QPushButton::clicked, this, &SearchTab::cmdPageDown_Click);
    connect(cmdPageUp, &QPushButton::clicked, this, &SearchTab::cmdPageUp_Click);
    connect(cmdLastPage, &QPushButton::clicked, this, &SearchTab::cmdLastPage_Click);

    cmdIdeas = button(this, "cmdIdeas", "&Ideas...", "Names in the same style as the ones you ticked");
    cmdIdeas->setAccessibleDescription(QStringLiteral("Names in the same style as the ones you ticked"));
    placeIdeas();
    connect(cmdIdeas, &QPushButton::clicked, this, &SearchTab::ideasRequested);
}

void SearchTab::placeIdeas() {
    // Between the found and the selected counts, where every layout leaves room once the window has its
    // width (the small one only then); else under the page bar.
    const QRect selected = Twips::geometry(lblRecSelected);
    const QRect page = Twips::geometry(cmdFirstPage);
    constexpr int kWidth = 1335, kGap = 300;
    if (selected.left() - kWidth - kGap >= Twips::geometry(lblRecStatus).right() + kGap)
        Twips::place(cmdIdeas, selected.left() - kWidth - kGap, page.top(), kWidth, page.height());
    else
        Twips::place(cmdIdeas, Twips::geometry(lblRecStatus).left(), page.bottom() + 60, kWidth, page.height());
}

void SearchTab::setTabOrderAndNames() {
    // The reading order of the tab: the list row, the two search rows, the results, the page bar.
    const QWidget* order[] = {optList[0],    optList[1],   optList[2],   optList1[0],  optList1[1],  optList1[2],
                              cboAlphabet,   cmdList,      optSearch[0], optSearch[1], optSearch[2], cboNameCondition,
                              txtSearchName, cboOrigin,    txtMeaning,   cmdSearch,    chkSelected,  cmdSave,
                              msSearchList,  cmdFirstPage, cmdPageDown,  cmdPageUp,    cmdLastPage,  cmdIdeas};
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));
    // The filters' button follows List, before the search row.
    QWidget::setTabOrder(cmdList, cmdMoreCriteria);
    QWidget::setTabOrder(cmdMoreCriteria, optSearch[0]);
    msSearchList->viewport()->installEventFilter(this);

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
    placeIdeas();
    AlignLabels();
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
    placeIdeas();
    AlignLabels();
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
