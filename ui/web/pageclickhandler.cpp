/*
 * Supplies the page's click handler by returning Command1_Click itself, uncalled.
 */
#include "bindings.h"

#include "procedures.h"

namespace vindrel {

ClickHandler pageClickHandler()
{
    return Command1_Click;
}

} // namespace vindrel
