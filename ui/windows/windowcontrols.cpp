/*
 * Pairs each control's description with its window and finds it again by identifier or handle,
 * searching in the order of adding, so the first match wins.
 */
#include "windowcontrols.h"

#include "wincolour.h"
#include "wintext.h"

namespace vindrel {

// Only the address of the description is kept, so it must outlive the element.
WindowControls::Element::Element(const ControlDescription& description, HWND window)
    : description(&description), window(window)
{
    if (description.background)
        background.reset(CreateSolidBrush(toColorRef(*description.background)));
}

Text WindowControls::Element::text() const
{
    return windowText(window);
}

void WindowControls::Element::setText(TextView text)
{
    // The copy gives the view a terminating zero and lives until the call returns.
    SetWindowTextW(window, wide(Text(text)));
}

WindowControls::Element& WindowControls::add(const ControlDescription& description, HWND window)
{
    // A later add may move the elements, so the returned reference holds only until then.
    return elements_.emplace_back(description, window);
}

HWND WindowControls::window(ControlId id) const
{
    for (const Element& element : elements_) {
        if (element.description->id == id)
            return element.window;
    }
    return nullptr;
}

const WindowControls::Element* WindowControls::element(HWND window) const
{
    for (const Element& element : elements_) {
        if (element.window == window)
            return &element;
    }
    return nullptr;
}

Control* WindowControls::find(ControlArray array, std::int16_t index)
{
    for (Element& element : elements_) {
        if (element.description->id == ControlId{array, index})
            return &element;
    }
    return nullptr;
}

} // namespace vindrel
