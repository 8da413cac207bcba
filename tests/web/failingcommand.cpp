// The page as a test build whose products command raises an error (failingcommand.h).

#include "failingcommand.h"
#include "bindings.h"

namespace vindrel {

ClickHandler pageClickHandler()
{
    return testing::failingCommand;
}

} // namespace vindrel
