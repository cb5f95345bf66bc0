// SPDX-License-Identifier: MIT
#include "widgets/Controls.h"

#include <QLabel>
#include <QPushButton>

namespace Controls {
// Caption and tip are read as Latin-1, one character per byte, so UTF-8 accents would garble.
QPushButton* button(QWidget* parent, const char* name, const char* caption, const char* tip) {
    auto* b = named(new QPushButton(QString::fromLatin1(caption), parent), name);
    if (tip)
        b->setToolTip(QString::fromLatin1(tip));
    return b;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption) {
    auto* l = named(new QLabel(caption, parent), name);
    // Qt's default format guesses, and would render a caption that looks like HTML as rich text.
    l->setTextFormat(Qt::PlainText);
    return l;
}
} // namespace Controls
