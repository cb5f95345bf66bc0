// SPDX-License-Identifier: MIT
#include "worksheets/WorksheetTab.h"

#include "data/Database.h"

#include <QLabel>

WorksheetTab::WorksheetTab(Database& db, QLabel* measuringLabel, QWidget* parent)
    : QWidget(parent), m_db(db), m_lblTest(measuringLabel) {
    setObjectName(QStringLiteral("fraInfo(3)"));
}

void WorksheetTab::Activate() { CheckResultTable(); }

void WorksheetTab::CheckResultTable() {}
