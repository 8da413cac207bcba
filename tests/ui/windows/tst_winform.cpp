// The Windows form in this process, where its fonts and icons can be read back: one font, as
// described, for every control at the window's resolution, and the whole layout, the font and
// the icons made again when the resolution changes (WM_DPICHANGED), the old font freed.

#include "driver.h"
#include "formdescription.h"
#include "twips.h"
#include "vindrel.h"

#include <cwchar>
#include <string>
#include <vector>

using namespace vindrel;
using namespace vindrel::testing;

namespace {

// Expected places, sizes and fonts are worked out from this one description. The plain-label case
// in wmain alters a copy, so what is expected here stays the same throughout the run.
const FormDescription& form = vindrelForm();

// Compares the whole window with the description at dpi. The resolution comes from the caller and
// not from the screen, so the same checks serve a change that is only announced by a message.
void checkAt(Checks& checks, Vindrel& window, int dpi)
{
    const std::string at = " at " + std::to_string(dpi) + " dpi";
    checkClientSize(checks, window.window(), form, dpi);
    // The first control's font handle is the reference. The loop below compares handles, not
    // looks, so a second font made with equal properties would fail.
    const auto font = reinterpret_cast<HFONT>(
        SendMessageW(window.control(form.controls[0].id), WM_GETFONT, 0, 0));
    LOGFONTW described{};
    // A negative lfHeight is the height of the characters without the internal leading: 12 points
    // give -16 at 96 dpi and -32 at 192. When the font can't be read, described stays zeroed and
    // the report shows height 0.
    checks.check(font && GetObjectW(font, sizeof described, &described) == sizeof described &&
                     described.lfHeight == -MulDiv(form.font.points, dpi, 72) &&
                     described.lfWeight == form.font.weight &&
                     described.lfCharSet == RUSSIAN_CHARSET && !described.lfItalic &&
                     !described.lfUnderline && !described.lfStrikeOut &&
                     std::wcscmp(described.lfFaceName, L"Times New Roman") == 0,
                 "Times New Roman, 12 points, weight 400, Cyrillic" + at + ": height " +
                     std::to_string(described.lfHeight));
    for (const ControlDescription& control : form.controls) {
        HWND child = window.control(control.id);
        const std::string name = toUtf8(control.text.substr(0, 12));
        checks.check(reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)) == font,
                     "the one font for " + name + at);
        checks.check(placedAsDescribed(child, control, dpi), "place of " + name + at);
    }
    for (const auto& [kind, metric] : {std::pair{ICON_BIG, SM_CXICON}, {ICON_SMALL, SM_CXSMICON}}) {
        // The window's own icon, or where it has none its class's, as Windows draws them.
        auto icon = reinterpret_cast<HICON>(SendMessageW(window.window(), WM_GETICON, kind, 0));
        if (!icon)
            icon = reinterpret_cast<HICON>(
                GetClassLongPtrW(window.window(), kind == ICON_BIG ? GCLP_HICON : GCLP_HICONSM));
        // GetIconInfo makes new bitmaps that the caller has to delete. Both structures start
        // zeroed, so without an icon nothing is deleted and the width reported is 0. A monochrome
        // icon has no colour bitmap, hence the mask is measured instead.
        ICONINFO info{};
        BITMAP bitmap{};
        const bool read =
            icon && GetIconInfo(icon, &info) &&
            GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
        if (info.hbmMask)
            DeleteObject(info.hbmMask);
        checks.check(read && bitmap.bmWidth == MulDiv(GetSystemMetrics(metric), dpi, 96),
                     std::string(kind == ICON_BIG ? "big" : "small") + " icon of " +
                         std::to_string(bitmap.bmWidth) + " pixels" + at);
    }
}

// Handles what is waiting and returns instead of blocking. Paint messages come once the queue is
// otherwise empty, so invalid parts are painted too. A WM_QUIT is taken out like any other message
// and does not end the loop.
void pump()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace

int wmain()
{
    // Has to come before the first window and the first question about the screen, or Windows
    // would report 96 dpi and scale the window itself.
    SetProcessDPIAware();
    Checks checks;
    const int dpi = screenDpi();
    {
        Vindrel window(GetModuleHandleW(nullptr));
        checks.check(window.create(SW_SHOWNOACTIVATE), "the window is made");
        pump();
        checkAt(checks, window, dpi);

        // Moved to a screen of twice the resolution: Windows suggests a place and a size.
        const auto oldFont = reinterpret_cast<HFONT>(
            SendMessageW(window.control(form.controls[0].id), WM_GETFONT, 0, 0));
        RECT suggested;
        GetWindowRect(window.window(), &suggested);
        // The left edge stays and the width doubles: edges at 100 and 500 become 100 and 900.
        suggested.right = suggested.left + 2 * (suggested.right - suggested.left);
        suggested.bottom = suggested.top + 2 * (suggested.bottom - suggested.top);
        // Sent, not posted, so the window has dealt with it on return. Both halves of wParam carry
        // the new resolution. oldFont had to be read before this.
        SendMessageW(window.window(), WM_DPICHANGED, MAKEWPARAM(2 * dpi, 2 * dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        pump();
        checkAt(checks, window, 2 * dpi);
        // GetObjectType gives 0 for a handle that no longer names a GDI object.
        checks.check(GetObjectType(oldFont) == 0, "the old font is freed");
        RECT moved;
        GetWindowRect(window.window(), &moved);
        checks.check(moved.left == suggested.left && moved.top == suggested.top,
                     "the window stands where Windows suggests");

        // The rectangle suggested on the way back is still the enlarged one, so the client size
        // checked next is right only if it follows the description and not the suggestion.
        SendMessageW(window.window(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&moved));
        pump();
        checkAt(checks, window, dpi);
        DestroyWindow(window.window());
        pump();
    }
    {
        // A label the description gives no colour of its own is drawn in the system's window
        // colour (a dialog's, COLOR_BTNFACE), never the form's, with readable text on it.
        std::vector<ControlDescription> controls(form.controls.begin(), form.controls.end());
        for (ControlDescription& control : controls)
            if (control.id == titleLabel)
                control.background.reset();
        // The copy and its controls are declared before the window and so outlive it.
        FormDescription plain = form;
        plain.controls = controls;
        Vindrel window(GetModuleHandleW(nullptr), plain);
        checks.check(window.create(SW_SHOWNOACTIVATE), "the window with a plain label is made");
        pump();
        HWND label = window.control(titleLabel);
        // Paints the label at once if any of it is still invalid, so that the pixel read below is
        // a drawn one.
        UpdateWindow(label);
        HDC dc = GetDC(label);
        // A point just inside the corner, to keep clear of the text. If it can't be read, GetPixel
        // returns CLR_INVALID, which fails the check.
        const COLORREF corner = GetPixel(dc, 1, 1);
        ReleaseDC(label, dc);
        checks.check(corner == GetSysColor(COLOR_BTNFACE),
                     "a label of no colour of its own in the system's window colour, not " +
                         std::to_string(GetRValue(corner)) + ", " +
                         std::to_string(GetGValue(corner)) + ", " +
                         std::to_string(GetBValue(corner)));
        DestroyWindow(window.window());
        pump();
    }
    std::printf("%d failed\n", checks.failures());
    return checks.failures() ? 1 : 0;
}
