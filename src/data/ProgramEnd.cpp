// SPDX-License-Identifier: MIT
#include "data/ProgramEnd.h"

#include <cstdio>
#include <cstdlib>

namespace {
ProgramEndHandler& handler() {
    static ProgramEndHandler h = [](int status) {
        std::fflush(nullptr);
        std::_Exit(status);
    };
    return h;
}
} // namespace

void SetProgramEndHandler(ProgramEndHandler h) {
    handler() = std::move(h);
}

void EndProgram(int exitStatus) {
    handler()(exitStatus);
}
