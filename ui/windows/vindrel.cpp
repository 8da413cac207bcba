#include "vindrel.h"

#include "behaviours.h"
#include "colours.h"
#include "procedures.h"
#include "runtimeerror.h"
#include "systemlibraries.h"
#include "twips.h"
#include "wincolour.h"
#include "wintext.h"

#include <commctrl.h>
#include <windowsx.h>

namespace vindrel {

namespace {

constexpr wchar_t className[] = L"Vindrel";
constexpr int firstControlId = 100; // clear of IDOK and IDCANCEL, which Enter and Escape send
constexpr int iconResource = 1;
constexpr DWORD windowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD windowExStyle = 0;

Rgb systemColour(int index)
{
    return toRgb(GetSysColor(index));
}

// Where the user has asked for high contrast: Windows' own setting, or a scheme of system
// colours with light text on a dark window, which Wine reports without that setting.
bool wantsSystemColours()
{
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    if (SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
        (contrast.dwFlags & HCF_HIGHCONTRASTON))
        return true;
    return isDarkScheme(systemColour(COLOR_WINDOW), systemColour(COLOR_WINDOWTEXT));
}

// The width of the ring around a focused text box at 96 dots per inch.
constexpr int focusRing = 2;

// The functions of newer Windows versions, looked up when the program starts, so that it also
// starts where they are missing.
struct DpiFunctions {
    UINT(WINAPI* dpiForWindow)(HWND) = nullptr;
    BOOL(WINAPI* adjustWindowRectForDpi)(RECT*, DWORD, BOOL, DWORD, UINT) = nullptr;
    int(WINAPI* systemMetricsForDpi)(int, UINT) = nullptr;
    UINT(WINAPI* dpiForSystem)() = nullptr;

