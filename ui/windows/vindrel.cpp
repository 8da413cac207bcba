#include "vindrel.h"

#include "behaviours.h"
#include "formparts.h"
#include "procedures.h"
#include "runtimeerror.h"
#include "systemlibraries.h"
#include "wincolour.h"
#include "wintext.h"

#include <commctrl.h>
#include <windowsx.h>

namespace vindrel {

using namespace formparts;

namespace {

constexpr wchar_t className[] = L"Vindrel";
constexpr int firstControlId = 100; // clear of IDOK and IDCANCEL, which Enter and Escape send

// The window class, registered once for the process. Its icons are at the system's resolution
// (systemDpi), which the window has unless it starts on a screen of another; they last as long
// as the process. Giving them to the class rather than to each window costs Wine's X11 driver
// two conversions of the window's icon less at start-up.
bool registerWindowClass(HINSTANCE instance, WNDPROC procedure)
{
    static const ATOM registered = [&] {
        const UINT dpi = systemDpi();
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = instance;
        windowClass.hIcon = loadIcon(instance, SM_CXICON, SM_CYICON, dpi);
        windowClass.hIconSm = loadIcon(instance, SM_CXSMICON, SM_CYSMICON, dpi);
        windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
        windowClass.lpszClassName = className;
        return RegisterClassExW(&windowClass);
    }();
    return registered != 0;
}

struct ControlClass {
    const wchar_t* name;
    DWORD style;
    DWORD exStyle;
};

ControlClass controlClassOf(const ControlDescription& control)
{
    const DWORD common = WS_CHILD | WS_CLIPSIBLINGS | (control.visible() ? WS_VISIBLE : 0) |
                         (control.takesFocus() ? WS_TABSTOP : 0);
    switch (control.role) {
    case ControlRole::Label:
        return {WC_STATICW, common | SS_NOPREFIX | (control.centred ? SS_CENTER : SS_LEFT), 0};
    case ControlRole::Button:
        return {WC_BUTTONW, common | BS_OWNERDRAW, 0};
    case ControlRole::Input:
    case ControlRole::ResultBox:
    case ControlRole::HiddenBox:
        break;
    }
    DWORD style = common | ES_AUTOHSCROLL | (control.centred ? ES_CENTER : ES_LEFT) |
                  (control.readOnly() ? ES_READONLY : 0);
    if (control.multiLine()) {
        // Without ES_AUTOHSCROLL a multi-line edit would wrap; with it, long lines scroll.
        style |= ES_MULTILINE | ES_AUTOVSCROLL;
        if (control.scrollBars != ScrollBars::None)
            style |= WS_VSCROLL;
        if (control.scrollBars == ScrollBars::Both)
            style |= WS_HSCROLL;
        else
            style &= ~DWORD(ES_AUTOHSCROLL);
    }
    return {WC_EDITW, style, WS_EX_CLIENTEDGE};
}

} // namespace

Vindrel::Vindrel(HINSTANCE instance, const FormDescription& form)
    : instance_(instance), form_(form), background_(CreateSolidBrush(toColorRef(form.background))),
      command_(Command1_Click)
{
}

Vindrel::~Vindrel()
{
    if (window_)
        DestroyWindow(window_);
}

bool Vindrel::create(int showCommand)
{
    if (!registerWindowClass(instance_, windowProc))
        return false;
    stepEnded(startupHook_, StartupStep::WindowClass);

    const SIZE size = windowSizeForClient(systemDpi());
    if (!CreateWindowExW(windowExStyle, className, wide(form_.title), windowStyle, CW_USEDEFAULT,
                         CW_USEDEFAULT, size.cx, size.cy, nullptr, nullptr, instance_, this))
        return false;
    stepEnded(startupHook_, StartupStep::Made);
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    return true;
}

int Vindrel::run(HWND window)
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // The dialog manager moves the focus with Tab, Shift+Tab and the arrow keys.
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return int(message.wParam);
}

