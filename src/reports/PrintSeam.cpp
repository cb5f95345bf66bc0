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
} // namespace

void SetPrintHandler(PrintHandler h) {
    handler() = h ? std::move(h) : PrintHandler(PrintWithDialog);
}

void PrintPage(QWebEngineView& view, Prompter& prompter) {
    handler()(view, prompter);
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
    // The engine writes to the printer from a worker until printFinished; should the view go away
    // first, the printer is left alive rather than freed under the worker.
    QObject::connect(
        &view, &QWebEngineView::printFinished, &view,
        [&view, &prompter, printer](bool success) {
            view.setProperty(kPrintingProperty, false);
            delete printer;
            if (!success)
                prompter.critical(QStringLiteral("Failed to print the report!"));
        },
        Qt::SingleShotConnection);
    view.print(printer);
}
