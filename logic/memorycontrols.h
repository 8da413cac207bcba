#pragma once

#include "controls.h"
#include "formdescription.h"

#include <vector>

namespace vindrel {

// The form's controls held in memory: every element of the description with its start-up
// text, and nothing else. The headless model of the window.
class MemoryControls : public Controls {
public:
    explicit MemoryControls(const FormDescription& form = vindrelForm());

protected:
    Control* find(ControlArray array, std::int16_t index) override;

private:
    class Element : public Control {
    public:
        Element(ControlId id, TextView text) : id(id), text_(text) {}
        Text text() const override { return text_; }
        void setText(TextView text) override { text_ = text; }
        ControlId id;

    private:
        Text text_;
    };
    std::vector<Element> elements_;
};

} // namespace vindrel
