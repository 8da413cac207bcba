#include "program.h"

#include "startuphook.h"

#include <commctrl.h>

namespace vindrel {

int runProgram(HINSTANCE instance, int showCommand, ClickHandler command)
{
    VINDREL_STARTUP_STEP("loader, libraries, C runtime");
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    VINDREL_STARTUP_STEP("common controls");

    Vindrel form(instance);
    form.setCommand(std::move(command));
    if (!form.create(showCommand))
        return 1;
    return Vindrel::run(form.window());
}

} // namespace vindrel
