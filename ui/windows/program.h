#pragma once

#include "startuphook.h"
#include "vindrel.h"

#include <windows.h>

namespace vindrel {

// The whole program: sets up the common controls, shows the form and runs its message loop
// until the window is closed. The exit code: 0 once the window has closed, 1 when it could not
// be made. A hook, where one is given, is told as each step of start-up ends.
int runProgram(HINSTANCE instance, int showCommand, ClickHandler command,
               StartupHook* hook = nullptr);

} // namespace vindrel
