#include "application.h"

#include <commctrl.h>
#include <objbase.h>

namespace vindrel {

int runApplication(HINSTANCE instance, int showCommand, Vindrel::Command command)
{
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    // COM serves the accessible names of the controls.
    const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));

    int exitCode = 1;
    {
        Vindrel form(instance);
        form.setCommand(std::move(command));
        if (form.create(showCommand))
            exitCode = Vindrel::run(form.window());
    }
    if (com)
        CoUninitialize();
    return exitCode;
}

} // namespace vindrel
