#include "application.h"

#include "accessibility.h"

#include <commctrl.h>

namespace vindrel {

int runApplication(HINSTANCE instance, int showCommand, Vindrel::Command command)
{
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    int exitCode = 1;
    {
        Vindrel form(instance);
        form.setCommand(std::move(command));
        if (form.create(showCommand))
            exitCode = Vindrel::run(form.window());
    }
    endAccessibility();
    return exitCode;
}

} // namespace vindrel
