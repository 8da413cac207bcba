#pragma once

#include "text.h"

#include <windows.h>

#include <vector>

struct IAccPropServices;

namespace vindrel {

// Names that assistive technology reads for controls whose own text does not name them (an
// input box's text is its value, not its name), given through Active Accessibility's dynamic
// annotation. Where the system offers none, the controls keep the names Windows gives them.
// Needs COM on the thread. The annotations go with this object.
class AccessibleNames {
public:
    AccessibleNames();
    ~AccessibleNames();
    AccessibleNames(const AccessibleNames&) = delete;
    AccessibleNames& operator=(const AccessibleNames&) = delete;

    void name(HWND control, const Text& name);

private:
    IAccPropServices* services_ = nullptr;
    std::vector<HWND> named_;
};

// The answer to WM_GETOBJECT for a control's client object: the standard accessible object of
// the control, but named by name. For a control that no label names, such as a multi-line box,
// this is what every client sees, in this program or another; 0 when it cannot be made.
LRESULT accessibleObjectNamed(HWND control, const Text& name, WPARAM wParam);

} // namespace vindrel
