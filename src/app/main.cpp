// SPDX-License-Identifier: MIT
#include "data/Database.h"
#include "data/InstalledFiles.h"
#include "data/ProgramEnd.h"
#include "shell/PackagedStart.h"
#include "shell/QuilloryApp.h"
#include "widgets/MessageBoxPrompter.h"

#include <QApplication>
#include <QIcon>
#include <optional>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillory"));
    QApplication::setDesktopFileName(QStringLiteral("org.quillory.Quillory"));
    QIcon icon = QIcon::fromTheme(QStringLiteral("org.quillory.Quillory"));
    if (icon.isNull()) {
        icon.addFile(QStringLiteral(":/icons/quillory-48.png"));
        icon.addFile(QStringLiteral(":/icons/quillory-256.png"));
    }
    QApplication::setWindowIcon(icon);
    MessageBoxPrompter prompter;
    // A program beside its store uses that folder; a packaged one keeps the store in the user's data folder.
    const QString programFolder = QApplication::applicationDirPath();
    const QString folder = InstalledFiles::ApplicationFolder(programFolder);
    // A packaged program reads its store's catalogue version before the splash: the connect that does so
    // is the one the splash then takes over.
    std::optional<EarlyConnect> early;
    if (folder != programFolder) {
        early.emplace(folder);
        if (!PrepareUserFolder(folder, FindPackagedFiles(programFolder), prompter, &*early))
            return 1;
    }
    return RunQuillory(prompter, folder, early ? &*early : nullptr);
}