    DpiFunctions()
    {
        HMODULE user32 = GetModuleHandleW(L"user32.dll");
        loadFunction(user32, "GetDpiForSystem", dpiForSystem);
        loadFunction(user32, "GetDpiForWindow", dpiForWindow);
        loadFunction(user32, "AdjustWindowRectExForDpi", adjustWindowRectForDpi);
        loadFunction(user32, "GetSystemMetricsForDpi", systemMetricsForDpi);
    }
};

const DpiFunctions& dpiFunctions()
{
    static const DpiFunctions functions;
    return functions;
}

UINT systemDpi()
{
    // Asked for without a device context of the screen where Windows can tell it.
    if (dpiFunctions().dpiForSystem) {
        if (const UINT dpi = dpiFunctions().dpiForSystem())
            return dpi;
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? UINT(dpi) : standardDpi;
}

UINT dpiOfWindow(HWND window)
{
    if (dpiFunctions().dpiForWindow) {
        if (const UINT dpi = dpiFunctions().dpiForWindow(window))
            return dpi;
    }
    return systemDpi();
}

int systemMetric(int index, UINT dpi)
{
    if (dpiFunctions().systemMetricsForDpi)
        return dpiFunctions().systemMetricsForDpi(index, dpi);
    return MulDiv(GetSystemMetrics(index), int(dpi), int(systemDpi()));
}

// The program's icon at the size of a system metric at dpi.
HICON loadIcon(HINSTANCE instance, int widthMetric, int heightMetric, UINT dpi)
{
    return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(iconResource), IMAGE_ICON,
                                         systemMetric(widthMetric, dpi),
                                         systemMetric(heightMetric, dpi), 0));
}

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

// The GDI character set of a font for the script it must cover.
BYTE charsetOf(FontScript script)
{
    switch (script) {
    case FontScript::Cyrillic:
        return RUSSIAN_CHARSET; // 204
    }
    return DEFAULT_CHARSET;
}

UniqueFont makeFont(const FontDescription& font, UINT dpi)
{
    constexpr int pointsPerInch = 72;
    return UniqueFont(CreateFontW(
        -MulDiv(font.points, int(dpi), pointsPerInch), 0, 0, 0, font.weight, font.italic,
        font.underline, font.strikeOut, charsetOf(font.script), OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_ROMAN, wide(Text(font.family))));
}

RECT toRect(PixelRect rect)
{
    return {rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
}

RECT controlRect(const ControlDescription& control, UINT dpi)
{
    return toRect(
        twipsToPixels(control.left, control.top, control.width, control.height, int(dpi)));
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

void Vindrel::applyDpi(UINT dpi)
{
    // The controls are given the new font and icons before the old ones are freed.
    UniqueFont font = makeFont(form_.font, dpi);
    setIcons(dpi);
    placeControls(dpi, font.get());
    font_ = std::move(font);
    uncoverInputs(dpi);
    fitClientArea(dpi);
}

void Vindrel::setIcons(UINT dpi)
{
    UniqueIcon bigIcon(loadIcon(instance_, SM_CXICON, SM_CYICON, dpi));
    UniqueIcon smallIcon(loadIcon(instance_, SM_CXSMICON, SM_CYSMICON, dpi));
    SendMessageW(window_, WM_SETICON, ICON_BIG, LPARAM(bigIcon.get()));
    SendMessageW(window_, WM_SETICON, ICON_SMALL, LPARAM(smallIcon.get()));
    bigIcon_ = std::move(bigIcon);
    smallIcon_ = std::move(smallIcon);
}

void Vindrel::placeControls(UINT dpi, HFONT font)
{
    for (const WindowControls::Element& control : controls_.elements()) {
        const RECT place = controlRect(*control.description, dpi);
        SetWindowPos(control.window, nullptr, place.left, place.top, place.right - place.left,
                     place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(control.window, WM_SETFONT, WPARAM(font), TRUE);
    }
}

void Vindrel::uncoverInputs(UINT dpi)
{
    // A control made earlier lies above a later one, so a label would cover the edge of the
    // input box after it; the label gives up the part the box covers, and while the box has the
    // focus the part its ring covers too, which the window draws.
    const int ring = MulDiv(focusRing, int(dpi), 96);
    for (const WindowControls::Element& label : controls_.elements()) {
        if (label.description->role != ControlRole::Label)
            continue;
        UniqueRegion region;
        if (const auto& target = label.description->labelFor) {
            const RECT own = controlRect(*label.description, dpi);
            RECT other = controlRect(*form_.find(*target), dpi);
            if (HWND box = controls_.window(*target); box && box == GetFocus())
                InflateRect(&other, ring, ring);
            RECT overlap;
            if (IntersectRect(&overlap, &own, &other)) {
                region.reset(CreateRectRgn(0, 0, own.right - own.left, own.bottom - own.top));
                const UniqueRegion covered(
                    CreateRectRgn(overlap.left - own.left, overlap.top - own.top,
                                  overlap.right - own.left, overlap.bottom - own.top));
                CombineRgn(region.get(), region.get(), covered.get(), RGN_DIFF);
            }
        }
        RECT box;
        if (!region && GetWindowRgnBox(label.window, &box) == ERROR)
            continue; // none wanted, none there
        // Drawn again only where it can be seen already.
        if (SetWindowRgn(label.window, region.get(), IsWindowVisible(window_)))
            region.release(); // the window's now
    }
}

void Vindrel::fitClientArea(UINT dpi)
{
    SIZE size = windowSizeForClient(dpi);
    RECT frame;
    GetWindowRect(window_, &frame);
    if (frame.right - frame.left != size.cx || frame.bottom - frame.top != size.cy)
        SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Where the frame is not drawn at the resolution the system reports for it (Wine keeps it
    // at the system's), the client area comes out off by the difference: corrected once.
    const PixelRect wanted = clientSize(dpi);
    RECT client;
    GetClientRect(window_, &client);
    if (client.right != wanted.width || client.bottom != wanted.height) {
        size.cx += wanted.width - client.right;
        size.cy += wanted.height - client.bottom;
        SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

PixelRect Vindrel::clientSize(UINT dpi) const
{
    return twipsToPixels(0, 0, form_.clientWidth, form_.clientHeight, int(dpi));
}

SIZE Vindrel::windowSizeForClient(UINT dpi) const
{
    const PixelRect client = clientSize(dpi);
    RECT rect{0, 0, client.width, client.height};
    if (dpiFunctions().adjustWindowRectForDpi)
        dpiFunctions().adjustWindowRectForDpi(&rect, windowStyle, FALSE, windowExStyle, dpi);
    else
        AdjustWindowRectEx(&rect, windowStyle, FALSE, windowExStyle);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

void Vindrel::onDpiChanged(UINT dpi, const RECT* suggested)
{
    applyDpi(dpi);
    SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window_, nullptr, TRUE);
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

// The result box shows the text before a click or the finished text, never a frame between:
// while the click writes it, the box's window region leaves out its client area, so that the
// text it draws meanwhile never reaches the screen, which keeps the text as it was (the box
// scrolls, and so copies its old lines about, as its text is set; WM_SETREDRAW does not hold
// that back under Wine). Then the box gets its whole self back, without a redraw, and draws the
// finished text in one picture, its paint being double-buffered. The frame and the scroll bars
// stay in the region and follow the text as it is set: kept out as well, they would have to be
// drawn afresh afterwards, which 32-bit Wine does with the scroll bars' track over the whole box
// for a moment.
void Vindrel::coverResultBox(bool covered)
{
    const HWND box = controls_.window(resultBox);
    if (!covered) {
        SetWindowRgn(box, nullptr, FALSE);
        RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return;
    }
    RECT whole;
    GetWindowRect(box, &whole);
    RECT client;
    GetClientRect(box, &client);
    MapWindowPoints(box, nullptr, reinterpret_cast<POINT*>(&client), 2);
    OffsetRect(&client, -whole.left, -whole.top);
    OffsetRect(&whole, -whole.left, -whole.top);
    UniqueRegion frame(CreateRectRgnIndirect(&whole));
    const UniqueRegion inside(CreateRectRgnIndirect(&client));
    CombineRgn(frame.get(), frame.get(), inside.get(), RGN_DIFF);
    // The window takes the region over and frees it.
    if (SetWindowRgn(box, frame.get(), FALSE))
        frame.release();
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

void Vindrel::onDrawItem(HWND, const DRAWITEMSTRUCT* item)
{
    const WindowControls::Element* button = controls_.element(item->hwndItem);
    if (!button)
        return;
    HDC dc = item->hDC;
    RECT area = item->rcItem;
    const bool down = item->itemState & ODS_SELECTED;
    const Look look = lookOf(*button);
    FillRect(dc, &area, look.brush);
    DrawEdge(dc, &area, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);

    RECT label = area;
    if (down)
        OffsetRect(&label, 1, 1);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, (item->itemState & ODS_DISABLED) ? GetSysColor(COLOR_GRAYTEXT) : look.text);
    const Text caption = windowText(item->hwndItem);
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    DrawTextW(dc, wide(caption), int(caption.size()), &label, format);

    if (item->itemState & ODS_FOCUS) {
        // Around the caption, as the standard buttons of Windows draw it, but in the caption's
        // own colour: the inverted dots of DrawFocusRect hardly show on these backgrounds.
        RECT text = label;
        DrawTextW(dc, wide(caption), int(caption.size()), &text, format | DT_CALCRECT);
        const int width = text.right - text.left;
        const int height = text.bottom - text.top;
        text.left = label.left + (label.right - label.left - width) / 2 - 2;
        text.right = text.left + width + 4;
        text.top = label.top + (label.bottom - label.top - height) / 2;
        text.bottom = text.top + height;
        IntersectRect(&text, &text, &area);
        UniqueBrush frame(CreateSolidBrush(look.text));
        FrameRect(dc, &text, frame.get());
    }
}

Vindrel::Look Vindrel::lookOf(const WindowControls::Element& element) const
{
    const bool button = element.description->role == ControlRole::Button;
    const Rgb text = systemColour(button ? COLOR_BTNTEXT : COLOR_WINDOWTEXT);
    if (followSystemColours_) {
        const int face = button ? COLOR_BTNFACE : COLOR_WINDOW;
        return {GetSysColorBrush(face), GetSysColor(face), toColorRef(text)};
    }
    // A control with no colour of its own takes the system's window colour, that of a dialog's
    // surface (COLOR_BTNFACE, which Qt too calls the window's), never the form's.
    if (!element.background)
        return {GetSysColorBrush(COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE),
                toColorRef(readableOn(systemColour(COLOR_BTNFACE), text))};
    const Rgb background = *element.description->background;
    return {element.background.get(), toColorRef(background),
            toColorRef(readableOn(background, text))};
}

HBRUSH Vindrel::windowBrush() const
{
    return followSystemColours_ ? GetSysColorBrush(COLOR_WINDOW) : background_.get();
}

Edge Vindrel::boxEdge() const
{
    const Rgb outside = followSystemColours_ ? systemColour(COLOR_WINDOW) : form_.background;
    return {toColorRef(edgeOn(outside, systemColour(COLOR_BTNSHADOW))),
            std::max(1, MulDiv(1, int(dpiOfWindow(window_)), 96))};
}

RECT Vindrel::ringAround(HWND control) const
{
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&rect), 2);
    const int width = MulDiv(focusRing, int(dpiOfWindow(window_)), 96);
    InflateRect(&rect, width, width);
    return rect;
}

void Vindrel::drawFocusRing(HDC dc) const
{
    HWND focus = GetFocus();
    const WindowControls::Element* focused = focus ? controls_.element(focus) : nullptr;
    if (!focused || (focused->description->role != ControlRole::Input &&
                     focused->description->role != ControlRole::ResultBox))
        return;
    const Rgb outside = followSystemColours_ ? systemColour(COLOR_WINDOW) : form_.background;
    const Rgb colour =
        indicatorBetween(systemColour(COLOR_WINDOW), outside, systemColour(COLOR_HIGHLIGHT));
    UniqueBrush brush(CreateSolidBrush(toColorRef(colour)));
    const RECT ring = ringAround(focus);
    FillRect(dc, &ring, brush.get());
}

void Vindrel::onColoursChanged()
{
    followSystemColours_ = wantsSystemColours();
    // Drawn again at once, the window before its controls: without WS_CLIPCHILDREN the
    // window's background would otherwise cover controls already drawn in the new colours.
    RedrawWindow(window_, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_ERASENOW |
                     RDW_UPDATENOW);
}

HBRUSH Vindrel::onColourStatic(HWND, HDC dc, HWND control, int)
{
    const WindowControls::Element* found = controls_.element(control);
    if (!found)
        return nullptr;
    if (found->description->role == ControlRole::Label) {
        const Look look = lookOf(*found);
        SetBkColor(dc, look.background);
        SetTextColor(dc, look.text);
        return look.brush;
    }
    // A read-only edit asks here and would be drawn in the dialog colour; the result box keeps
    // the colour of a text box.
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return GetSysColorBrush(COLOR_WINDOW);
}

BOOL Vindrel::onEraseBackground(HWND, HDC dc)
{
    RECT client;
    GetClientRect(window_, &client);
    FillRect(dc, &client, windowBrush());
    drawFocusRing(dc);
    return TRUE;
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

void Vindrel::onDestroy(HWND)
{
    PostQuitMessage(0);
}

} // namespace vindrel
