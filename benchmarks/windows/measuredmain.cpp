// The program as the start-up benchmark measures it: the one that ships, given a start-up hook
// that times each step of start-up under the names the benchmark reports.

#include "procedures.h"
#include "program.h"
#include "startuphook.h"
#include "startupsteps.h"
#include "systemlibraries.h"

namespace {

// The name of a control's step is the same for every control of one role.
const char* controlStep(vindrel::ControlRole role)
{
    using vindrel::ControlRole;
    switch (role) {
    case ControlRole::ResultBox:
        return "result box";
    case ControlRole::HiddenBox:
        return "hidden box";
    case ControlRole::Input:
        return "inputs";
    case ControlRole::Button:
        return "buttons";
    case ControlRole::Label:
        break;
    }
    return "labels";
}

class Timer final : public vindrel::StartupHook {
public:
    void stepEnded(vindrel::StartupStep step, vindrel::ControlRole role) override
    {
        using vindrel::StartupStep;
        switch (step) {
        case StartupStep::Runtime:
            return vindrel::startupStep("loader, libraries, C runtime");
        case StartupStep::CommonControls:
            return vindrel::startupStep("common controls");
        case StartupStep::WindowClass:
            return vindrel::startupStep("window class, icons");
        case StartupStep::MainWindow:
            return vindrel::startupStep("main window");
        case StartupStep::Font:
            return vindrel::startupStep("font");
        case StartupStep::Control:
            return vindrel::startupStep(controlStep(role));
        case StartupStep::LabelRegions:
            return vindrel::startupStep("label regions");
        case StartupStep::WindowSize:
            return vindrel::startupStep("window size");
        case StartupStep::Made:
            return vindrel::writeStartupSteps();
        }
    }
};

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    vindrel::restrictDllSearch();
    Timer timer;
    return vindrel::runProgram(instance, showCommand, vindrel::Command1_Click, &timer);
}
