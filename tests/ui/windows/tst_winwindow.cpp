// The Windows program driven from outside, under Wine or on Windows, case by case; run with
// no arguments for the list. The window's own case runs its parts in one program, and each part
// can be run alone with a program of its own.
// FAILING.EXE is a test build whose products command raises the overflow error. The window's
// case ends with the error report and the session's end, each in a program of its own.

#include "winwindow.h"

#include <oleacc.h>
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

using namespace winwindow;

namespace {

constexpr int skipped = 77;

// One run of the program, closed with Alt+F4: what checks asks of its window.
template <typename Steps>
void withProgram(Checks& checks, const std::wstring& executable, Steps steps)
{
    Program program(executable, L"Vindrel");
    checks.check(program.window() != nullptr, "the window appears");
    if (!program.window())
        return;
    steps(Form{program, executable, controlWindows(program.window())});
    chord(VK_MENU, VK_F4);
    checks.check(program.waitForExit(10000) == 0, "Alt+F4 ends the program with exit code 0");
}

// The parts of the window's own case, in the order it runs them in one program.
struct Part {
    const char* name;
    void (*run)(Checks&, const Form&);
};
constexpr Part windowParts[] = {
    {"layout",
     [](Checks& checks, const Form& window) {
         checkLayout(checks, window, screenDpi());
         checkFontSize(checks, window, screenDpi());
     }},
    {"focus", checkWindow},
    {"inputs", checkInputs},
    {"pasting", checkPasting},
    {"editing", checkEditing},
    {"commands", checkCommands},
};

int usage()
{
    std::printf("usage: tst_winwindow CASE ARGUMENTS, where CASE ARGUMENTS is one of\n"
                "  window VINDREL.EXE FAILING.EXE    the window's parts and the error report\n"
                "  PART VINDREL.EXE                  one part alone:");
    for (const Part& part : windowParts)
        std::printf(" %s", part.name);
    std::printf("\n"
                "  error-report FAILING.EXE\n"
                "  session-end VINDREL.EXE           closed as an installer or a log-off does\n"
                "  dpi DPI VINDREL.EXE\n"
                "  names VINDREL.EXE                 exit code 77 where no accessible objects are\n"
                "  announcements VINDREL.EXE\n"
                "  whole-states VINDREL.EXE\n"
                "  themes VINDREL.EXE\n");
    return 2;
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    SetProcessDPIAware();
    // As a screen reader does: the accessible objects of another program come through COM.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (argc < 3)
        return usage();
    const std::wstring wide = argv[1];
    const std::string name(wide.begin(), wide.end());
    const std::wstring executable = argv[argc - 1];
    Checks checks;
    checks.begin(name);
    int result = -1;
    const auto one = [&](auto steps) {
        withProgram(checks, executable, steps);
        result = 0;
    };
    if (name == "window" && argc == 4) {
        withProgram(checks, argv[2], [&](const Form& window) {
            for (const Part& part : windowParts) {
                checks.begin(part.name);
                part.run(checks, window);
            }
        });
        checks.begin("error-report");
        checkErrorReport(checks, argv[3]);
        checks.begin("session-end");
        checkSessionEnd(checks, argv[2]);
        result = 0;
    } else if (name == "error-report" && argc == 3) {
        checkErrorReport(checks, executable);
        result = 0;
    } else if (name == "dpi" && argc == 4) {
        const int dpi = int(std::wcstoul(argv[2], nullptr, 10));
        checks.check(screenDpi() == dpi, "the screen has " + std::to_string(screenDpi()) + " dpi");
        one([&](const Form& window) {
            checkLayout(checks, window, dpi);
            checkFontSize(checks, window, dpi);
        });
    } else if (name == "names" && argc == 3) {
        bool asked = false;
        one([&](const Form& window) { asked = checkAccessibleNames(checks, window); });
        if (!asked && !checks.failures())
            return skipped;
    } else if (name == "announcements" && argc == 3) {
        one([&](const Form& window) { checkAnnouncements(checks, window); });
    } else if (name == "whole-states" && argc == 3) {
        one([&](const Form& window) { checkWholeStates(checks, window); });
    } else if (name == "session-end" && argc == 3) {
        checkSessionEnd(checks, executable);
        result = 0;
    } else if (name == "themes" && argc == 3) {
        checkThemes(checks, executable);
        result = 0;
    } else if (argc == 3) {
        for (const Part& part : windowParts)
            if (name == part.name)
                one([&](const Form& window) { part.run(checks, window); });
    }
    if (result < 0)
        return usage();
    std::printf("%d failed\n", checks.failures());
    return checks.failures() ? 1 : 0;
}
