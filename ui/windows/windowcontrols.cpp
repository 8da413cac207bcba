#include "windowcontrols.h"

#include "wintext.h"

namespace vindrel {

HWND WindowControls::window(ControlId id) const
{
    for (const Element& element : elements_) {
        if (element.id == id)
            return element.window;
    }
    return nullptr;
}

Control* WindowControls::find(ControlArray array, std::int16_t index)
{
    for (Element& element : elements_) {
        if (element.id == ControlId{array, index})
            return &element;
    }
    return nullptr;
}

Text WindowControls::Element::text() const
{
    return windowText(window);
}

void WindowControls::Element::setText(TextView text)
{
    SetWindowTextW(window, wide(Text(text)));
}

} // namespace vindrel
