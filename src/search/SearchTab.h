// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class Database;
class QLabel;

// The Search tab, fraInfo(2): list and search criteria, the results grid, ticks, Save and paging.
class SearchTab : public QWidget {
    Q_OBJECT
public:
    SearchTab(Database& db, QWidget* parent = nullptr);

    // Steps of the main window's load that belong to this tab, called in the load's order.
    void InitialiseNameCondition();
    void FillOrigins();
    void SetDefaultOptions();
    void InitialiseAlphabet();
    void setSelectionLimit(const QString& limit) { m_selectionLimit = limit; }
    void setTopN(const QString& topN) { m_topN = topN; }
    QLabel* measuringLabel() const { return m_lblTest; }

signals:
    // Save stored the shortlist: the Worksheet tab takes over.
    void worksheetRequested();

private:
    Database& m_db;
    QLabel* m_lblTest = nullptr;
    QString m_selectionLimit;
    QString m_topN;
};
