// SPDX-License-Identifier: MIT
// The findings panel of the full-name step: how the whole name on the cursor's row reads and sounds.
// Where the layout leaves room under the grid it stands there; elsewhere a button opens it as a strip
// over the part of the grid away from the cursor's row, so that the described sizes stay.
#include "worksheets/WorksheetTab.h"

#include "wholename/WholeNameChecker.h"
#include "wholename/WholeNamePanel.h"
#include "widgets/Controls.h"
#include "widgets/FlexGrid.h"
#include "widgets/Twips.h"
#include "worksheets/Initials.h"
#include "worksheets/WorksheetRules.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>

namespace {
// The least room under the grid (twips) that takes the panel: a name and three lines of findings.
constexpr int kDockedHeight = 1400;
constexpr int kStripHeight = 2400;
} // namespace

void WorksheetTab::buildFindings() {
    m_checker = std::make_unique<WholeNameChecker>(m_db);
    pnlWholeName = new WholeNamePanel(*m_checker, nullptr, Qt::Horizontal, fraInitial);
    cmdFindings = Controls::button(fraInitial, "cmdFindings", "&Findings");
    cmdFindings->setCheckable(true);
    cmdFindings->setAccessibleDescription(QStringLiteral("Shows how the whole name on the cursor's row reads"));
    pnlWholeName->setEmptyText(QStringLiteral("Choose a full name in the grid to see how it reads and sounds."));
    setTabOrder(cmdBack, cmdFindings);
    setTabOrder(cmdFindings, pnlWholeName);

    connect(cmdFindings, &QPushButton::toggled, this, &WorksheetTab::cmdFindings_Click);
    connect(pnlWholeName, &WholeNamePanel::closeRequested, this, [this] {
        if (!m_findingsDocked) {
            cmdFindings->setChecked(false);
            msfInitial->setFocus();
        }
    });
    connect(msfInitial, &QTableWidget::currentCellChanged, this, [this](int row) { showFindings(row + 1); });
    // After the tab's own handler, which has taken the edited text into the row.
    connect(msfInitial, &FlexGrid::afterEdit, this, [this](int row) { showFindings(row); });
    connect(msfInitial, &FlexGrid::editTextChanged, this,
            [this](int row, int col, const QString& text) { showFindings(row, true, col, text); });
    placeFindings();
}

void WorksheetTab::showFindings(int row, bool soon, int editedCol, const QString& edited) {
    if (!pnlWholeName)
        return;
    if (row < 1 || row > m_fullNames.size()) {
        pnlWholeName->showWholeName({}, {}, {});
        return;
    }
    InitialRow shown = m_fullNames.at(row - 1);
    if (editedCol >= 0) {
        // The editor's text as the cell will keep it.
        if (QString* field = WorksheetRules::FieldAt(shown, editedCol))
            *field = CutNameText(CleanNameText(edited));
    }
    // A ranked first name is said and counted as the catalogue has it for its sex.
    QString sex;
    for (const TopNRow& r : std::as_const(m_ranked))
        if (r.name.compare(shown.first.trimmed(), Qt::CaseInsensitive) == 0)
            sex = r.sex;
    pnlWholeName->showWholeName(shown.first, shown.middle, shown.last, sex, soon);
    if (!m_findingsDocked && cmdFindings->isChecked())
        placeFindings();
}

void WorksheetTab::cmdFindings_Click(bool open) {
    if (m_findingsDocked)
        return;
    if (open)
        showFindings(msfInitial->row());
    placeFindings();
}

void WorksheetTab::placeFindings() {
    if (!pnlWholeName)
        return;
    const QRect grid = Twips::geometry(msfInitial);
    const QRect back = Twips::geometry(cmdBack);
    const int below = Twips::geometry(fraInitial).height() - (grid.bottom() + 1);
    m_findingsDocked = below >= kDockedHeight;
    cmdFindings->setVisible(!m_findingsDocked);
    if (m_findingsDocked) {
        // Under the grid, as wide as the grid and its column of buttons.
        const int top = grid.bottom() + 1 + 60;
        Twips::place(pnlWholeName, grid.left(), top, back.right() + 1 - grid.left(), below - 60 - 120);
        pnlWholeName->show();
        return;
    }
    Twips::place(cmdFindings, back.left(), back.top() + 480, back.width(), back.height());
    pnlWholeName->setVisible(cmdFindings->isChecked());
    if (!cmdFindings->isChecked())
        return;
    // Over the grid's lower part, or its upper part when the cursor's row is down there.
    const QRect g = msfInitial->geometry();
    const int header = msfInitial->horizontalHeader()->height() + msfInitial->frameWidth();
    const int height = qMin(Twips::toPixels(kStripHeight, msfInitial), g.height() - header);
    QRect strip(g.left(), g.bottom() + 1 - height, g.width(), height);
    const int row = msfInitial->row();
    const QRect cell = row >= 1 ? msfInitial->visualRect(msfInitial->model()->index(row - 1, 0)) : QRect();
    const int cellTop = g.top() + msfInitial->viewport()->y() + cell.top();
    const int cellBottom = g.top() + msfInitial->viewport()->y() + cell.bottom();
    if (cell.isValid() && cellBottom >= strip.top()) {
        // Above the row or below it, wherever more of the strip fits.
        const int overRow = qMin(height, cellTop - (g.top() + header));
        const int underRow = qMin(height, g.bottom() - cellBottom);
        if (overRow >= underRow)
            strip = QRect(g.left(), g.top() + header, g.width(), qMax(0, overRow));
        else
            strip = QRect(g.left(), g.bottom() + 1 - underRow, g.width(), qMax(0, underRow));
    }
    pnlWholeName->setGeometry(strip);
    pnlWholeName->raise();
}
