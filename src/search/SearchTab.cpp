// SPDX-License-Identifier: MIT
#include "search/SearchTab.h"

#include "data/Database.h"

#include <QLabel>

SearchTab::SearchTab(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("fraInfo(2)"));
    m_lblTest = new QLabel(this);
    m_lblTest->setObjectName(QStringLiteral("lblTest"));
    m_lblTest->setWordWrap(true);
    m_lblTest->hide();
}

void SearchTab::InitialiseNameCondition() {}
void SearchTab::FillOrigins() {}
void SearchTab::SetDefaultOptions() {}
void SearchTab::InitialiseAlphabet() {}
