#pragma once

// The Click handler of the front ends' test builds that show the error report: the products
// command writes into the result box and then raises the overflow error, as a command can; the
// clear command is the program's own.

#include "procedures.h"
#include "runtimeerror.h"

#include <cstdint>

namespace vindrel::testing {

inline constexpr TextView textBeforeTheError = u"до грешката";

inline Text failingCommand(Controls& controls, std::int16_t index)
{
    if (index == 0) {
        controls.Text1(0).setText(textBeforeTheError);
        throw RuntimeError::fromNumber(RuntimeError::Overflow);
    }
    return Command1_Click(controls, index);
}

} // namespace vindrel::testing
