/*
 * Names the control arrays and turns a null result of the virtual find into a RuntimeError, so
 * callers of element need no null check.
 */
#include "controls.h"

#include "runtimeerror.h"

namespace vindrel {

const char* arrayName(ControlArray array)
{
    switch (array) {
    case ControlArray::Text1:
        return "Text1";
    case ControlArray::Text2:
        return "Text2";
    case ControlArray::Command1:
        return "Command1";
    case ControlArray::Label1:
        return "Label1";
    case ControlArray::Label2:
        return "Label2";
    }
    // Reached only by a value that is no enumerator.
    return "";
}

Control& Controls::element(ControlArray array, std::int16_t index)
{
    if (Control* control = find(array, index))
        return *control;
    throw RuntimeError::fromNumber(RuntimeError::NoSuchControlArrayElement);
}

} // namespace vindrel
