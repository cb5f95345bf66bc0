// SPDX-License-Identifier: MIT
#include "shell/QuilloryApp.h"

#include "data/Database.h"
#include "shell/InstanceLock.h"
#include "shell/frmInfo.h"
#include "shell/frmSplash.h"
#include "widgets/LayoutUtils.h"

#include <QApplication>
#include <memory>
#include <optional>

int RunQuillory(Prompter& prompter, const QString& applicationFolder, EarlyConnect* given) {
    bool refused = false;
    const std::unique_ptr<FolderLockFile> lock = AcquireInstanceLock(applicationFolder, prompter, &refused);
    // A refused second copy (or a folder whose lock is a link) opens no main window: it ends as every such
    // start does.
    if (refused)
        return 1;
    // Deriving the store's key takes longer than making and painting the splash, so the splash shows
    // first and its version line follows as soon as the store is open.
    std::optional<EarlyConnect> own;
    EarlyConnect& early = given ? *given : own.emplace(applicationFolder);
    Database db(prompter, applicationFolder);
    db.useEarlyConnect(&early);
    frmSplash splash(db);
    std::unique_ptr<frmInfo> main;
    QObject::connect(&splash, &frmSplash::mainWindowRequested, [&] {
        main = std::make_unique<frmInfo>(db);
        main->Form_Load();
        main->showMaximized();
    });
    const auto load = [&splash, &db, &early] {
        // "&Ok" pressed before the store was open has already taken the connection to the main window.
        if (db.isOpen())
            return true;
        // A store that does not open is told with no window behind the message.
        const bool opened = early.opened();
        if (!opened)
            splash.hide();
        if (!splash.Form_Load())
            return false;
        if (!opened)
            splash.show();
        return true;
    };
    CenterForm(&splash);
    // A connect that has already opened the store gives the version line before the first paint, so the
    // splash is drawn once; otherwise the line follows as soon as the store is open.
    if (early.finished() && early.opened() && !load())
        return 1;
    splash.show();
    early.whenDone(&splash, [load] {
        if (!load())
            QCoreApplication::exit(1);
    });
    const int status = QApplication::exec();
    // The connect has ended, and told the splash, before the splash is gone.
    early.opened();
    return status;
}
