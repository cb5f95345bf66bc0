// SPDX-License-Identifier: MIT
#include "data/ProgramEnd.h"
#include "shell/QuilloryApp.h"
#include "widgets/MessageBoxPrompter.h"

#include <QApplication>
#include <unistd.h>

int main(int argc, char* argv[]) {
    // The browser engine's sandbox cannot start as root; ordinary users keep it.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillory"));
    MessageBoxPrompter prompter;
    return RunQuillory(prompter, QApplication::applicationDirPath());
}
