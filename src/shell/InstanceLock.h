// SPDX-License-Identifier: MIT
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

class Prompter;

// One copy of the program per installation folder: a second copy is told and goes no further,
// so two windows never rewrite the same lists under each other. A folder where no lock file can
// be made (read-only) does not stop the program.
std::unique_ptr<QLockFile> AcquireInstanceLock(const QString& applicationFolder, Prompter& prompter, bool* refused);
