#pragma once

#include "controls.h"
#include "runtimeerror.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace vindrel {

// A Click handler of the Command1 array: Command1_Click, or what a test build puts in its place.
// It gives back what a screen reader is told of the click.
using ClickHandler = std::function<Text(Controls& form, std::int16_t index)>;

// What a click came to: the error the handler raised, or what a screen reader is told of it
// (empty: nothing to say).
struct ClickOutcome {
    std::optional<RuntimeError> error;
    Text announcement;
};

// Runs a click on element index of Command1 through handler: the one place where an error the
// handler raises is caught, and no exception ever leaves it. Hands back that error, or what
// the handler said when it ran to its end. An exception of the standard library is reported as the
// runtime's error of the same kind: running out of memory (std::bad_alloc) as
// RuntimeError::OutOfMemory, a text that would grow beyond its largest size
// (std::length_error) as RuntimeError::OutOfStringSpace, and any other exception as
// RuntimeError::InternalError. Either way the texts stay as the handler left them; the window
// only shows the report.
ClickOutcome runClick(const ClickHandler& handler, Controls& form, std::int16_t index);

} // namespace vindrel
