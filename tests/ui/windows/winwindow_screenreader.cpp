// What a screen reader is told: each control's accessible name, and what each click did.

#include "winwindow.h"

#include "announcement.h"
#include "characterclasses.h"
#include "colours.h"
#include "expectedtable.h"
#include "procedures.h"
#include "twips.h"
#include "wincolour.h"

#include <oleacc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cwchar>
#include <thread>

namespace winwindow {

namespace {

// What a screen reader hears after a click, as it hears it: the live region's event, which
// this process (another program to the window) hooks, and the name of the event's object.
struct LiveRegionEvent {
    HWND window;
    LONG object;
    LONG child;
};

std::vector<LiveRegionEvent> liveRegionEvents;

void CALLBACK onLiveRegionChanged(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD,
                                  DWORD)
{
    liveRegionEvents.push_back({window, object, child});
}

Text accessibleNameOf(const LiveRegionEvent& event)
{
    IAccessible* accessible = nullptr;
    VARIANT child;
    VariantInit(&child);
    Text name;
    if (SUCCEEDED(AccessibleObjectFromEvent(event.window, DWORD(event.object), DWORD(event.child),
                                            &accessible, &child))) {
        BSTR text = nullptr;
        if (SUCCEEDED(accessible->get_accName(child, &text)) && text) {
            name = reinterpret_cast<const char16_t*>(text);
            SysFreeString(text);
        }
        accessible->Release();
    }
    return name;
}

} // namespace

bool checkAnnouncements(Checks& checks, const Form& window)
{
    constexpr DWORD liveRegionChanged = 0x8019; // EVENT_OBJECT_LIVEREGIONCHANGED
    const HWINEVENTHOOK hook =
        SetWinEventHook(liveRegionChanged, liveRegionChanged, nullptr, onLiveRegionChanged,
                        window.program.processId(), 0, WINEVENT_OUTOFCONTEXT);
    checks.check(hook != nullptr, "a screen reader's hook of live regions");
    // Out-of-context events come through this thread's messages.
    const auto heard = [&](std::size_t count) {
        return waitFor([&] {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&message);
            return liveRegionEvents.size() >= count;
        });
    };
    // What is said of the table of the inputs the window opens with (4 lines of 3).
    const Text products = tableAnnouncement(4, 12);
    const Text prompt = Text(clearPrompt);
    // By the mouse, then by Space on the focused button, as a screen reader's user clicks.
    const struct {
        ControlId button;
        bool mouse;
        const Text* said;
    } clicks[] = {
        {productsButton, true, &products},
        {productsButton, false, &products}, // the same outcome again is heard again
        {clearButton, true, &prompt},
        {clearButton, false, &prompt},
    };
    bool all = true;
    for (const auto& [button, mouse, said] : clicks) {
        const std::size_t before = liveRegionEvents.size();
        if (mouse)
            clickControl(window[button]);
        else
            press(VK_SPACE);
        window.program.settle();
        const bool arrived = heard(before + 1);
        const Text name = arrived ? accessibleNameOf(liveRegionEvents.back()) : Text();
        checks.check(arrived,
                     "the live region's event after a click on " + toUtf8(form.find(button)->text));
        checks.check(name == *said, "the live region says " + toUtf8(*said) + ": " + toUtf8(name));
        checks.check(focusOf(window.program) == window[button],
                     "the focus stays on " + toUtf8(form.find(button)->text));
        all = all && arrived && name == *said;
    }
    if (hook)
        UnhookWinEvent(hook);
    return all;
}

bool checkAccessibleNames(Checks& checks, const Form& window)
{
    // The first question, as a screen reader asks it when the focus is in the result box: the
    // program loads Active Accessibility then.
    IAccessible* first = nullptr;
    if (SUCCEEDED(AccessibleObjectFromWindow(window[resultBox], DWORD(OBJID_CLIENT),
                                             IID_IAccessible, reinterpret_cast<void**>(&first))))
        first->Release();
    // Where the system makes no standard accessible object for a button (64-bit Wine 8 knows
    // none of the version 6 common controls), a screen reader finds nothing to read, and
    // neither can this test.
    IAccessible* standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(window[clearButton], OBJID_CLIENT, IID_IAccessible,
                                         reinterpret_cast<void**>(&standard)))) {
        std::printf("SKIP: accessible names: the system makes no accessible object for a "
                    "button\n");
        return false;
    }
    standard->Release();
    // An input is named by its label, the result box by its own name, a button by its caption.
    const std::pair<ControlId, TextView> names[] = {
        {inputA, form.find(labelA)->text},
        {inputB, form.find(labelB)->text},
        {resultBox, form.find(resultBox)->accessibleName},
        {productsButton, form.find(productsButton)->text},
        {clearButton, form.find(clearButton)->text},
    };
    for (const auto& [id, name] : names) {
        IAccessible* accessible = nullptr;
        Text read;
        if (SUCCEEDED(AccessibleObjectFromWindow(window[id], DWORD(OBJID_CLIENT), IID_IAccessible,
                                                 reinterpret_cast<void**>(&accessible)))) {
            VARIANT self;
            self.vt = VT_I4;
            self.lVal = CHILDID_SELF;
            BSTR text = nullptr;
            if (SUCCEEDED(accessible->get_accName(self, &text)) && text) {
                read = reinterpret_cast<const char16_t*>(text);
                SysFreeString(text);
            }
            accessible->Release();
        }
        checks.check(read == name, "accessible name " + toUtf8(read) + " is " + toUtf8(name));
    }
    return true;
}

} // namespace winwindow
