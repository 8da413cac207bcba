#include "memorycontrols.h"

namespace vindrel {

MemoryControls::MemoryControls(const FormDescription& form)
{
    elements_.reserve(form.controls.size());
    for (const ControlDescription& control : form.controls)
        elements_.emplace_back(control.id, control.text);
}

Control* MemoryControls::find(ControlArray array, std::int16_t index)
{
    for (Element& element : elements_) {
        if (element.id == ControlId{array, index})
            return &element;
    }
    return nullptr;
}

} // namespace vindrel
