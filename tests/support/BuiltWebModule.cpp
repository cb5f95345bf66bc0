// SPDX-License-Identifier: MIT
// Linked into the window tests, benchmarks and tools run from the build: they take the web module from
// the build's program folder, where the program built there finds it too. As in the program's main(),
// the browser engine loaded after the application is made needs the contexts shared before it is made.
#include "web/WebModule.h"

#include <QCoreApplication>

namespace {
void useBuiltModule() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    WebModule::UseFolders({QStringLiteral(QUILLORY_BUILT_WEB_MODULE_DIR)});
}
} // namespace
Q_CONSTRUCTOR_FUNCTION(useBuiltModule)
