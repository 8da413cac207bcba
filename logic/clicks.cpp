#include "clicks.h"

#include <new>
#include <stdexcept>

namespace vindrel {

std::optional<RuntimeError> runClick(const ClickHandler& handler, Controls& form,
                                     std::int16_t index)
{
    try {
        handler(form, index);
    } catch (const RuntimeError& error) {
        return error;
    } catch (const std::bad_alloc&) {
        return RuntimeError::fromNumber(RuntimeError::OutOfMemory);
    } catch (const std::length_error&) {
        return RuntimeError::fromNumber(RuntimeError::OutOfStringSpace);
    } catch (...) {
        return RuntimeError::fromNumber(RuntimeError::InternalError);
    }
    return std::nullopt;
}

} // namespace vindrel
