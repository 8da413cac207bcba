#pragma once

#include "clicks.h"

namespace vindrel {

// The Click handler the page's buttons run: Command1_Click, unless a test build puts another
// in its place. Defined once per build of the page.
ClickHandler pageClickHandler();

} // namespace vindrel
