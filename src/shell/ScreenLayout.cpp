// SPDX-License-Identifier: MIT
#include "shell/ScreenLayout.h"

#include "widgets/Twips.h"

#include <QAbstractScrollArea>
#include <QWidget>

namespace {
// One control of the main window by name, with its twips read and written as the layouts need.
class Control {
public:
    // Searches all levels below the window. A name that is not found leaves a null pointer, with
    // which the getters give 0 and the setters do nothing.
    Control(QWidget* window, const char* name) : m_w(window->findChild<QWidget*>(QString::fromLatin1(name))) {}
    explicit operator bool() const { return m_w != nullptr; }

    // The getters read the widget afresh at each call, so a value read after a setter is the new
    // one. The layouts depend on this when they place one control by another.
    int left() const { return m_w ? Twips::geometry(m_w).left() : 0; }
    int top() const { return m_w ? Twips::geometry(m_w).top() : 0; }
    int width() const { return m_w ? Twips::geometry(m_w).width() : 0; }
    int height() const { return m_w ? Twips::geometry(m_w).height() : 0; }

    void setLeft(int v) const {
        if (m_w)
            Twips::setLeft(m_w, v);
    }
    void setTop(int v) const {
        if (m_w)
            Twips::setTop(m_w, v);
    }
    void setWidth(int v) const {
        if (m_w)
            Twips::setWidth(m_w, v);
    }
    void setHeight(int v) const {
        if (m_w)
            Twips::setHeight(m_w, v);
    }
    // The grid's further setting of the small layout: both scroll bars, shown when needed.
    void setScrollBarsBoth() const {
        // The cast gives null both for a missing control and for one that does not scroll, and
        // then nothing is set.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(m_w)) {
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        }
    }

private:
    // Not owned; the window's widget tree keeps it.
    QWidget* m_w;
};

// The number in brackets is part of the object name and is matched as plain text.
constexpr const char* kFrames[] = {"fraInfo(0)", "fraInfo(1)", "fraInfo(2)", "fraInfo(3)", "fraInfo(4)", "fraInfo(5)"};
} // namespace

// Large needs both measures; below that, height alone decides. So 1366 x 768 is Large, 1280 x 720
// is Designed, and 1920 x 599 is Small however wide it is.
ScreenLayout ChooseScreenLayout(short width, short height) {
    if (width >= 1024 && height >= 768)
        return ScreenLayout::Large;
    if (height >= 600)
        return ScreenLayout::Designed;
    return ScreenLayout::Small;
}

// Enlarges the designed layout. Several controls are moved or grown from where they stand, so this
// is meant for one run on the designed places: a second would add the same amounts again.
void ApplyLargeLayout(QWidget* window) {
    auto c = [window](const char* name) { return Control(window, name); };
    c("tabInfo").setWidth(15000);
    c("tabInfo").setHeight(11000);
    for (const char* frame : kFrames) {
        c(frame).setWidth(14800);
        c(frame).setHeight(10500);
    }
    // The measure for the panes and frames that follow, so it must be sized before they read it,
    // and it must exist: a missing control would give them 0.
    const Control things = c("dhtmThings");
    things.setWidth(14600);
    things.setHeight(10000);
    for (const char* pane : {"dhtmPopular", "dhtmHelp"}) {
        c(pane).setWidth(things.width());
        c(pane).setHeight(things.height());
    }
    c("fraSearch").setWidth(things.width());
    // From the 10000 set above this gives 8250; in the same way fraInitial gets 9400, fraTopN 9900
    // and msSearchList 7000.
    c("fraSearch").setHeight(things.height() - 1750);
    c("fraInitial").setWidth(things.width());
    c("fraInitial").setHeight(things.height() - 600);
    c("fraSearchSorting").setWidth(things.width());
    c("fraTopN").setWidth(things.width() - 50);
    c("fraTopN").setHeight(things.height() - 100);
    c("msSearchList").setHeight(things.height() - 3000);
    const Control prevTopN = c("msfPrevTopN");
    prevTopN.setHeight(prevTopN.height() + 1000);
    const Control result = c("msfResult");
    result.setHeight(result.height() + 1000);
    // Moved down by the same 1000 that msfPrevTopN has just gained in height. As it grows by 1000
    // too, its lower edge ends 2000 further down.
    result.setTop(result.top() + 1000);
    const Control selected = c("lblRecSelected");
    // Moved before the loop, because the other controls of the row copy its new top.
    selected.setTop(selected.top() + 2200);
    for (const char* name :
         {"lblPage", "lblLRecSelected", "lblRecStatus", "cmdPageUp", "cmdPageDown", "cmdFirstPage", "cmdLastPage"})
        c(name).setTop(selected.top());
}

