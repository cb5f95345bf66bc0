// SPDX-License-Identifier: MIT
#pragma once

#include "data/Prompter.h"

#include <QList>
#include <source_location>

// A Prompter for tests: holds a queue of the messages the test expects, each with its answer,
// and fails the running test on any message it did not expect (a real box would hang the run).
class ScriptedPrompter : public Prompter {
public:
    struct Expected {
        QString text;
        QString title;
        MessageIcon icon;
        MessageAnswer answer;
    };

    // Expect a message with this text (and title and icon when given); answer it.
    ScriptedPrompter& expect(const QString& text, const QString& title, MessageIcon icon,
                             MessageAnswer answer = MessageAnswer::Ok);
    // Accept any one message (for store errors whose wording comes from the store).
    ScriptedPrompter& expectAny(MessageAnswer answer = MessageAnswer::Ok);

    MessageAnswer show(const Message& message) override;

    // Every message shown, expected or not.
    const QList<Message>& shown() const { return m_shown; }
    bool allSeen() const { return m_queue.isEmpty(); }
    int pending() const { return int(m_queue.size()); }
    void clear() {
        m_queue.clear();
        m_shown.clear();
        m_unexpected = 0;
    }
    int unexpected() const { return m_unexpected; }
    // Fails the running test, at the caller's line, unless every expected message was shown and
    // nothing else was; answers whether it passed.
    bool verifyDone(std::source_location where = std::source_location::current()) const;

private:
    QList<Expected> m_queue;
    QList<Message> m_shown;
    int m_unexpected = 0;
};
