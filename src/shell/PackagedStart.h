// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class EarlyConnect;
class Prompter;

// What a packaged program (under a prefix such as /usr) does before its splash: on the first start, when
// the user has no data folder yet, it builds the user's catalogue there; when the folder's catalogue is
// older than the program's, it upgrades it, keeping every choice. Both run the installed catalogue tool
// in the first-start window. A folder that exists but lacks its store is left alone: the splash then
// reports it, as for any installation.
struct PackagedFiles {
    QString tool; // <prefix>/libexec/quillory/quillory-catalog
    QString data; // <prefix>/share/quillory/data, the names data package
};

PackagedFiles FindPackagedFiles(const QString& programFolder);

// False when the program must stop (the user cancelled, or the build failed and was reported). An early
// connect to the folder's store, when given, tells the catalogue version, and is closed before the tool
// rebuilds the store; otherwise the store is opened here to read it.
bool PrepareUserFolder(const QString& folder, const PackagedFiles& files, Prompter& prompter,
                       EarlyConnect* early = nullptr);
