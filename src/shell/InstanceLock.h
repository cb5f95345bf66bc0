// SPDX-License-Identifier: MIT
#pragma once

#include "data/FolderLockFile.h"

#include <QString>
#include <memory>

class Prompter;

// One copy of the program per installation folder: a second copy is told and goes no further,
// so two windows never rewrite the same lists under each other. A folder where no lock file can
// be made (read-only, full) does not stop the program; a lock file that is a link does, with its
// reason. The folder and its data files are made owner-only once the lock is held.
std::unique_ptr<FolderLockFile> AcquireInstanceLock(const QString& applicationFolder, Prompter& prompter,
                                                    bool* refused);
