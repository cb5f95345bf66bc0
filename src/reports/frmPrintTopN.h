// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class Database;

// The one report preview window: a page built from the store, with its own Print button.
class frmPrintTopN : public QWidget {
    Q_OBJECT
public:
    // Shows the preview of reportType ("TopN" or "Initial"), creating the window on first use;
    // an open window is only brought to the front.
    static frmPrintTopN* ShowPreview(Database& db, const QString& reportType, const QString& topN);

private:
    frmPrintTopN(Database& db, QWidget* parent = nullptr);
    Database& m_db;
};
