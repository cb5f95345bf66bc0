// SPDX-License-Identifier: MIT
#include "data/InstalledFiles.h"
#include "data/ProgramEnd.h"
#include "shell/PackagedStart.h"
#include "shell/QuilloryApp.h"
#include "web/WebModule.h"
#include "widgets/MessageBoxPrompter.h"

#include <QApplication>
#include <QIcon>
#include <unistd.h>

int main(int argc, char* argv[]) {
    // The browser engine's sandbox cannot start as root; ordinary users keep it.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The browser engine, loaded after the application is made, needs the contexts shared from the start.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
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
    if (folder != programFolder && !PrepareUserFolder(folder, FindPackagedFiles(programFolder), prompter))
        return 1;
    WebModule::LoadAfterFirstPaint();
    return RunQuillory(prompter, folder);
}
