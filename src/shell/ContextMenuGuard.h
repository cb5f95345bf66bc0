// SPDX-License-Identifier: MIT
#pragma once

// While installed, swallows right-button releases and context-menu requests aimed at the HTML
// panes of the program, so that the browser's own menu does not open.
void HookMouse();
void UnhookMouse();
bool IsMouseHooked();
