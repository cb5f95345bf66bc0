// SPDX-License-Identifier: MIT
#include "shell/QuilloryApp.h"

#include "data/Database.h"
#include "shell/InstanceLock.h"
#include "shell/frmInfo.h"
#include "shell/frmSplash.h"

#include <QApplication>
#include <memory>

int RunQuillory(Prompter& prompter, const QString& applicationFolder) {
    bool refused = false;
    const std::unique_ptr<QLockFile> lock = AcquireInstanceLock(applicationFolder, prompter, &refused);
    // A refused second copy opens no main window: it ends as every such start does.
    if (refused)
        return 1;
    Database db(prompter, applicationFolder);
    frmSplash splash(db);
    if (!splash.Form_Load())
        return 1;
    std::unique_ptr<frmInfo> main;
    QObject::connect(&splash, &frmSplash::mainWindowRequested, [&] {
        main = std::make_unique<frmInfo>(db);
        main->Form_Load();
        main->showMaximized();
    });
    splash.show();
    return QApplication::exec();
}
