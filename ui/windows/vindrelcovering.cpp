// What keeps one part of the form from covering another: a label gives up the part of the
// input box beside it that it would cover, and what the result box draws while a click writes
// it is kept from the screen (formparts.h).

#include "vindrel.h"

#include "formparts.h"

namespace vindrel {

using namespace formparts;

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

} // namespace vindrel
