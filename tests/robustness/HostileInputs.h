// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>

// Texts that have broken programs before: quotes, wildcards and patterns heavy with them, statements,
// markup, very long texts, letters outside ASCII, control characters and blanks. Every text input and every stored
// value of the robustness tests takes each of them.
struct HostileInput {
    QString label;
    QString value;
};

QList<HostileInput> HostileInputs();
