// How the form is drawn and coloured: the window's background and the focus ring on it, the
// labels' and buttons' colours under the system's colours or the form's own, and the buttons,
// which the form draws itself (formparts.h).

#include "vindrel.h"

#include "colours.h"
#include "formparts.h"
#include "wincolour.h"
#include "wintext.h"

#include <algorithm>

namespace vindrel {

namespace formparts {

Rgb systemColour(int index)
{
    return toRgb(GetSysColor(index));
}

bool wantsSystemColours()
{
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    if (SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
        (contrast.dwFlags & HCF_HIGHCONTRASTON))
        return true;
    return isDarkScheme(systemColour(COLOR_WINDOW), systemColour(COLOR_WINDOWTEXT));
}

} // namespace formparts

using namespace formparts;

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

} // namespace vindrel
