#pragma once

#include "controls.h"
#include "formdescription.h"

#include <vector>

namespace vindrel {

// The form's controls held in memory: every element of the description with its start-up
// text, and nothing else. The headless model of the window, and the form of one click on the
// page, which learns from written() what to show. Its elements know it: it is neither copied
// nor moved.
class MemoryControls : public Controls {
public:
    explicit MemoryControls(const FormDescription& form = vindrelForm());
    MemoryControls(const MemoryControls&) = delete;
    MemoryControls& operator=(const MemoryControls&) = delete;

    // Sets a control's text as it stands outside, as a control of the page holds it: not a
    // write. A control the form does not have is left out.
    void take(ControlId id, TextView text);

    // The controls whose texts were set, each once, in the order first set.
    const std::vector<ControlId>& written() const { return written_; }

protected:
    Control* find(ControlArray array, std::int16_t index) override;

private:
    class Element : public Control {
    public:
        Element(MemoryControls& form, ControlId id, TextView text)
            : form_(form), id(id), text_(text)
        {
        }
        Text text() const override { return text_; }
        void setText(TextView text) override;

        MemoryControls& form_;
        ControlId id;
        Text text_;
    };
    Element* elementOf(ControlId id);

    std::vector<Element> elements_;
    std::vector<ControlId> written_;
};

} // namespace vindrel
