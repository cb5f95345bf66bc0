// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Every message box and question of the program goes through a Prompter, so that the access
// layer can report without a widget header and tests can read and answer what the user is told.
enum class MessageIcon { Information, Question, Critical, Warning };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct Message {
    QString text;
    QString title;
    MessageIcon icon = MessageIcon::Information;
    MessageButtons buttons = MessageButtons::Ok;
    MessageAnswer defaultButton = MessageAnswer::Ok;
};

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual MessageAnswer show(const Message& message) = 0;

    void information(const QString& text, const QString& title) {
        show({text, title, MessageIcon::Information, MessageButtons::Ok, MessageAnswer::Ok});
    }
    void critical(const QString& text, const QString& title = QStringLiteral("Error")) {
        show({text, title, MessageIcon::Critical, MessageButtons::Ok, MessageAnswer::Ok});
    }
    // Yes and No with No as the default, as every question of the program is asked.
    bool askYesNo(const QString& text, const QString& title) {
        return show({text, title, MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::No}) ==
               MessageAnswer::Yes;
    }
};

// Tells nothing and answers each message with its default button: for reads whose failure the step
// after them meets again and tells.
class SilentPrompter : public Prompter {
public:
    MessageAnswer show(const Message& message) override { return message.defaultButton; }
};
