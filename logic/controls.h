#pragma once

#include "text.h"

#include <compare>
#include <cstdint>

namespace vindrel {

// The form's control arrays. An element is named by its array and a signed 16-bit index.
enum class ControlArray { Text1, Text2, Command1, Label1, Label2 };

// The array's name, as the form calls it: "Text1" for ControlArray::Text1.
const char* arrayName(ControlArray array);

// One element of a control array, as in Text2(1). Ordered by array, then index, so that it
// can key a map.
struct ControlId {
    ControlArray array;
    std::int16_t index;
    friend auto operator<=>(const ControlId&, const ControlId&) = default;
};

// The nine controls of the form.
inline constexpr ControlId resultBox{ControlArray::Text1, 0};
inline constexpr ControlId hiddenBox{ControlArray::Text1, 1};
inline constexpr ControlId inputA{ControlArray::Text2, 0};
inline constexpr ControlId inputB{ControlArray::Text2, 1};
inline constexpr ControlId productsButton{ControlArray::Command1, 0};
inline constexpr ControlId clearButton{ControlArray::Command1, 1};
inline constexpr ControlId titleLabel{ControlArray::Label1, 0};
inline constexpr ControlId labelA{ControlArray::Label2, 0};
inline constexpr ControlId labelB{ControlArray::Label2, 1};

// One element of a control array, as the procedures see it: a text box's text, or a label's
// or button's caption.
class Control {
public:
    virtual ~Control() = default;
    virtual Text text() const = 0;
    virtual void setText(TextView text) = 0;
};

// The controls of a form, looked up by array and index. The procedures look an element up
// afresh for every access and keep no reference beyond one statement. Implemented by in-memory
// controls for the headless model and by the window's widgets.
class Controls {
public:
    virtual ~Controls() = default;

    // Raises RuntimeError::NoSuchControlArrayElement when the array has no such element.
    Control& element(ControlArray array, std::int16_t index);
    Control& element(ControlId id) { return element(id.array, id.index); }

    Control& Text1(std::int16_t index) { return element(ControlArray::Text1, index); }
    Control& Text2(std::int16_t index) { return element(ControlArray::Text2, index); }
    Control& Command1(std::int16_t index) { return element(ControlArray::Command1, index); }
    Control& Label1(std::int16_t index) { return element(ControlArray::Label1, index); }
    Control& Label2(std::int16_t index) { return element(ControlArray::Label2, index); }

protected:
    // The element, or nullptr when there is none.
    virtual Control* find(ControlArray array, std::int16_t index) = 0;
};

} // namespace vindrel