// Rearranges the designed layout for a low screen. Most sizes are fixed numbers, but some controls
// are shifted from their current place, so this too is meant for a single run on the designed
// layout, not after the large one.
void ApplySmallLayout(QWidget* window) {
    auto c = [window](const char* name) { return Control(window, name); };
    c("tabInfo").setWidth(9400);
    c("tabInfo").setHeight(6300);
    for (const char* frame : kFrames) {
        c(frame).setWidth(9200);
        c(frame).setHeight(5900);
    }
    const Control things = c("dhtmThings");
    things.setWidth(9000);
    things.setHeight(5500);
    for (const char* pane : {"dhtmPopular", "dhtmHelp"}) {
        c(pane).setWidth(things.width());
        c(pane).setHeight(things.height());
    }
    c("fraSearch").setWidth(things.width());
    // 5500 less 4000 leaves 1500 for the search fields, which is why the origin field and the
    // buttons are regrouped below.
    c("fraSearch").setHeight(things.height() - 4000);
    const Control initial = c("fraInitial");
    initial.setWidth(9000);
    initial.setHeight(5500);
    initial.setTop(initial.top() + 100);
    initial.setLeft(initial.left() + 100);
    c("fraSearchSorting").setWidth(things.width());

    const Control origin = c("cboOrigin");
    // Takes the left edge of txtMeaning and goes 700 lower; its label does the same with
    // lblSCMeaning, so the two stay together.
    origin.setLeft(c("txtMeaning").left());
    origin.setTop(origin.top() + 700);
    const Control originLabel = c("lblSCOrigin");
    originLabel.setLeft(c("lblSCMeaning").left());
    originLabel.setTop(originLabel.top() + 700);
    c("chkSelected").setLeft(5500);
    // The label's top already includes the 700, so the check box and both buttons land on the
    // origin's new row. Reading it before the move would put them 700 too high.
    c("chkSelected").setTop(originLabel.top());
    c("cmdSearch").setLeft(4000);
    c("cmdSearch").setTop(originLabel.top());
    c("cmdSave").setLeft(7000);
    c("cmdSave").setTop(originLabel.top());

    const Control topN = c("fraTopN");
    topN.setWidth(9000);
    topN.setHeight(5500);
    topN.setLeft(topN.left() + 100);
    topN.setTop(topN.top() + 150);

    const Control list = c("msSearchList");
    list.setHeight(2500);
    list.setWidth(9000);
    // With its height of 2500 the list ends at 5300, short of the 5500 given to the record row
    // below.
    list.setTop(2800);
    list.setScrollBarsBoth();
    const Control prevTopN = c("msfPrevTopN");
    prevTopN.setHeight(2000);
    prevTopN.setWidth(7000);
    prevTopN.setScrollBarsBoth();
    const Control next = c("cmdNext");
    // The grids of this layout are 7000 wide, so a column of buttons at 7500 stands clear of them.
    next.setLeft(7500);
    c("cmdPrintTopN").setLeft(next.left());
    c("cmdSaveTopN").setLeft(next.left());
    const Control result = c("msfResult");
    result.setHeight(2600);
    result.setWidth(7000);
    // msfPrevTopN is now 2000 high, and this grid runs from 2800 to 5400.
    result.setTop(2800);
    result.setScrollBarsBoth();
    const Control initials = c("msfInitial");
    initials.setHeight(4000);
    initials.setWidth(7000);
    initials.setTop(1000);
    initials.setScrollBarsBoth();
    const Control back = c("cmdBack");
    back.setLeft(7500);
    c("cmdPrintInitial").setLeft(back.left());
    c("cmdSaveInitial").setLeft(back.left());

    const Control selected = c("lblRecSelected");
    selected.setTop(5500);
    selected.setLeft(selected.left() - 3000);
    // Only the top changes here: this label keeps its left edge, so it stays out of the loop that
    // shifts the rest of the row 3000 to the left.
    c("lblRecStatus").setTop(selected.top());
    for (const char* name : {"lblPage", "lblLRecSelected", "cmdPageUp", "cmdPageDown", "cmdFirstPage", "cmdLastPage"}) {
        const Control control = c(name);
        control.setTop(selected.top());
        control.setLeft(control.left() - 3000);
    }
}
