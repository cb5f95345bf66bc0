// SPDX-License-Identifier: MIT
#include "shell/ContextMenuGuard.h"

// Both calls do nothing here, and the query always answers false.
void HookMouse() {}
void UnhookMouse() {}
bool IsMouseHooked() { return false; }
