#pragma once

// The steps of start-up, timed in the start-up benchmark's measuring build
// (-DVINDREL_STARTUP_STEPS=ON) and nothing at all in any other. startupStep() ends a step;
// writeStartupSteps() appends one line to the file that the environment variable
// VINDREL_STEPS_FILE names: the time from the process's creation to the first step, then each
// step's time since the one before, in milliseconds, as name=time separated by tabs; a name
// may come again.

namespace vindrel {

#ifdef VINDREL_STARTUP_STEPS
void startupStep(const char* name);
void writeStartupSteps();
#else
inline void startupStep(const char*) {}
inline void writeStartupSteps() {}
#endif

} // namespace vindrel
