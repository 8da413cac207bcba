// The report of an error the products command raises, in a message box.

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

// Runs a build whose products button raises an error, and follows that error from the click to the
// program's normal end. Each step needs the state the one before it left: the message box must be
// found before its owner, title, text and icon are read, and closed before the main window takes
// clicks again. The last steps show that the error ended neither the message loop nor the clear
// button's work.
void checkErrorReport(Checks& checks, const std::wstring& failing)
{
    Program program(failing, L"Vindrel");
    checks.check(program.window() != nullptr, "the test build's window appears");
    if (!program.window())
        return;
    Form window{program, failing, controlWindows(program.window())};
    clickControl(window[productsButton]);
    HWND box = nullptr;
    // The click is handled in another process, so the box is polled for. The search is by the
    // class of system dialogs alone, which any program's dialog would match; the owner check below
    // ties the box to this program.
    waitFor([&] {
        box = FindWindowW(L"#32770", nullptr);
        return box != nullptr;
    });
    checks.check(box != nullptr, "an error shows a message box");
    if (!box)
        return;
    checks.check(GetWindow(box, GW_OWNER) == program.window(), "the message box is the window's");
    checks.check(windowText(box) == form.title, "the message box has the window's title");
    Text message;
    bool icon = false;
    for (HWND child : children(box)) {
        const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
        // The icon and the text are both Static children, told apart by the type bits of their
        // style; the button is passed over.
        if (_wcsicmp(className(child).c_str(), L"Static") == 0) {
            if ((style & SS_TYPEMASK) == SS_ICON)
                icon = SendMessageW(child, STM_GETICON, 0, 0) != 0;
            else if (!windowText(child).empty())
                message = windowText(child);
        }
    }
    checks.check(message == u"Грешка при изпълнение '6':\n\nПрепълване" ||
                     message == u"Грешка при изпълнение '6':\r\n\r\nПрепълване",
                 "the report: " + toUtf8(message));
    checks.check(icon, "the report has an icon");
    // A modal box disables its owner for as long as it is open.
    checks.check(!IsWindowEnabled(program.window()), "the report is modal");
    press(VK_RETURN);
    checks.check(waitFor([&] { return !IsWindow(box); }), "Enter closes the report");
    program.settle();
    // The text the command had written before the error is neither rolled back nor finished.
    checks.check(window.text(resultBox) == u"до грешката", "the texts stay as the error left them");
    clickControl(window[clearButton]);
    program.settle();
    waitFor([&] { return window.text(resultBox) == Text(clearPrompt); });
    checks.check(window.text(resultBox) == Text(clearPrompt), "the program goes on");
    chord(VK_MENU, VK_F4);
    checks.check(program.waitForExit(10000) == 0, "Alt+F4 ends the test build with exit code 0");
}

} // namespace winwindow
