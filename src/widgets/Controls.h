// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// The making of the plain controls every window has: each carries its given name as its objectName,
// by which the tests and the windows' own code find it.
namespace Controls {
template <typename W> W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A push button with its caption (mnemonic included) and, when given, its tool tip.
QPushButton* button(QWidget* parent, const char* name, const char* caption, const char* tip = nullptr);

// A label that shows its caption as it is, never as markup: counts, page numbers and texts from the
// store or from a file go into labels.
QLabel* label(QWidget* parent, const char* name, const QString& caption = QString());
} // namespace Controls
