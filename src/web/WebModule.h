// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

class Prompter;
class WebEngine;

// Loads the web module, the browser engine of the program (quillory-web.so), at run time. It is
// looked for only in fixed places: the program's own folder, then the library folder of the installed
// package beside it; never in the current folder or a folder named by the environment, as a module
// is code that runs in the program.
namespace WebModule {
// The module's file name.
inline constexpr const char* kFileName = "quillory-web.so";

// The engine, loaded at its first need. nullptr when the module cannot be loaded: the first call then
// tells the user through prompter; a later call tells refusal, when given.
WebEngine* Engine(Prompter& prompter, const QString& refusal = {});
// The engine when it has been loaded, else nullptr.
WebEngine* Loaded();
// Loads the engine in an idle moment once a window has painted (the splash), so that starting the
// program does not wait for it and the first pane does not either. A failure is told at the first need.
void LoadAfterFirstPaint();

// The folders looked in for the program in programFolder, in order.
QStringList Folders(const QString& programFolder);
// Looks in folders instead: the tests and benchmarks take the module from their build. Call it before
// the first load.
void UseFolders(const QStringList& folders);
} // namespace WebModule
