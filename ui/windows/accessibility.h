#pragma once

#include "text.h"

#include <windows.h>

#include <memory>

namespace vindrel {

// Names for assistive technology. Windows names an input box by the label just before it (in
// the order the controls are made, which is also the tab order) and a button by its caption;
// a control that no label names is named here.
//
// The result box is named by a proxy of its standard accessible object that answers the name
// itself. Dynamic annotation (IAccPropServices::SetHwndPropStr with PROPID_ACC_NAME on the
// box's client object) would need no proxy, but Wine 8 does not implement it: the call returns
// E_NOTIMPL, and the standard object then has no name, which the window tests under Wine
// (winwindow_names) showed when the proxy was left out. The proxy answers on Windows and Wine
// alike.
//
// Active Accessibility, COM and OLE Automation are loaded at the first question, not at
// start-up, from the system folder. One per window, on the window's thread; COM, if it was
// started for the first question, is ended when this goes, after the window.
class Accessibility {
public:
    Accessibility();
    ~Accessibility();
    Accessibility(const Accessibility&) = delete;
    Accessibility& operator=(const Accessibility&) = delete;

    // The answer to WM_GETOBJECT for a control's client object: the standard accessible object
    // of the control, but named by name; 0 when it cannot be made. What a screen reader, in
    // this program or another, then reads.
    LRESULT objectNamed(HWND control, const Text& name, WPARAM wParam);

    // Marks a control as a live region, whose name a screen reader speaks when the control
    // raises EVENT_OBJECT_LIVEREGIONCHANGED (UI Automation's LiveSetting, polite). False when
    // Windows cannot be told (no Active Accessibility, or no property services).
    bool markLiveRegion(HWND control);

private:
    struct Library;
    std::unique_ptr<Library> library_; // loaded at the first question
};

} // namespace vindrel
