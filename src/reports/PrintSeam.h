// SPDX-License-Identifier: MIT
#pragma once

#include <QPageLayout>
#include <QPageRanges>
#include <QString>

#include <functional>

class Prompter;
class QPrinter;
class ReportBrowser;

// Printing the report goes through one installed function. The real one asks the user with the
// system's print dialog and prints the report on the printer or file chosen; tests install one that
// prints to a PDF file.
using PrintHandler = std::function<void(ReportBrowser& view, Prompter& prompter)>;

// Installs handler; an empty handler puts the real one back.
void SetPrintHandler(PrintHandler handler);
// Prints the report of view through the installed handler.
void PrintPage(ReportBrowser& view, Prompter& prompter);
// The real handler: the print dialog, then the report on the chosen printer or file.
void PrintWithDialog(ReportBrowser& view, Prompter& prompter);

// Called once a print job has ended, with whether it succeeded; a failure has been told already.
using PrintDone = std::function<void(bool success)>;

// The page layout of a report printed to a file without a print dialog.
QPageLayout ReportPageLayout();

// Writes the report of view as a PDF file of text with its fonts embedded, laid out for layout's
// page; a failure is told through prompter.
void PrintToPdfFile(const ReportBrowser& view, Prompter& prompter, const QString& filePath, const QPageLayout& layout,
                    const QPageRanges& ranges, PrintDone done);
// A print job for the system's spooler: the printer by name, its copies and sides.
struct SpoolerJob {
    QString printer;
    int copies = 1;
    QString sides; // "one-sided", "two-sided-long-edge" or "two-sided-short-edge"
};

// Prints the report of view on printer: a printer that writes a PDF file gets that file from
// PrintToPdfFile, with the printer's page layout and ranges; a system printer gets the same PDF
// through the spooler (PrintThroughSpooler) when its "lp" command is at hand, and is painted on
// directly only without it.
void PrintOnPrinter(ReportBrowser& view, Prompter& prompter, QPrinter& printer, PrintDone done);
// Writes the report as a PDF of text into a temporary file and hands it to the spooler's "lp" command
// (found on PATH, run as a program of its own), which prints it as text; the file goes afterwards.
void PrintThroughSpooler(ReportBrowser& view, Prompter& prompter, const SpoolerJob& job, const QPageLayout& layout,
                         const QPageRanges& ranges, PrintDone done);
