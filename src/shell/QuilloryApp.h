// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class Prompter;

// The life of the process: the splash, the hand-over to the main window, the event loop.
int RunQuillory(Prompter& prompter, const QString& applicationFolder);
