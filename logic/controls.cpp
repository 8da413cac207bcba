#include "controls.h"

#include "runtimeerror.h"

namespace vindrel {

Control& Controls::element(ControlArray array, std::int16_t index)
{
    if (Control* control = find(array, index))
        return *control;
    throw RuntimeError::fromNumber(RuntimeError::NoSuchControlArrayElement);
}

} // namespace vindrel
