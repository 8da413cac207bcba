#include "driver.h"

#include "twips.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace vindrel::testing {

std::string hex(TextView text)
{
    std::string out;
    char unit[8];
    for (const char16_t c : text) {
        std::snprintf(unit, sizeof unit, "%s%04X", out.empty() ? "" : " ", unsigned(c));
        out += unit;
    }
    return out;
}

namespace {

struct Search {
    DWORD processId;
    const wchar_t* windowClass;
    HWND found;
};

BOOL CALLBACK findWindow(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<Search*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && className(window) == search->windowClass &&
        IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

Program::Program(const std::wstring& executable, const wchar_t* windowClass)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring commandLine = L"\"" + executable + L"\"";
    if (!CreateProcessW(executable.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process_)) {
        std::printf("cannot start the program: error %lu\n", GetLastError());
        return;
    }
    WaitForInputIdle(process_.hProcess, 10000);
    Search search{process_.dwProcessId, windowClass, nullptr};
    // The first start in a prefix, on a busy machine, can take seconds.
    waitFor(
        [&] {
            EnumWindows(findWindow, LPARAM(&search));
            return search.found != nullptr;
        },
        30000);
    window_ = search.found;
    if (window_) {
        SetForegroundWindow(window_);
        settle();
    }
}

Program::~Program()
{
    if (!process_.hProcess)
        return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.hProcess, 99);
        WaitForSingleObject(process_.hProcess, 5000);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

bool Program::settle() const
{
    // Windows makes a paint message only when a thread has nothing else to do: no sent,
    // posted or input message left. Once a part of the window made invalid after the input has
    // been painted again, all of that input has been handled.
    if (!window_)
        return false;
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result))
        return false;
    const RECT corner{0, 0, 1, 1};
    InvalidateRect(window_, &corner, TRUE);
    return waitFor([&] { return !GetUpdateRect(window_, nullptr, FALSE); });
}

long Program::waitForExit(DWORD milliseconds) const
{
    if (WaitForSingleObject(process_.hProcess, milliseconds) != WAIT_OBJECT_0)
        return -1;
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return long(code);
}

std::vector<HWND> children(HWND window)
{
    std::vector<HWND> found;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        found.push_back(child);
    return found;
}

std::wstring className(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

Text windowText(HWND window)
{
    // GetWindowText reads only the caption of another program's window, not a control's
    // current text: the control is asked.
    const auto length = std::size_t(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
    std::wstring buffer(length + 1, L'\0');
    const auto read =
        std::size_t(SendMessageW(window, WM_GETTEXT, WPARAM(buffer.size()), LPARAM(buffer.data())));
    return Text(reinterpret_cast<const char16_t*>(buffer.data()), std::min(read, length));
}

RECT clientRectOf(HWND control)
{
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool placedAsDescribed(HWND window, const ControlDescription& control, int dpi)
{
    const RECT place = clientRectOf(window);
    const PixelRect want =
        twipsToPixels(control.left, control.top, control.width, control.height, dpi);
    return place.left == want.x && place.top == want.y && place.right - place.left == want.width &&
           place.bottom - place.top == want.height;
}

namespace {

INPUT keyInput(WORD key, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

void send(std::vector<INPUT> inputs)
{
    SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
}

} // namespace

void press(WORD key)
{
    send({keyInput(key, false), keyInput(key, true)});
}

void chord(WORD modifier, WORD key)
{
    // The modifier first, and the key once the system holds the modifier down: sent as one,
    // under Wine on a busy machine the key now and then arrived without it (a paste typed "v").
    send({keyInput(modifier, false)});
    waitFor([&] { return GetAsyncKeyState(modifier) < 0; }, 1000);
    send({keyInput(key, false), keyInput(key, true)});
    send({keyInput(modifier, true)});
    waitFor([&] { return GetAsyncKeyState(modifier) >= 0; }, 1000);
}

void typeUnits(TextView text)
{
    for (const char16_t unit : text) {
        INPUT down{};
        down.type = INPUT_KEYBOARD;
        down.ki.wScan = unit;
        down.ki.dwFlags = KEYEVENTF_UNICODE;
        INPUT up = down;
        up.ki.dwFlags |= KEYEVENTF_KEYUP;
        send({down, up});
    }
}

void clickAt(POINT screen)
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT move{};
    move.type = INPUT_MOUSE;
    move.mi.dx = LONG((screen.x * 65535 + width / 2) / (width - 1));
    move.mi.dy = LONG((screen.y * 65535 + height / 2) / (height - 1));
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    INPUT down = move;
    down.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    INPUT up = move;
    up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    // The pointer first, then the button, once the system has the pointer where it was sent:
    // under Wine the move comes back from the X server, and a press sent with it could land
    // where the pointer was before.
    send({move});
    waitFor(
        [&] {
            POINT at;
            return GetCursorPos(&at) && std::abs(at.x - screen.x) <= 1 &&
                   std::abs(at.y - screen.y) <= 1;
        },
        1000);
    send({down, up});
}

void clickControl(HWND control)
{
    RECT rect;
    GetWindowRect(control, &rect);
    clickAt({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

bool setClipboard(TextView text)
{
    if (!OpenClipboard(nullptr))
        return false;
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    auto* data = static_cast<wchar_t*>(GlobalLock(memory));
    for (std::size_t i = 0; i < text.size(); ++i)
        data[i] = wchar_t(text[i]);
    data[text.size()] = L'\0';
    GlobalUnlock(memory);
    const bool ok = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    return ok;
}

int screenDpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

void checkClientSize(Checks& checks, HWND window, const FormDescription& form, int dpi)
{
    RECT client;
    GetClientRect(window, &client);
    const PixelRect expected = twipsToPixels(0, 0, form.clientWidth, form.clientHeight, dpi);
    checks.check(client.right == expected.width && client.bottom == expected.height,
                 "client area " + std::to_string(client.right) + " x " +
                     std::to_string(client.bottom) + " is " + std::to_string(expected.width) +
                     " x " + std::to_string(expected.height) + " at " + std::to_string(dpi) +
                     " dpi");
}

} // namespace vindrel::testing
