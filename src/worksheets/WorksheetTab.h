// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class Database;
class QLabel;

// The Worksheet tab, fraInfo(3): the Top-N ranking (step 1) and the full names (step 2).
class WorksheetTab : public QWidget {
    Q_OBJECT
public:
    WorksheetTab(Database& db, QLabel* measuringLabel, QWidget* parent = nullptr);

    void setTopN(const QString& topN) { m_topN = topN; }
    void setSelectionLimit(const QString& limit) { m_selectionLimit = limit; }
    void setGridEditGuard(bool on) { m_gridEditGuard = on; }

    // What showing the tab does: the caption of lblTopNNote, then CheckResultTable.
    void Activate();
    void CheckResultTable();

signals:
    // A Print Preview button passed its checks: "TopN" or "Initial".
    void printPreviewRequested(const QString& reportType);

private:
    Database& m_db;
    QLabel* m_lblTest;
    QString m_topN;
    QString m_selectionLimit;
    bool m_gridEditGuard = false;
};
