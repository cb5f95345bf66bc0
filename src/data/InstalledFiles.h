// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Where a running Quillory finds its folder and its files. Two kinds of installation exist: a folder that
// holds the program beside its store (made by scripts/run), and a packaged program under a prefix such as
// /usr, whose store lives in the user's data folder and whose pages and pictures stay in the prefix's
// share/quillory.
namespace InstalledFiles {
// The user's data folder: $QUILLORY_HOME, else $XDG_DATA_HOME/quillory, else ~/.local/share/quillory.
QString UserFolder();
// The folder of the program's store: the program's own folder when it holds a store (or its side file),
// else the user's data folder.
QString ApplicationFolder(const QString& programFolder);
// The installed share/quillory beside a program in <prefix>/bin.
QString SharedFolder(const QString& programFolder);
// A page or picture: from the application folder when it is there, else from the pages of the shared
// folder (by default the one beside the running program).
QString FindPage(const QString& applicationFolder, const QString& fileName, const QString& sharedFolder);
QString FindPage(const QString& applicationFolder, const QString& fileName);
} // namespace InstalledFiles
