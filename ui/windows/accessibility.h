#pragma once

#include "text.h"

#include <windows.h>

namespace vindrel {

// Names for assistive technology. Windows names an input box by the label just before it (in
// the order the controls are made, which is also the tab order) and a button by its caption;
// a control that no label names is named here.

// The answer to WM_GETOBJECT for a control's client object: the standard accessible object of
// the control, but named by name; 0 when it cannot be made. What a screen reader, in this
// program or another, then reads. Active Accessibility and COM are loaded at the first
// question, not at start-up.
LRESULT accessibleObjectNamed(HWND control, const Text& name, WPARAM wParam);

// Ends what the first question started (COM on the thread); call once the window is gone.
void endAccessibility();

} // namespace vindrel
