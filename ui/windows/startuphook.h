#pragma once

// Marks where the steps of start-up end, for the start-up benchmark's measuring build, which
// supplies the hook that times them by naming its header in VINDREL_STARTUP_HOOK. In every
// other build a mark is nothing: the program carries neither the calls nor the names.

#ifdef VINDREL_STARTUP_HOOK
#include VINDREL_STARTUP_HOOK
#define VINDREL_STARTUP_STEP(name) ::vindrel::startupStep(name)
#define VINDREL_STARTUP_DONE() ::vindrel::writeStartupSteps()
#else
#define VINDREL_STARTUP_STEP(name) static_cast<void>(0)
#define VINDREL_STARTUP_DONE() static_cast<void>(0)
#endif
