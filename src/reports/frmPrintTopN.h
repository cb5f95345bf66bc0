// SPDX-License-Identifier: MIT
#pragma once

#include "reports/ReportType.h"

#include <QString>
#include <QWidget>

class Database;
class QPushButton;
class ReportBrowser;

// The one report preview window: a page built from the store in a text browser, with the window's
// own Print button under it and a preview of the printed pages beside it. While it is open, the context menu is kept
// shut in every HTML pane of the program.
class frmPrintTopN : public QWidget {
    Q_OBJECT
public:
    // Shows the preview of reportType, creating the window on first use; an open window is only
    // brought to the front, with its page unchanged.
    static frmPrintTopN* ShowPreview(Database& db, ReportType reportType, const QString& topN);
    // The open preview window, or nullptr.
    static frmPrintTopN* Instance();

    ~frmPrintTopN() override;

    ReportType reportType() const { return m_reportType; }
    // Sizes the browser for a screen of width x height pixels, with the button row under it.
    void SizeForScreen(short width, short height);

signals:
    // The report page has been put into the browser.
    void reportBuilt();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    frmPrintTopN(Database& db, ReportType reportType, const QString& topN);
    void Form_Load();
    void Form_Unload();
    void WebBrowser1_DocumentComplete();
    void BuildReportHtml();
    void cmdPrint_Click();
    void cmdPreview_Click();

    Database& m_db;
    ReportType m_reportType;
    QString m_topN;
    ReportBrowser* WebBrowser1;
    QPushButton* cmdPrint;
    QPushButton* cmdPreview;
    bool m_built = false;
};
