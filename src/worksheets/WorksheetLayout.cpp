// SPDX-License-Identifier: MIT
// The Worksheet tab's part of the screen layouts, beside the tab's controls and handlers.
#include "worksheets/WorksheetTab.h"

#include "widgets/FlexGrid.h"
#include "widgets/ScreenLayout.h"
#include "widgets/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

void WorksheetTab::ApplyLayout(ScreenLayout layout) {
    m_growth.reset();
    const QSize pane = LayoutPaneSize(layout);
    const auto geometry = [](const QWidget* w) { return Twips::geometry(w); };
    if (layout == ScreenLayout::Large) {
        // The grids take the width their frames gain; the columns of buttons keep to the frames' right edges.
        const int topNWider = pane.width() - 50 - geometry(fraTopN).width();
        const int initialWider = pane.width() - geometry(fraInitial).width();
        Twips::setWidth(fraInitial, pane.width());
        Twips::setHeight(fraInitial, pane.height() - 600);
        Twips::setWidth(fraTopN, pane.width() - 50);
        Twips::setHeight(fraTopN, pane.height() - 100);
        Twips::setHeight(msfPrevTopN, geometry(msfPrevTopN).height() + 1000);
        Twips::setHeight(msfResult, geometry(msfResult).height() + 1000);
        Twips::setTop(msfResult, geometry(msfResult).top() + 1000);
        for (QWidget* g : std::initializer_list<QWidget*>{msfPrevTopN, msfResult})
            Twips::setWidth(g, geometry(g).width() + topNWider);
        for (QWidget* b : std::initializer_list<QWidget*>{cmdSaveTopN, cmdPrintTopN, cmdNext})
            Twips::setLeft(b, geometry(b).left() + topNWider);
        Twips::setWidth(msfInitial, geometry(msfInitial).width() + initialWider);
        for (QWidget* b : std::initializer_list<QWidget*>{cmdSaveInitial, cmdPrintInitial, cmdBack})
            Twips::setLeft(b, geometry(b).left() + initialWider);
    } else if (layout == ScreenLayout::Small) {
        Twips::setWidth(fraInitial, 9000);
        Twips::setHeight(fraInitial, 5500);
        Twips::setTop(fraInitial, geometry(fraInitial).top() + 100);
        Twips::setLeft(fraInitial, geometry(fraInitial).left() + 100);
        Twips::setWidth(fraTopN, 9000);
        Twips::setHeight(fraTopN, 5500);
        Twips::setLeft(fraTopN, geometry(fraTopN).left() + 100);
        Twips::setTop(fraTopN, geometry(fraTopN).top() + 150);

        Twips::setHeight(msfPrevTopN, 2000);
        Twips::setWidth(msfPrevTopN, 7000);
        SetScrollBarsBoth(msfPrevTopN);
        Twips::setLeft(cmdNext, 7500);
        Twips::setLeft(cmdPrintTopN, geometry(cmdNext).left());
        Twips::setLeft(cmdSaveTopN, geometry(cmdNext).left());
        Twips::place(msfResult, geometry(msfResult).left(), 2800, 7000, 2600);
        SetScrollBarsBoth(msfResult);
        Twips::place(msfInitial, geometry(msfInitial).left(), 1000, 7000, 4000);
        SetScrollBarsBoth(msfInitial);
        Twips::setLeft(cmdBack, 7500);
        Twips::setLeft(cmdPrintInitial, geometry(cmdBack).left());
        Twips::setLeft(cmdSaveInitial, geometry(cmdBack).left());
    }
    Twips::place(cmdTopNIdeas, geometry(cmdNext).left(), geometry(cmdNext).top() + 480, geometry(cmdNext).width(),
                 geometry(cmdNext).height());
    placeChoicesButtons();
    placeLimitNote();
    placeFindings();
}

void WorksheetTab::placeChoicesButtons() {
    // Right to left from the grids' right edge, each as wide as its caption needs on one line, and
    // above the grid: the note's line has room where the column of buttons has none.
    int right = Twips::geometry(msfPrevTopN).right() + 1;
    for (QPushButton* b : {cmdCompareWith, cmdExportChoices}) {
        const int width = qMax(1335, Twips::fromPixels(b->sizeHint().width(), b));
        Twips::place(b, right - width, 210, width, 360);
        right -= width + 120;
    }
}

void WorksheetTab::placeLimitNote() {
    const QRect grid = msfResult->geometry();
    const int line = lblLimitNote->fontMetrics().height();
    // The frame's bottom line takes its last pixels.
    const int below = fraTopN->height() - 3 - (grid.bottom() + 1);
    if (below >= line) {
        lblLimitNote->setWordWrap(false);
        lblLimitNote->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        lblLimitNote->setGeometry(grid.left(), grid.bottom() + 1, grid.width(), below);
        return;
    }
    // No line free under the grid (the small layout): beside it, under the column of buttons.
    const int top = qMax(grid.top(), cmdTopNIdeas->geometry().bottom() + 8);
    lblLimitNote->setWordWrap(true);
    lblLimitNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblLimitNote->setGeometry(cmdNext->x(), top, fraTopN->width() - 3 - cmdNext->x(), grid.bottom() + 1 - top);
}

void WorksheetTab::Grow(int extraWidth, int extraHeight) {
    if (m_growth.isEmpty()) {
        for (QWidget* w : std::initializer_list<QWidget*>{fraTopN, fraInitial})
            m_growth.add(w, LayoutGrowth::Wider | LayoutGrowth::Taller);
        // The ranked names above, the saved names below: each takes half of the extra height.
        m_growth.add(msfPrevTopN, LayoutGrowth::Wider | LayoutGrowth::HalfTaller);
        m_growth.add(msfResult, LayoutGrowth::Wider | LayoutGrowth::HalfTaller | LayoutGrowth::HalfDown);
        m_growth.add(msfInitial, LayoutGrowth::Wider | LayoutGrowth::Taller);
        for (QWidget* b :
             std::initializer_list<QWidget*>{cmdSaveTopN, cmdPrintTopN, cmdNext, cmdExportChoices, cmdCompareWith,
                                             cmdSaveInitial, cmdPrintInitial, cmdBack, cmdTopNIdeas})
            m_growth.add(b, LayoutGrowth::Right);
    }
    m_growth.apply(extraWidth, extraHeight);
    placeLimitNote();
    placeFindings();
}
