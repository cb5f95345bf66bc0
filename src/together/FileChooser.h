// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

// Every file the user picks for the choices files goes through a FileChooser, so that tests can
// answer the choice as they answer message boxes. The real one shows the system's file dialogs.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The file to write, offered as suggestedPath; empty when the user cancelled.
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& suggestedPath,
                                 const QString& filter) = 0;
    // The file to read, starting in folder; empty when the user cancelled.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter) = 0;
};

// The chooser the windows ask: the installed one, else the file dialogs.
FileChooser& CurrentFileChooser();
// Installs chooser (not owned); nullptr puts the file dialogs back.
void SetFileChooser(FileChooser* chooser);
