// The form at the window's resolution: its size, its controls' places, its font and icons,
// made again when the resolution changes (formparts.h).

#include "vindrel.h"

#include "formparts.h"
#include "systemlibraries.h"
#include "twips.h"
#include "wintext.h"

namespace vindrel {

namespace {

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

// The GDI character set of a font for the script it must cover.
BYTE charsetOf(FontScript script)
{
    switch (script) {
    case FontScript::Cyrillic:
        return RUSSIAN_CHARSET; // 204
    }
    return DEFAULT_CHARSET;
}

RECT toRect(PixelRect rect)
{
    return {rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
}

} // namespace

namespace formparts {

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

HICON loadIcon(HINSTANCE instance, int widthMetric, int heightMetric, UINT dpi)
{
    return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(iconResource), IMAGE_ICON,
                                         systemMetric(widthMetric, dpi),
                                         systemMetric(heightMetric, dpi), 0));
}

UniqueFont makeFont(const FontDescription& font, UINT dpi)
{
    constexpr int pointsPerInch = 72;
    return UniqueFont(CreateFontW(
        -MulDiv(font.points, int(dpi), pointsPerInch), 0, 0, 0, font.weight, font.italic,
        font.underline, font.strikeOut, charsetOf(font.script), OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_ROMAN, wide(Text(font.family))));
}

RECT controlRect(const ControlDescription& control, UINT dpi)
{
    return toRect(
        twipsToPixels(control.left, control.top, control.width, control.height, int(dpi)));
}

} // namespace formparts

using namespace formparts;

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

} // namespace vindrel
