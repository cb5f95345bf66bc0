// SPDX-License-Identifier: MIT
#include "reports/PrintSeam.h"

#include "data/Prompter.h"

#include <QPrintDialog>
#include <QPrinter>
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
    view.print(&printer);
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
