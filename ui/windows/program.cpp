/*
 * Carries start-up into the message loop, with the form on the stack until that loop returns.
 */
#include "program.h"

#include <commctrl.h>

namespace vindrel {

int runProgram(HINSTANCE instance, int showCommand, ClickHandler command, StartupHook* hook)
{
    stepEnded(hook, StartupStep::Runtime);
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    stepEnded(hook, StartupStep::CommonControls);

    Vindrel form(instance);
    // Set before create, which reports its own steps to the hook as it runs.
    form.setStartupHook(hook);
    form.setCommand(std::move(command));
    if (!form.create(showCommand))
        return 1;
    return Vindrel::run(form.window());
}

} // namespace vindrel