LRESULT CALLBACK Vindrel::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* form =
            static_cast<Vindrel*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(form));
    }
    auto* form = reinterpret_cast<Vindrel*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The last message: nothing that comes later may reach the form.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        form->window_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return form->handle(message, wParam, lParam);
}

LRESULT Vindrel::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND hwnd = window_;
    switch (message) {
        HANDLE_MSG(hwnd, WM_CREATE, onCreate);
        HANDLE_MSG(hwnd, WM_COMMAND, onCommand);
        HANDLE_MSG(hwnd, WM_DRAWITEM, onDrawItem);
        HANDLE_MSG(hwnd, WM_CTLCOLORSTATIC, onColourStatic);
        HANDLE_MSG(hwnd, WM_ERASEBKGND, onEraseBackground);
        HANDLE_MSG(hwnd, WM_ACTIVATE, onActivate);
        HANDLE_MSG(hwnd, WM_SYSCOMMAND, onSysCommand);
        HANDLE_MSG(hwnd, WM_SIZE, onSize);
        HANDLE_MSG(hwnd, WM_SETFOCUS, onSetFocus);
        HANDLE_MSG(hwnd, WM_ENDSESSION, onEndSession);
        HANDLE_MSG(hwnd, WM_DESTROY, onDestroy);
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
    case WM_THEMECHANGED:
        onColoursChanged();
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_DPICHANGED:
        onDpiChanged(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

BOOL Vindrel::onCreate(HWND, LPCREATESTRUCTW)
{
    // Everything is made in its place at the window's resolution: nothing is moved, given
    // another font or another icon before the window is first shown.
    stepEnded(startupHook_, StartupStep::MainWindow);
    followSystemColours_ = wantsSystemColours();
    const UINT dpi = dpiOfWindow(window_);
    font_ = makeFont(form_.font, dpi);
    stepEnded(startupHook_, StartupStep::Font);
    makeControls(dpi);
    if (dpi != systemDpi()) // the class's icons are at the system's
        setIcons(dpi);
    uncoverInputs(dpi);
    stepEnded(startupHook_, StartupStep::LabelRegions);
    fitClientArea(dpi);
    stepEnded(startupHook_, StartupStep::WindowSize);
    return TRUE;
}

void Vindrel::makeControls(UINT dpi)
{
    // Made in the description's order, that of the tab positions, which the dialog manager
    // follows.
    for (const ControlDescription& control : form_.controls) {
        const ControlClass kind = controlClassOf(control);
        const int id = firstControlId + int(controls_.elements().size());
        const RECT place = controlRect(control, dpi);
        HWND child = CreateWindowExW(kind.exStyle, kind.name, wide(Text(control.text)), kind.style,
                                     place.left, place.top, place.right - place.left,
                                     place.bottom - place.top, window_,
                                     reinterpret_cast<HMENU>(INT_PTR(id)), instance_, nullptr);
        SendMessageW(child, WM_SETFONT, WPARAM(font_.get()), FALSE); // not shown yet
        WindowControls::Element& element = controls_.add(control, child);
        // The largest an edit allows: a long table must never be cut. An input's one
        // character is the core's rule, not one code unit.
        if (control.isTextBox())
            SendMessageW(child, EM_SETLIMITTEXT, 0, 0);
        switch (control.role) {
        case ControlRole::Button:
            element.behaviour = makeCommandButton(child);
            break;
        case ControlRole::Input:
            element.behaviour = makeInputBox(child);
            break;
        case ControlRole::ResultBox:
            element.behaviour = makeResultBox(child, Text(control.accessibleName), accessibility_);
            break;
        case ControlRole::Label:
        case ControlRole::HiddenBox:
            break;
        }
        if (control.isTextBox() && control.visible())
            element.edge = makeBoxEdge(child, [this] { return boxEdge(); });
        stepEnded(startupHook_, StartupStep::Control, control.role);
    }
    if (const ControlDescription* first = form_.firstFocus())
        focus_ = controls_.window(first->id);
}

void Vindrel::onCommand(HWND, int, HWND control, UINT code)
{
    if ((code == EN_SETFOCUS || code == EN_KILLFOCUS) && control) {
        // A label beside the box gives up the ring's place, or takes it back.
        uncoverInputs(dpiOfWindow(window_));
        // Only the ring is drawn again: the window has no WS_CLIPCHILDREN, and erasing more
        // would paint over the controls.
        const RECT outer = ringAround(control);
        RECT inner;
        GetWindowRect(control, &inner);
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&inner), 2);
        UniqueRegion ring(CreateRectRgnIndirect(&outer));
        UniqueRegion box(CreateRectRgnIndirect(&inner));
        CombineRgn(ring.get(), ring.get(), box.get(), RGN_DIFF);
        InvalidateRgn(window_, ring.get(), TRUE);
        return;
    }
    // Enter and Escape send IDOK and IDCANCEL, which no control has: neither clicks anything.
    if (code != BN_CLICKED || !control)
        return;
    const WindowControls::Element* button = controls_.element(control);
    if (!button || button->description->role != ControlRole::Button)
        return;
    coverResultBox(true);
    const ClickOutcome outcome = runClick(command_, controls_, button->description->id.index);
    coverResultBox(false);
    if (outcome.error) {
        reportError(*outcome.error);
        return;
    }
    if (!outcome.announcement.empty())
        announce(outcome.announcement);
}

