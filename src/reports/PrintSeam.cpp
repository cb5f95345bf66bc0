// SPDX-License-Identifier: MIT
#include "reports/PrintSeam.h"

#include "data/Prompter.h"

#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QUuid>
#include <QWebEngineView>

namespace {
constexpr const char* kPrintingProperty = "quilloryPrinting";

PrintHandler& handler() {
    static PrintHandler h = PrintWithDialog;
    return h;
}

void finish(Prompter& prompter, const PrintDone& done, bool success) {
    if (!success)
        prompter.critical(QStringLiteral("Failed to print the report!"));
    if (done)
        done(success);
}
} // namespace

void SetPrintHandler(PrintHandler h) {
    handler() = h ? std::move(h) : PrintHandler(PrintWithDialog);
}

void PrintPage(QWebEngineView& view, Prompter& prompter) {
    handler()(view, prompter);
}

QPageLayout ReportPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

void PrintToPdfFile(QWebEngineView& view, Prompter& prompter, const QString& filePath, const QPageLayout& layout,
                    const QPageRanges& ranges, PrintDone done) {
    // The engine writes the file itself, keeping the text as text; its printing to a QPrinter
    // would paint every page as a picture.
    QObject::connect(
        &view, &QWebEngineView::pdfPrintingFinished, &view,
        [&prompter, done = std::move(done)](const QString&, bool success) { finish(prompter, done, success); },
        Qt::SingleShotConnection);
    view.printToPdf(filePath, layout, ranges);
}

void PrintOnPrinter(QWebEngineView& view, Prompter& prompter, QPrinter& printer, PrintDone done) {
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        PrintToPdfFile(view, prompter, printer.outputFileName(), printer.pageLayout(), printer.pageRanges(),
                       std::move(done));
        return;
    }
    QObject::connect(
        &view, &QWebEngineView::printFinished, &view,
        [&prompter, done = std::move(done)](bool success) { finish(prompter, done, success); },
        Qt::SingleShotConnection);
    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    if (printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty() && !lp.isEmpty()) {
        SpoolerJob job{printer.printerName(), printer.copyCount(), QStringLiteral("one-sided")};
        if (printer.duplex() == QPrinter::DuplexLongSide || printer.duplex() == QPrinter::DuplexAuto)
            job.sides = QStringLiteral("two-sided-long-edge");
        else if (printer.duplex() == QPrinter::DuplexShortSide)
            job.sides = QStringLiteral("two-sided-short-edge");
        PrintThroughSpooler(view, prompter, job, printer.pageLayout(), printer.pageRanges(), std::move(done));
        return;
    }
    view.print(&printer);
}

void PrintThroughSpooler(QWebEngineView& view, Prompter& prompter, const SpoolerJob& job, const QPageLayout& layout,
                         const QPageRanges& ranges, PrintDone done) {
    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    const QString pdf =
        QDir(QDir::tempPath())
            .filePath(QStringLiteral("quillory-report-%1.pdf").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    QObject::connect(
        &view, &QWebEngineView::pdfPrintingFinished, &view,
        [&prompter, &view, job, lp, pdf, done = std::move(done)](const QString&, bool written) {
            if (!written || lp.isEmpty()) {
                QFile::remove(pdf);
                finish(prompter, done, false);
                return;
            }
            // The printer's name and the file go to lp as arguments of their own, never through a shell;
            // "--" ends the options, so that no name can be read as one.
            auto* spooler = new QProcess(&view);
            QObject::connect(spooler, &QProcess::finished, &view,
                             [&prompter, spooler, pdf, done](int code, QProcess::ExitStatus status) {
                                 QFile::remove(pdf);
                                 spooler->deleteLater();
                                 finish(prompter, done, status == QProcess::NormalExit && code == 0);
                             });
            QObject::connect(spooler, &QProcess::errorOccurred, &view,
                             [&prompter, spooler, pdf, done](QProcess::ProcessError error) {
                                 if (error != QProcess::FailedToStart)
                                     return;
                                 QFile::remove(pdf);
                                 spooler->deleteLater();
                                 finish(prompter, done, false);
                             });
            spooler->start(lp, {QStringLiteral("-d"), job.printer, QStringLiteral("-n"),
                                QString::number(qMax(1, job.copies)), QStringLiteral("-o"),
                                QStringLiteral("sides=") + job.sides, QStringLiteral("--"), pdf});
        },
        Qt::SingleShotConnection);
    view.printToPdf(pdf, layout, ranges);
}

void PrintWithDialog(QWebEngineView& view, Prompter& prompter) {
    // The engine prints one job a view at a time; a second request while one runs would be lost.
    if (view.property(kPrintingProperty).toBool())
        return;
    auto* printer = new QPrinter(QPrinter::HighResolution);
    QPrintDialog dialog(printer, view.window());
    if (dialog.exec() != QDialog::Accepted) {
        delete printer;
        return;
    }
    view.setProperty(kPrintingProperty, true);
    // The engine writes to the printer from a worker until the job ends; should the view go away
    // first, the printer is left alive rather than freed under the worker.
    PrintOnPrinter(view, prompter, *printer, [&view, printer](bool) {
        view.setProperty(kPrintingProperty, false);
        delete printer;
    });
}
