#include "application.h"

#include <commctrl.h>

namespace vindrel {

int runApplication(HINSTANCE instance, int showCommand, ClickHandler command)
{
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    Vindrel form(instance);
    form.setCommand(std::move(command));
    if (!form.create(showCommand))
        return 1;
    return Vindrel::run(form.window());
}

} // namespace vindrel
