// SPDX-License-Identifier: MIT
// The Worksheet tab's part of the screen layouts, beside the tab's controls and handlers.
#include "worksheets/WorksheetTab.h"

#include "widgets/FlexGrid.h"
#include "widgets/ScreenLayout.h"
#include "widgets/Twips.h"

#include <QGroupBox>
#include <QPushButton>

void WorksheetTab::ApplyLayout(ScreenLayout layout) {
    m_growth.reset();
    const QSize pane = LayoutPaneSize(layout);
    const auto geometry = [](const QWidget* w) { return Twips::geometry(w); };
    if (layout == ScreenLayout::Large) {
        Twips::setWidth(fraInitial, pane.width());
        Twips::setHeight(fraInitial, pane.height() - 600);
        Twips::setWidth(fraTopN, pane.width() - 50);
        Twips::setHeight(fraTopN, pane.height() - 100);
        Twips::setHeight(msfPrevTopN, geometry(msfPrevTopN).height() + 1000);
        Twips::setHeight(msfResult, geometry(msfResult).height() + 1000);
        Twips::setTop(msfResult, geometry(msfResult).top() + 1000);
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
}

void WorksheetTab::Grow(int extraWidth, int extraHeight) {
    if (m_growth.isEmpty()) {
        for (QWidget* w : std::initializer_list<QWidget*>{fraTopN, fraInitial})
            m_growth.add(w, LayoutGrowth::Wider | LayoutGrowth::Taller);
        // The ranked names above, the saved names below: each takes half of the extra height.
        m_growth.add(msfPrevTopN, LayoutGrowth::HalfTaller);
        m_growth.add(msfResult, LayoutGrowth::HalfTaller | LayoutGrowth::HalfDown);
        m_growth.add(msfInitial, LayoutGrowth::Taller);
    }
    m_growth.apply(extraWidth, extraHeight);
}
