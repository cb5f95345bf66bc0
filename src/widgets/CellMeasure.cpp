// SPDX-License-Identifier: MIT
#include "widgets/CellMeasure.h"

#include "widgets/LayoutUtils.h"

#include <QLabel>

// Makes the label once and reuses it for each fit; without the explicit hide it would appear
// together with its parent.
CellMeasure::CellMeasure(QWidget* parent) : m_label(new QLabel(parent)) {
    m_label->setObjectName(QStringLiteral("lblCellMeasure"));
    m_label->setWordWrap(true);
    m_label->hide();
}

void CellMeasure::fitRows(FlexGrid* grid, QWidget* window, int first, int last) const {
    FitRowHeights(grid, m_label, window, first, last);
}
