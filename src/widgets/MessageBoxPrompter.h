// SPDX-License-Identifier: MIT
#pragma once

#include "data/Prompter.h"

class QWidget;

// The real Prompter: a modal QMessageBox with the given icon, buttons, default button and title.
class MessageBoxPrompter : public Prompter {
public:
    MessageAnswer show(const Message& message) override;
};
