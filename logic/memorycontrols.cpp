/*
 * Holds each control's text in memory and notes which ones code has set. Both ways in, take and
 * find, look the element up by id, but only setText adds to written_.
 */
#include "memorycontrols.h"

#include <algorithm>

namespace vindrel {

MemoryControls::MemoryControls(const FormDescription& form)
{
    elements_.reserve(form.controls.size());
    for (const ControlDescription& control : form.controls)
        elements_.emplace_back(*this, control.id, control.text);
}

void MemoryControls::take(ControlId id, TextView text)
{
    // Assigns text_ directly, since setText would list the control as written.
    if (Element* element = elementOf(id))
        element->text_ = text;
}

Control* MemoryControls::find(ControlArray array, std::int16_t index)
{
    return elementOf({array, index});
}

MemoryControls::Element* MemoryControls::elementOf(ControlId id)
{
    for (Element& element : elements_) {
        if (element.id == id)
            return &element;
    }
    return nullptr;
}

void MemoryControls::Element::setText(TextView text)
{
    text_ = text;
    std::vector<ControlId>& written = form_.written_;
    // A second write changes the text but keeps the control's first place in the list.
    if (std::find(written.begin(), written.end(), id) == written.end())
        written.push_back(id);
}

} // namespace vindrel
