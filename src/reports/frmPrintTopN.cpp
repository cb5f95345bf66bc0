// SPDX-License-Identifier: MIT
#include "reports/frmPrintTopN.h"

frmPrintTopN::frmPrintTopN(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {}

frmPrintTopN* frmPrintTopN::ShowPreview(Database& db, const QString& reportType, const QString& topN) {
    Q_UNUSED(db);
    Q_UNUSED(reportType);
    Q_UNUSED(topN);
    return nullptr;
}
