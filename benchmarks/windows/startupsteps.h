#pragma once

// The steps of start-up, timed: the hook that the start-up benchmark's measuring build
// (-DVINDREL_STARTUP_STEPS=ON) gives the program (ui/windows/startuphook.h) and its floors.
// startupStep() ends a step;
// writeStartupSteps() appends one line to the file that the environment variable
// VINDREL_STEPS_FILE names: the time from the process's creation to the first step, then each
// step's time since the one before, in milliseconds, as name=time separated by tabs; a name
// may come again.

namespace vindrel {

void startupStep(const char* name);
void writeStartupSteps();

} // namespace vindrel
