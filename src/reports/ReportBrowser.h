// SPDX-License-Identifier: MIT
#pragma once

#include <QTextBrowser>

class QPrinter;
class QTextDocument;

// The report page as the preview shows and prints it: the builders' HTML in Qt's text browser, under
// a style sheet of the display. Its text cannot be selected, and the columns of its tables are sized
// so that a word breaks only when it cannot fit its cell on its own.
class ReportBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit ReportBrowser(QWidget* parent = nullptr);

    // Shows the page text as it is.
    void setReport(const QString& html);
    // Paints the page on printer, laid out anew for its page and within its page ranges; false when the
    // printer could not be painted on (a file that cannot be written, say).
    bool printTo(QPrinter& printer) const;

    // The local file that an image address of the page names. The page writes the logo as its folder's
    // file address followed by "\logocust.jpg": that last backslash reads as a path separator.
    static QString ImageFile(const QUrl& url);
    // Sizes the columns of every table of document for a page width of width.
    static void FitTables(QTextDocument& document, qreal width);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitToWidth();

    qreal m_fittedWidth = -1;
};
