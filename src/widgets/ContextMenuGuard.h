// SPDX-License-Identifier: MIT
#pragma once

class QObject;

// While installed, swallows the right button's clicks and the context-menu requests aimed at the
// HTML panes of the program, so that no page's menu opens; every other event passes. One
// application-wide filter: installing it twice installs it once.
void HookMouse();
void UnhookMouse();
bool IsMouseHooked();

// Whether target is an HTML pane: a text browser or the viewport it draws its page in (not its
// scroll bars), or a browser view or a widget inside one.
bool IsHtmlPane(const QObject* target);
