#pragma once

#include "controls.h"
#include "runtimeerror.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace vindrel {

// A Click handler of the Command1 array: Command1_Click, or what a test build puts in its place.
using ClickHandler = std::function<void(Controls& form, std::int16_t index)>;

// Runs a click on element index of Command1 through handler: the one place where an error the
// handler raises is caught. Hands back that error (running out of memory as
// RuntimeError::OutOfMemory), or nothing when the handler ran to its end. Either way the texts
// stay as the handler left them; the window only shows the report.
std::optional<RuntimeError> runClick(const ClickHandler& handler, Controls& form,
                                     std::int16_t index);

} // namespace vindrel
