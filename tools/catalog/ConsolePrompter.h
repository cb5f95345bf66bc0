// SPDX-License-Identifier: MIT
#pragma once

#include "data/Prompter.h"

#include <cstdio>

// The tool has no windows: a message of the store goes to the error output, and a question is
// answered with its default, No.
class ConsolePrompter : public Prompter {
public:
    MessageAnswer show(const Message& message) override {
        std::fprintf(stderr, "quillory-catalog: %s: %s\n", qUtf8Printable(message.title), qUtf8Printable(message.text));
        return message.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    }
};
