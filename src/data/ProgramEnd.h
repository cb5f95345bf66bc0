// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

// Ending the program at once. The installed handler of the real program ends the process;
// the one of the tests records the call, and the caller then returns from its operation.
using ProgramEndHandler = std::function<void(int exitStatus)>;

void SetProgramEndHandler(ProgramEndHandler handler);
void EndProgram(int exitStatus);