// Windows 8's event of a live region; Windows 7 passes it on to whoever listens for it.
constexpr DWORD liveRegionChanged = 0x8019; // EVENT_OBJECT_LIVEREGIONCHANGED

void Vindrel::announce(const Text& text)
{
    // A live region: a static control of no size, out of sight, named by its text; made at the
    // first announcement, so that start-up makes nothing more.
    if (!liveRegion_) {
        liveRegion_ = CreateWindowExW(0, WC_STATICW, L"", WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 0, 0,
                                      0, 0, window_, nullptr, instance_, nullptr);
        if (!liveRegion_)
            return;
        accessibility_.markLiveRegion(liveRegion_);
    }
    SetWindowTextW(liveRegion_, wide(text));
    NotifyWinEvent(liveRegionChanged, liveRegion_, OBJID_CLIENT, CHILDID_SELF);
}

void Vindrel::reportError(const RuntimeError& error)
{
    MessageBoxW(window_, wide(error.report()), wide(form_.title), MB_OK | MB_ICONERROR);
}

void Vindrel::rememberFocus()
{
    if (HWND focus = GetFocus(); focus && IsChild(window_, focus))
        focus_ = focus;
}

void Vindrel::onActivate(HWND, UINT state, HWND, BOOL minimized)
{
    if (state == WA_INACTIVE)
        rememberFocus();
    else if (!minimized && focus_)
        SetFocus(focus_);
}

void Vindrel::onSysCommand(HWND window, UINT command, int x, int y)
{
    // A window minimised while no other takes the activation stays active, so it is not
    // deactivated: the focus is remembered here, before minimising takes it away.
    if ((command & 0xFFF0) == SC_MINIMIZE)
        rememberFocus();
    FORWARD_WM_SYSCOMMAND(window, command, x, y, DefWindowProcW);
}

void Vindrel::onSize(HWND window, UINT state, int width, int height)
{
    // Minimised without the window menu (the taskbar, ShowWindow).
    if (state == SIZE_MINIMIZED)
        rememberFocus();
    FORWARD_WM_SIZE(window, state, width, height, DefWindowProcW);
}

void Vindrel::onSetFocus(HWND, HWND)
{
    if (focus_)
        SetFocus(focus_);
}

void Vindrel::onEndSession(HWND, BOOL ending)
{
    // The session ends, or Windows Installer's Restart Manager closes the programs that hold
    // the files it must replace or remove (ENDSESSION_CLOSEAPP): the window closes as its
    // close button closes it, as nothing in it needs keeping. An end called off leaves it open.
    if (ending)
        DestroyWindow(window_);
}

void Vindrel::onDestroy(HWND)
{
    PostQuitMessage(0);
}

} // namespace vindrel
