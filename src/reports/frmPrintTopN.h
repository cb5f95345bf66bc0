// SPDX-License-Identifier: MIT
#pragma once

#include "reports/ReportType.h"

#include <QString>
#include <QWidget>

class Database;
class WebEngine;

// The one report preview window: a page built from the store, with its own Print button. While it
// is open, the browser's context menu is kept shut in every HTML pane of the program.
class frmPrintTopN : public QWidget {
    Q_OBJECT
public:
    // Shows the preview of reportType, creating the window on first use; an open window is only
    // brought to the front, with its page unchanged. Without the browser engine the preview is
    // refused with a message, and the answer is nullptr.
    static frmPrintTopN* ShowPreview(Database& db, ReportType reportType, const QString& topN);
    // The open preview window, or nullptr.
    static frmPrintTopN* Instance();

    ~frmPrintTopN() override;

    ReportType reportType() const { return m_reportType; }
    // Sizes the browser for a screen of width x height pixels.
    void SizeForScreen(short width, short height);

signals:
    // The report page has been put into the browser.
    void reportBuilt();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    frmPrintTopN(Database& db, WebEngine& web, ReportType reportType, const QString& topN);
    void Form_Load();
    void Form_Unload();
    void WebBrowser1_DocumentComplete(bool ok);
    void BuildReportHtml();
    // Hands the browser over to the next preview window.
    void KeepView();

    Database& m_db;
    WebEngine& m_web;
    ReportType m_reportType;
    QString m_topN;
    QWidget* WebBrowser1; // a browser view of m_web
    bool m_built = false;
};
