// Pasting into the inputs, by the keyboard and by their context menus.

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

// Chooses Paste in the input's own context menu, opened and chosen from the keyboard (its access
// key; another program's menu cannot be read under Wine).
bool pasteFromContextMenu(const Form& window, ControlId input)
{
    clickControl(window[input]);
    chord(VK_SHIFT, VK_F10);
    HWND menu = nullptr;
    const bool shown = waitFor([&] {
        menu = FindWindowW(L"#32768", nullptr);
        return menu && IsWindowVisible(menu);
    });
    if (!shown)
        return false;
    press('P');
    window.program.settle();
    if (waitFor([&] { return !IsWindowVisible(menu); }, 1000))
        return true;
    press(VK_ESCAPE);
    return false;
}

} // namespace

void checkPasting(Checks& checks, const Form& window)
{
    const auto holds = [&](ControlId input, const char16_t* text) {
        return waitFor([&] { return window.text(input) == text; });
    };
    // Shift+Insert pastes as Ctrl+V does: the first character, and nothing beside one.
    emptyInput(checks, window, inputA);
    setClipboard(u"xyz");
    chord(VK_SHIFT, VK_INSERT);
    window.program.settle();
    checks.check(holds(inputA, u"x"), "Shift+Insert into the empty box keeps the first character");
    chord(VK_SHIFT, VK_INSERT);
    window.program.settle();
    checks.check(holds(inputA, u"x"),
                 "Shift+Insert beside the character is refused: " + toUtf8(window.text(inputA)));

    // A paste the rule cuts down is undone whole, back to what was there.
    for (const WORD key : {WORD('V'), WORD(VK_INSERT)}) {
        const std::string how = key == 'V' ? "Ctrl+V" : "Shift+Insert";
        emptyInput(checks, window, inputA);
        typeUnits(u"9");
        chord(VK_CONTROL, 'A');
        setClipboard(u"xyz");
        chord(key == 'V' ? VK_CONTROL : VK_SHIFT, key);
        window.program.settle();
        checks.check(holds(inputA, u"x"), how + " over the selected 9 keeps x");
        chord(VK_CONTROL, 'Z');
        window.program.settle();
        checks.check(holds(inputA, u"9"),
                     how + ", then Ctrl+Z brings the 9 back: " + toUtf8(window.text(inputA)));
    }

    // Texts sent by another program, as an autotyper or an accessibility tool sends them: this
    // test's own process is another program to the window.
    struct Sent {
        const char* name;
        UINT message;
        const char16_t* text;
        const char16_t* kept;
    };
    const Sent sent[] = {
        {"WM_SETTEXT of three digits", WM_SETTEXT, u"123", u"1"},
        {"WM_SETTEXT of two zero-width spaces", WM_SETTEXT, u"\u200B\u200B", u""},
        {"WM_SETTEXT of a lone surrogate", WM_SETTEXT, u"\xD83D", u""},
        {"WM_SETTEXT of white space then a digit", WM_SETTEXT, u" \t7", u"7"},
        {"EM_REPLACESEL of white space then a digit", EM_REPLACESEL, u" \t7", u"7"},
    };
    for (const Sent& message : sent) {
        emptyInput(checks, window, inputA);
        typeUnits(u"4");
        chord(VK_CONTROL, 'A');
        window.program.settle();
        SendMessageW(window[inputA], message.message, message.message == EM_REPLACESEL,
                     LPARAM(message.text));
        window.program.settle();
        checks.check(holds(inputA, message.kept),
                     std::string(message.name) +
                         " from another program: " + hex(window.text(inputA)));
    }
    // The one the rule cut down is undone whole.
    SendMessageW(window[inputA], EM_UNDO, 0, 0);
    window.program.settle();
    checks.check(holds(inputA, u"4"),
                 "Undo after EM_REPLACESEL brings the 4 back: " + hex(window.text(inputA)));
    // The products button shows the table of what the box holds, not of what was sent.
    SendMessageW(window[inputA], WM_SETTEXT, 0, LPARAM(u"123"));
    window.program.settle();
    clickControl(window[productsButton]);
    window.program.settle();
    checks.check(waitFor([&] {
                     return window.text(resultBox) == testing::tableFor(u"1", window.text(inputB));
                 }),
                 "the table of the 1 that A kept");

    // The context menu's Paste.
    emptyInput(checks, window, inputB);
    setClipboard(u"78");
    const bool chosen = pasteFromContextMenu(window, inputB);
    checks.check(chosen && holds(inputB, u"7"),
                 "Paste of the context menu keeps the first character: " +
                     toUtf8(window.text(inputB)));
}

} // namespace winwindow
