// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

// Ending the program at once. The installed handler of the real program ends the process;
// the one of the tests records the call, and the caller then returns from its operation.
using ProgramEndHandler = std::function<void(int exitStatus)>;

void SetProgramEndHandler(ProgramEndHandler handler);
void EndProgram(int exitStatus);

// Work the real end does before the process goes, since no destructor runs after it: the store is
// closed (so that its log is played into it and removed) and the folder's lock given back. Held for as
// long as the work applies; the newest runs first.
class AtProgramEnd {
public:
    explicit AtProgramEnd(std::function<void()> work);
    ~AtProgramEnd();
    AtProgramEnd(const AtProgramEnd&) = delete;
    AtProgramEnd& operator=(const AtProgramEnd&) = delete;

private:
    unsigned long long m_id;
};

// Runs the work registered at this moment, once each, newest first. The real end calls it.
void RunProgramEndWork();
