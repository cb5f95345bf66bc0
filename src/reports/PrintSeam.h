// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class Prompter;
class QWebEngineView;

// Printing a page goes through one installed function. The real one asks the user with the
// system's print dialog and prints the view's page; tests install one that prints to a PDF file.
using PrintHandler = std::function<void(QWebEngineView& view, Prompter& prompter)>;

// Installs handler; an empty handler puts the real one back.
void SetPrintHandler(PrintHandler handler);
// Prints the page of view through the installed handler.
void PrintPage(QWebEngineView& view, Prompter& prompter);
// The real handler: the print dialog, then the page on the chosen printer or file.
void PrintWithDialog(QWebEngineView& view, Prompter& prompter);
