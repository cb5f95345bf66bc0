// SPDX-License-Identifier: MIT
#include "reports/PrintSeam.h"

#include "data/Prompter.h"
#include "reports/ReportBrowser.h"

#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QUuid>

namespace {
// Routes a report print through one replaceable handler kept for the whole process, by default the
// one that shows the print dialog. From the dialog, the job goes one of three ways: into a PDF
// file, through a temporary PDF handed to lp, or painted straight onto the printer. Both PDF
// routes share one writer, and every route that gets past the dialog reports through the same
// closing step. The spooler route ends later, from the event loop, so its caller gets control back
// before the outcome is known.
PrintHandler& handler() {
    static PrintHandler h = PrintWithDialog;
    return h;
}

// The message comes before the callback, so done must not report a failure again. An empty done is
// allowed.
void finish(Prompter& prompter, const PrintDone& done, bool success) {
    if (!success)
        prompter.critical(QStringLiteral("Failed to print the report!"));
    if (done)
        done(success);
}

// The report as a PDF file: Qt's PDF writer keeps the text as text and embeds the fonts it uses.
bool writePdf(const ReportBrowser& view, const QString& filePath, const QPageLayout& layout,
              const QPageRanges& ranges) {
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(filePath);
    pdf.setPageLayout(layout);
    pdf.setPageRanges(ranges);
    pdf.setCreator(QStringLiteral("Quillory"));
    return view.printTo(pdf);
}
} // namespace

void SetPrintHandler(PrintHandler h) {
    // Calling an empty std::function throws, so an empty handler is replaced here and PrintPage
    // can call without a check.
    handler() = h ? std::move(h) : PrintHandler(PrintWithDialog);
}

void PrintPage(ReportBrowser& view, Prompter& prompter) {
    handler()(view, prompter);
}

QPageLayout ReportPageLayout() {
    // A4 is 210 by 297 mm, so the 15 mm margins leave 180 by 267 mm for the report.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

void PrintToPdfFile(const ReportBrowser& view, Prompter& prompter, const QString& filePath, const QPageLayout& layout,
                    const QPageRanges& ranges, PrintDone done) {
    finish(prompter, done, writePdf(view, filePath, layout, ranges));
}

void PrintOnPrinter(ReportBrowser& view, Prompter& prompter, QPrinter& printer, PrintDone done) {
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        PrintToPdfFile(view, prompter, printer.outputFileName(), printer.pageLayout(), printer.pageRanges(),
                       std::move(done));
        return;
    }
    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    if (printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty() && !lp.isEmpty()) {
        SpoolerJob job{printer.printerName(), printer.copyCount(), QStringLiteral("one-sided")};
        // Automatic duplex counts as long edge; without duplex the job keeps "one-sided".
        if (printer.duplex() == QPrinter::DuplexLongSide || printer.duplex() == QPrinter::DuplexAuto)
            job.sides = QStringLiteral("two-sided-long-edge");
        else if (printer.duplex() == QPrinter::DuplexShortSide)
            job.sides = QStringLiteral("two-sided-short-edge");
        PrintThroughSpooler(view, prompter, job, printer.pageLayout(), printer.pageRanges(), std::move(done));
        return;
    }
    finish(prompter, done, view.printTo(printer));
}

void PrintThroughSpooler(ReportBrowser& view, Prompter& prompter, const SpoolerJob& job, const QPageLayout& layout,
                         const QPageRanges& ranges, PrintDone done) {
    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    // The random name keeps jobs that overlap from writing over each other's file.
    const QString pdf =
        QDir(QDir::tempPath())
            .filePath(QStringLiteral("quillory-report-%1.pdf").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    // The PDF is written before lp is checked, so either failure may leave a file to remove.
    if (!writePdf(view, pdf, layout, ranges) || lp.isEmpty()) {
        QFile::remove(pdf);
        finish(prompter, done, false);
        return;
    }
    // The printer's name and the file go to lp as arguments of their own, never through a shell;
    // "--" ends the options, so that no name can be read as one.
    auto* spooler = new QProcess(&view);
    // prompter is held by reference and must outlive the job. Success means that lp exited
    // normally with code 0, not that the paper is out.
    QObject::connect(spooler, &QProcess::finished, &view,
                     [&prompter, spooler, pdf, done](int code, QProcess::ExitStatus status) {
                         QFile::remove(pdf);
                         spooler->deleteLater();
                         finish(prompter, done, status == QProcess::NormalExit && code == 0);
                     });
    QObject::connect(spooler, &QProcess::errorOccurred, &view,
                     [&prompter, spooler, pdf, done](QProcess::ProcessError error) {
                         // Other errors, such as a crash, also lead to finished; handling them
                         // here too would call done twice.
                         if (error != QProcess::FailedToStart)
                             return;
                         QFile::remove(pdf);
                         spooler->deleteLater();
                         finish(prompter, done, false);
                     });
    // Page ranges are not passed on, because the PDF already holds only the chosen pages: for 2-3
    // it has two.
    spooler->start(lp, {QStringLiteral("-d"), job.printer, QStringLiteral("-n"), QString::number(qMax(1, job.copies)),
                        QStringLiteral("-o"), QStringLiteral("sides=") + job.sides, QStringLiteral("--"), pdf});
}

void PrintWithDialog(ReportBrowser& view, Prompter& prompter) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, view.window());
    // Cancelling is not a failure, so nothing is told.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Printing a file or a printer is done before this returns but for the spooler's run, which
    // needs no printer.
    PrintOnPrinter(view, prompter, printer, {});
}
