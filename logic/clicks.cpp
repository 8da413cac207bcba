/*
 * Turns however a click handler ends into a returned ClickOutcome, so that callers read an error
 * or an announcement and need no try block of their own.
 */
#include "clicks.h"

#include <new>
#include <stdexcept>

namespace vindrel {

ClickOutcome runClick(const ClickHandler& handler, Controls& form, std::int16_t index)
{
    try {
        // A handler that throws never fills this outcome, so no partial announcement gets out.
        return {.error = std::nullopt, .announcement = handler(form, index)};
    } catch (const RuntimeError& error) {
        return {.error = error, .announcement = {}};
    } catch (const std::bad_alloc&) {
        return {.error = RuntimeError::fromNumber(RuntimeError::OutOfMemory), .announcement = {}};
    } catch (const std::length_error&) {
        return {.error = RuntimeError::fromNumber(RuntimeError::OutOfStringSpace),
                .announcement = {}};
    } catch (...) {
        return {.error = RuntimeError::fromNumber(RuntimeError::InternalError), .announcement = {}};
    }
}

} // namespace vindrel
