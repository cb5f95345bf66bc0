// SPDX-License-Identifier: MIT
#include "together/FileChooser.h"

#include <QFileDialog>

namespace {
class DialogFileChooser : public FileChooser {
public:
    QString saveFileName(QWidget* parent, const QString& caption, const QString& suggestedPath,
                         const QString& filter) override {
        return QFileDialog::getSaveFileName(parent, caption, suggestedPath, filter);
    }
    QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override {
        return QFileDialog::getOpenFileName(parent, caption, folder, filter);
    }
};

// Null while the file dialogs are in use. The pointer is only borrowed, so an installed chooser
// must live until another one, or nullptr, replaces it.
FileChooser* s_installed = nullptr;
} // namespace

FileChooser& CurrentFileChooser() {
    // Made on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static DialogFileChooser dialogs;
    return s_installed ? *s_installed : dialogs;
}

void SetFileChooser(FileChooser* chooser) {
    s_installed = chooser;
}
