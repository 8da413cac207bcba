// The products and clear buttons, by mouse and keyboard, and what their clicks leave.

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

void checkCommands(Checks& checks, const Form& window)
{
    enterFactors(checks, window, u"4", u"3");
    clickControl(window[clearButton]);
    window.program.settle();
    // The click comes back from the X server, which may be after the program has gone idle.
    waitFor([&] { return window.text(resultBox) == Text(clearPrompt); });
    checks.check(window.text(resultBox) == Text(clearPrompt) && window.text(inputA).empty() &&
                     window.text(inputB).empty(),
                 "a click on " + toUtf8(form.find(clearButton)->text) +
                     ": the prompt, both inputs empty");
    checks.check(focusOf(window.program) == window[clearButton],
                 "the focus stays on the clicked button");

    clickInto(checks, window, inputA, "the click into A");
    typeUnits(u"2");
    press(VK_TAB);
    typeUnits(u"2");
    window.program.settle();
    press(VK_RETURN);
    press(VK_ESCAPE);
    window.program.settle();
    checks.check(window.text(resultBox) == Text(clearPrompt) && IsWindow(window.program.window()),
                 "Enter and Escape in an input click nothing");

    press(VK_TAB);
    window.program.settle();
    checks.check(focusOf(window.program) == window[productsButton],
                 "Tab reaches the products button");
    press(VK_RETURN);
    window.program.settle();
    const Text table = testing::tableFor(u"2", u"2");
    checks.check(window.text(resultBox) == table,
                 "Enter on the focused products button: the table");
    press(VK_TAB);
    press(VK_SPACE);
    window.program.settle();
    checks.check(window.text(resultBox) == Text(clearPrompt),
                 "Space on the focused " + toUtf8(form.find(clearButton)->text));
    checks.check(window.text(hiddenBox) == form.find(hiddenBox)->text &&
                     !IsWindowVisible(window[hiddenBox]),
                 "the hidden box stays hidden and unchanged");

    // The focus comes back where it was when the window is activated again.
    clickInto(checks, window, inputB, "the click into B");
    HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 600, 500, 100, 100,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(other);
    window.program.settle();
    SetForegroundWindow(window.program.window());
    window.program.settle();
    checks.check(waitFor([&] { return focusOf(window.program) == window[inputB]; }),
                 "activated again, the focus is back in B");
    DestroyWindow(other);

    // Minimised and restored as the window's buttons do it, with no other window to take the
    // activation: the focus comes back where it was.
    for (const ControlId input : {inputA, inputB}) {
        clickInto(checks, window, input, "the click into an input before minimising");
        SendMessageW(window.program.window(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
        window.program.settle();
        const bool minimised = waitFor([&] { return IsIconic(window.program.window()) != 0; });
        SendMessageW(window.program.window(), WM_SYSCOMMAND, SC_RESTORE, 0);
        window.program.settle();
        checks.check(minimised && waitFor([&] { return focusOf(window.program) == window[input]; }),
                     std::string("minimised and restored, the focus is back in ") +
                         (input == inputA ? "A" : "B"));
    }
}

} // namespace winwindow
