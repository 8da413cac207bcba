#pragma once

#include "behaviours.h"
#include "controls.h"
#include "formdescription.h"
#include "handles.h"

#include <windows.h>

#include <memory>
#include <vector>

namespace vindrel {

// The form's controls as the window's child windows, the one list of them: a text box's text
// or a caption is the window text of its control. The handles belong to the window; this
// looks them up and owns what each control needs beside its window.
class WindowControls : public Controls {
public:
    class Element : public Control {
    public:
        Element(const ControlDescription& description, HWND window);
        Text text() const override;
        void setText(TextView text) override;

        const ControlDescription* description;
        HWND window;
        UniqueBrush background;               // labels and buttons with a colour of their own
        std::unique_ptr<Behaviour> behaviour; // what the control does beyond Windows' own
        std::unique_ptr<Behaviour> edge;      // a text box's edge, drawn over its frame
    };

    Element& add(const ControlDescription& description, HWND window);
    const std::vector<Element>& elements() const { return elements_; }

    // nullptr when the form has no such control.
    HWND window(ControlId id) const;
    const Element* element(HWND window) const;
    using Controls::element;

protected:
    Control* find(ControlArray array, std::int16_t index) override;

private:
    std::vector<Element> elements_;
};

} // namespace vindrel
