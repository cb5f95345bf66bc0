// SPDX-License-Identifier: MIT
#include "widgets/MessageBoxPrompter.h"

#include <QApplication>
#include <QMessageBox>

// Turns a Message into a modal box, waits for the user to close it and maps the button pressed
// back to a MessageAnswer.
MessageAnswer MessageBoxPrompter::show(const Message& m) {
    QMessageBox box(QApplication::activeWindow());
    // Messages carry the store's own texts and the user's values: never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(m.text);
    box.setWindowTitle(m.title);
    switch (m.icon) {
    case MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MessageIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    }
    if (m.buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Whatever default the message names other than Yes, Enter lands on No.
        box.setDefaultButton(m.defaultButton == MessageAnswer::Yes ? QMessageBox::Yes : QMessageBox::No);
        // Escape and closing the window count as No, so dismissing a question never agrees to it.
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    const int r = box.exec();
    if (m.buttons == MessageButtons::YesNo)
        return r == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    // A box with OK alone has one outcome, however it was closed.
    return MessageAnswer::Ok;
}
