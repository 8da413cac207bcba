// Editing in the inputs, and the result box read, scrolled, selected and copied from the keyboard.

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

// Whether the first character of the box lies left of its view. (Another program's scroll bars
// cannot be read under Wine; the box answers for itself.)
bool scrolledSideways(HWND box)
{
    return short(LOWORD(SendMessageW(box, EM_POSFROMCHAR, 0, 0))) < 0;
}

} // namespace

void checkEditing(Checks& checks, const Form& window)
{
    // Ctrl+C in a box, done when the box owns the clipboard and has closed it again: the box
    // empties the clipboard as its own and then fills it. That is waited on without opening
    // the clipboard, which would make the box's own copy fail. (The sequence number is not
    // enough: Wine's clipboard manager, sharing an earlier copy with X, moves it on too, and
    // the earlier text was read as the copy on a busy machine.) The clipboard is first taken
    // from whichever box owned it.
    const auto copyFrom = [&](HWND box) {
        waitFor([] { return setClipboard(u""); }, 10000);
        chord(VK_CONTROL, 'C');
        window.program.settle();
        return waitFor([&] { return GetClipboardOwner() == box && !GetOpenClipboardWindow(); },
                       10000);
    };
    // Ctrl+A and Ctrl+C in every box. A copy that never reached the clipboard, while Wine's
    // clipboard manager held it open, is tried again.
    for (const ControlId id : {inputA, resultBox}) {
        bool copied = false;
        for (int attempt = 0; attempt < 3 && !copied; ++attempt) {
            clickControl(window[id]);
            chord(VK_CONTROL, 'A');
            copied = copyFrom(window[id]);
        }
        const Text copy = clipboardText();
        std::string why;
        if (!copied) {
            const auto selection = DWORD(SendMessageW(window[id], EM_GETSEL, 0, 0));
            why = ": nothing was copied; the focus " +
                  std::string(focusOf(window.program) == window[id] ? "in the box" : "elsewhere") +
                  ", the selection " + std::to_string(LOWORD(selection)) + ".." +
                  std::to_string(HIWORD(selection)) + ", the clipboard " +
                  (GetOpenClipboardWindow() ? "held open" : "free");
        }
        checks.check(copied && copy == window.text(id),
                     "Ctrl+A, Ctrl+C copies all of " + toUtf8(form.find(id)->text.substr(0, 4)) +
                         (copied ? ", not " + hex(copy.substr(0, 24)) : why));
    }

    // The result box cannot be changed, but is read, scrolled and selected from the keyboard.
    HWND box = window[resultBox];
    const Text before = window.text(resultBox);
    clickInto(checks, window, resultBox, "the click into the result box");
    typeUnits(u"xyz");
    press(VK_DELETE);
    press(VK_BACK);
    chord(VK_CONTROL, 'V');
    window.program.settle();
    checks.check(window.text(resultBox) == before, "the result box refuses typing and pasting");

    enterFactors(checks, window, u"9", u"9");
    clickControl(window[productsButton]);
    window.program.settle();
    clickInto(checks, window, resultBox, "the click into the result box with the 9 by 9 table");
    chord(VK_CONTROL, VK_HOME);
    press(VK_DOWN);
    press(VK_END);
    window.program.settle();
    checks.check(scrolledSideways(box), "End on a long line scrolls sideways");
    chord(VK_CONTROL, VK_END);
    window.program.settle();
    checks.check(SendMessageW(box, EM_GETFIRSTVISIBLELINE, 0, 0) > 0, "Ctrl+End scrolls down");
    const auto selection = DWORD(SendMessageW(box, EM_GETSEL, 0, 0));
    checks.check(LOWORD(selection) == window.text(resultBox).size() &&
                     HIWORD(selection) == LOWORD(selection),
                 "the caret moves to the end");
    chord(VK_SHIFT, VK_HOME);
    const bool copied = copyFrom(box);
    const Text table = testing::tableFor(u"9", u"9");
    const Text lastLine = table.substr(table.rfind(lineBreak) + lineBreak.size());
    checks.check(copied && clipboardText() == lastLine,
                 "Shift+Home selects the last line and Ctrl+C copies it: " +
                     toUtf8(clipboardText()));
    chord(VK_CONTROL, VK_HOME);
    window.program.settle();
    checks.check(SendMessageW(box, EM_GETFIRSTVISIBLELINE, 0, 0) == 0 && !scrolledSideways(box),
                 "Ctrl+Home scrolls back");
}

} // namespace winwindow
