// SPDX-License-Identifier: MIT
#include "widgets/LayoutGrowth.h"

#include "widgets/Twips.h"

// Moves and stretches the registered widgets from a snapshot of their twips, which the first apply
// after a reset takes. Adding a control drops the snapshot, since its rectangles are matched to
// the controls by index.
void LayoutGrowth::add(QWidget* control, int edges) {
    m_controls.append({control, edges});
    reset();
}

void LayoutGrowth::reset() {
    m_base.clear();
}

void LayoutGrowth::apply(int extraWidth, int extraHeight) {
    if (m_base.isEmpty())
        for (const Control& c : std::as_const(m_controls))
            m_base.append(Twips::geometry(c.widget));
    const int dx = qMax(0, extraWidth);
    const int dy = qMax(0, extraHeight);
    for (qsizetype i = 0; i < m_controls.size(); ++i) {
        const int e = m_controls.at(i).edges;
        QRect r = m_base.at(i);
        // Down wins over HalfDown when both bits are set; halves drop the odd twip, so dy = 301
        // moves a HalfDown control by 150.
        r.translate((e & Right) ? dx : 0, (e & Down) ? dy : (e & HalfDown) ? dy / 2 : 0);
        r.setWidth(r.width() + ((e & Wider) ? dx : 0));
        r.setHeight(r.height() + ((e & Taller) ? dy : (e & HalfTaller) ? dy / 2 : 0));
        if (r != Twips::geometry(m_controls.at(i).widget))
            Twips::place(m_controls.at(i).widget, r);
    }
}
