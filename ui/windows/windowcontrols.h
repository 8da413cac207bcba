#pragma once

#include "controls.h"
#include "formdescription.h"

#include <windows.h>

#include <vector>

namespace vindrel {

// The form's controls as the window's child windows: a text box's text or a caption is the
// window text of its control. The handles belong to the window; this only looks them up.
class WindowControls : public Controls {
public:
    void add(ControlId id, HWND window) { elements_.push_back({id, window}); }

    // nullptr when the form has no such control.
    HWND window(ControlId id) const;

protected:
    Control* find(ControlArray array, std::int16_t index) override;

private:
    class Element : public Control {
    public:
        Element(ControlId id, HWND window) : id(id), window(window) {}
        Text text() const override;
        void setText(TextView text) override;
        ControlId id;
        HWND window;
    };
    std::vector<Element> elements_;
};

} // namespace vindrel
