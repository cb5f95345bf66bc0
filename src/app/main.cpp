// SPDX-License-Identifier: MIT
#include "data/Database.h"
#include "data/InstalledFiles.h"
#include "data/ProgramEnd.h"
#include "shell/PackagedStart.h"
#include "shell/QuilloryApp.h"
#include "widgets/MessageBoxPrompter.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <optional>

namespace {
// The program's folder as Qt will tell it once the application exists, read before that so that the
// store's connect can begin while the window system starts.
QString ProgramFolderBeforeApplication() {
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication::setApplicationName(QStringLiteral("Quillory"));
    // The key derivation is the longest step of a start: it runs on its own thread from the first
    // moment, so that the splash's version line is ready by the time the splash is first painted.
    std::optional<EarlyConnect> early;
    QString earlyFolder;
    if (const QString guess = ProgramFolderBeforeApplication(); !guess.isEmpty()) {
        earlyFolder = InstalledFiles::ApplicationFolder(guess);
        early.emplace(earlyFolder);
    }
    QApplication app(argc, argv);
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
    if (!early || earlyFolder != folder) {
        early.reset();
        early.emplace(folder);
    }
    // A packaged program reads its store's catalogue version before the splash: the connect that does so
    // is the one the splash then takes over.
    if (folder != programFolder && !PrepareUserFolder(folder, FindPackagedFiles(programFolder), prompter, &*early))
        return 1;
    return RunQuillory(prompter, folder, &*early);
}
