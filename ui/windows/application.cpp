/*
 * Prepares the common controls, creates the form and returns the result of its run, or 1 when the
 * form cannot be created.
 */
#include "application.h"

#include "startupsteps.h"

#include <commctrl.h>

namespace vindrel {

int runApplication(HINSTANCE instance, int showCommand, ClickHandler command)
{
    startupStep("loader, libraries, C runtime");
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    startupStep("common controls");

    Vindrel form(instance);
    // Set before create, so the handler is already there when the window appears.
    form.setCommand(std::move(command));
    if (!form.create(showCommand))
        return 1;
    return Vindrel::run(form.window());
}

} // namespace vindrel
