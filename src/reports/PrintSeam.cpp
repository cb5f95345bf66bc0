// SPDX-License-Identifier: MIT
#include "reports/PrintSeam.h"

#include "data/Prompter.h"
#include "web/WebEngine.h"
#include "web/WebModule.h"

#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QUuid>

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

// A view exists only once the engine is loaded; without one the job fails as any failed job does.
WebEngine* engineFor(Prompter& prompter, const PrintDone& done) {
    WebEngine* web = WebModule::Loaded();
    if (!web)
        finish(prompter, done, false);
    return web;
}
} // namespace

void SetPrintHandler(PrintHandler h) {
    handler() = h ? std::move(h) : PrintHandler(PrintWithDialog);
}

void PrintPage(QWidget& view, Prompter& prompter) {
    handler()(view, prompter);
}

QPageLayout ReportPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

void PrintToPdfFile(QWidget& view, Prompter& prompter, const QString& filePath, const QPageLayout& layout,
                    const QPageRanges& ranges, PrintDone done) {
    // The engine writes the file itself, keeping the text as text; its printing to a QPrinter
    // would paint every page as a picture.
    WebEngine* web = engineFor(prompter, done);
    if (!web)
        return;
    web->printToPdf(&view, filePath, layout, ranges,
                    [&prompter, done = std::move(done)](bool success) { finish(prompter, done, success); });
}

void PrintOnPrinter(QWidget& view, Prompter& prompter, QPrinter& printer, PrintDone done) {
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        PrintToPdfFile(view, prompter, printer.outputFileName(), printer.pageLayout(), printer.pageRanges(),
                       std::move(done));
        return;
    }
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
    WebEngine* web = engineFor(prompter, done);
    if (!web)
        return;
    web->print(&view, &printer, [&prompter, done = std::move(done)](bool success) { finish(prompter, done, success); });
}

void PrintThroughSpooler(QWidget& view, Prompter& prompter, const SpoolerJob& job, const QPageLayout& layout,
                         const QPageRanges& ranges, PrintDone done) {
    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    const QString pdf =
        QDir(QDir::tempPath())
            .filePath(QStringLiteral("quillory-report-%1.pdf").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    WebEngine* web = engineFor(prompter, done);
    if (!web)
        return;
    web->printToPdf(&view, pdf, layout, ranges, [&prompter, &view, job, lp, pdf, done = std::move(done)](bool written) {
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
        spooler->start(lp,
                       {QStringLiteral("-d"), job.printer, QStringLiteral("-n"), QString::number(qMax(1, job.copies)),
                        QStringLiteral("-o"), QStringLiteral("sides=") + job.sides, QStringLiteral("--"), pdf});
    });
}

void PrintWithDialog(QWidget& view, Prompter& prompter) {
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
