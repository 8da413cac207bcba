// The floor of the Windows program: what any program on the Windows API pays to show a window
// of the form's client size with one label in it, and nothing else. Built with
// VINDREL_FLOOR_COMMON_CONTROLS it also imports the common controls and sets them up first, as
// the program does, so that they are loaded before wWinMain rather than with the label.

#include "formdescription.h"
#include "startupsteps.h"
#include "twips.h"

#include <windows.h>

#include <commctrl.h>

namespace {

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    using vindrel::startupStep;
    startupStep("loader, libraries, C runtime");
#ifdef VINDREL_FLOOR_COMMON_CONTROLS
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    startupStep("common controls");
#endif
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"Floor";
    RegisterClassExW(&windowClass);
    startupStep("window class");
    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    const vindrel::FormDescription& form = vindrel::vindrelForm();
    RECT rect{0, 0, vindrel::twipsToPixels(form.clientWidth),
              vindrel::twipsToPixels(form.clientHeight)};
    AdjustWindowRectEx(&rect, style, FALSE, 0);
    HWND window = CreateWindowExW(0, L"Floor", L"Floor", style, CW_USEDEFAULT, CW_USEDEFAULT,
                                  rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                                  instance, nullptr);
    startupStep("main window");
    CreateWindowExW(0, L"STATIC", L"Таблица", WS_CHILD | WS_VISIBLE, 8, 8, 100, 20, window, nullptr,
                    instance, nullptr);
    startupStep("label");
    vindrel::writeStartupSteps();
    ShowWindow(window, showCommand);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return int(message.wParam);
}
