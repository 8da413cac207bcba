#pragma once

// The steps of start-up, timed: for the start-up benchmark's measuring program, through the
// program's start-up hook (ui/windows/startuphook.h, measuredmain.cpp), and for its floors.
// startupStep() ends a step;
// writeStartupSteps() appends one line to the file that the environment variable
// VINDREL_STEPS_FILE names: the time from the process's creation to the first step, then each
// step's time since the one before, in milliseconds, as name=time separated by tabs; a name
// may come again.

namespace vindrel {

void startupStep(const char* name);
void writeStartupSteps();

} // namespace vindrel
