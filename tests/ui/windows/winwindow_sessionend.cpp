// Closed from outside as Windows Installer's Restart Manager closes a program whose file it must
// remove, and as the end of the session does: asked first, then told.

#include "winwindow.h"

namespace winwindow {

namespace {

bool sent(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* answer = nullptr)
{
    DWORD_PTR result = 0;
    const bool delivered =
        SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &result);
    if (answer)
        *answer = LRESULT(result);
    return delivered;
}

} // namespace

void checkSessionEnd(Checks& checks, const std::wstring& executable)
{
    Program program(executable, L"Vindrel");
    checks.check(program.window() != nullptr, "the window appears");
    if (!program.window())
        return;
    LRESULT answer = 0;
    checks.check(sent(program.window(), WM_QUERYENDSESSION, 0, ENDSESSION_CLOSEAPP, &answer) &&
                     answer != 0,
                 "asked whether it may be closed for an installer, it agrees");
    // Another program refused: the end is called off, and the window stays.
    sent(program.window(), WM_ENDSESSION, FALSE, ENDSESSION_CLOSEAPP);
    checks.check(program.waitForExit(1000) == -1 && IsWindowVisible(program.window()) &&
                     program.settle(),
                 "an end called off leaves it open and answering");
    sent(program.window(), WM_QUERYENDSESSION, 0, ENDSESSION_CLOSEAPP);
    sent(program.window(), WM_ENDSESSION, TRUE, ENDSESSION_CLOSEAPP);
    checks.check(program.waitForExit(10000) == 0,
                 "told that it is closed for an installer, it ends with exit code 0");
}

} // namespace winwindow
