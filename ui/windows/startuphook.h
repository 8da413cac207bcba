#pragma once

#include "formdescription.h"

namespace vindrel {

// The steps of start-up, in the order they end; a control's step ends once for each control.
enum class StartupStep {
    Runtime, // the loader, the libraries and the C runtime, up to the program's own code
    CommonControls,
    WindowClass, // with the icons
    MainWindow,
    Font,
    Control,
    LabelRegions,
    WindowSize,
    Made, // the window is made, not yet shown
};

// Told as each step of start-up ends. Only the start-up benchmark's measuring program gives the
// program one, to time the steps; the program that ships runs with none.
class StartupHook {
public:
    // role: the control's, for StartupStep::Control.
    virtual void stepEnded(StartupStep step, ControlRole role) = 0;

protected:
    ~StartupHook() = default;
};

// Tells hook, where there is one, that step has ended.
inline void stepEnded(StartupHook* hook, StartupStep step, ControlRole role = {})
{
    if (hook)
        hook->stepEnded(step, role);
}

} // namespace vindrel
