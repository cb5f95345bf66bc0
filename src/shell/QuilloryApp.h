// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class EarlyConnect;
class Prompter;

// The life of the process: the splash, the hand-over to the main window, the event loop. A connect to the
// folder's store begun earlier is used when given; otherwise one begins once the instance lock is held.
int RunQuillory(Prompter& prompter, const QString& applicationFolder, EarlyConnect* early = nullptr);
