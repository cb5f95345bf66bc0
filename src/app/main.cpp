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
#include <QTimer>
#include <QWidget>
#include <optional>

namespace {
// The program's folder as Qt will tell it once the application exists, read before that so that the
// store's connect can begin while the window system starts.
QString ProgramFolderBeforeApplication() {
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

// The icon theme's icon, where one is installed, replaces the built-in one once the first window has been
// drawn: the theme's lookup reads its index and loads every image plugin, which would delay that drawing.
class ThemeIconAfterFirstPaint : public QObject {
public:
    ThemeIconAfterFirstPaint() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, qApp, [] {
                const QIcon themed = QIcon::fromTheme(QStringLiteral("org.quillory.Quillory"));
                if (!themed.isNull())
                    QApplication::setWindowIcon(themed);
            });
        }
        return false;
    }
};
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
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/quillory-48.png"));
    icon.addFile(QStringLiteral(":/icons/quillory-256.png"));
    QApplication::setWindowIcon(icon);
    ThemeIconAfterFirstPaint themeIcon;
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
