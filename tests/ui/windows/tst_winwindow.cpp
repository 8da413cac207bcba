// The Windows program driven from outside, under Wine or on Windows, case by case; run with
// no arguments for the list. The window's own case runs its parts in one program, and each part
// can be run alone with a program of its own.
// FAILING.EXE is a test build whose products command raises the overflow error.

#include "announcement.h"
#include "characterclasses.h"
#include "colours.h"
#include "driver.h"
#include "expectedtable.h"
#include "formdescription.h"
#include "procedures.h"
#include "twips.h"
#include "wincolour.h"

#include <oleacc.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <map>
#include <string>
#include <thread>
#include <vector>

using namespace vindrel;
using namespace vindrel::testing;

namespace {

constexpr int skipped = 77;

const FormDescription& form = vindrelForm();

// The program's child windows by control, matched in Z order, which is the order the
// controls were made in: the description's.
std::map<ControlId, HWND> controlWindows(HWND window)
{
    std::map<ControlId, HWND> found;
    const std::vector<HWND> windows = children(window);
    for (std::size_t i = 0; i < form.controls.size() && i < windows.size(); ++i)
        found[form.controls[i].id] = windows[i];
    return found;
}

struct Form {
    Program& program;
    std::wstring executable;
    std::map<ControlId, HWND> windows;

    HWND operator[](ControlId id) const
    {
        const auto found = windows.find(id);
        return found == windows.end() ? nullptr : found->second;
    }
    Text text(ControlId id) const { return windowText((*this)[id]); }
};

int countLines(const Text& text)
{
    int lines = 0;
    for (std::size_t at = text.find(u"\r\n"); at != Text::npos; at = text.find(u"\r\n", at + 2))
        ++lines;
    return lines;
}

HWND focusOf(const Program& program)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(program.window(), nullptr), &info);
    return info.hwndFocus;
}

COLORREF pixelAt(HWND control, int x, int y)
{
    POINT point{x, y};
    ClientToScreen(control, &point);
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, point.x, point.y);
    ReleaseDC(nullptr, screen);
    return colour;
}

std::string describe(COLORREF colour)
{
    char text[32];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(colour), GetGValue(colour),
                  GetBValue(colour));
    return text;
}

void checkLayout(Checks& checks, const Form& window, int dpi)
{
    HWND main = window.program.window();
    checkClientSize(checks, main, form, dpi);
    checks.check(children(main).size() == form.controls.size(), "one child window per control");
    for (const ControlDescription& control : form.controls) {
        HWND child = window[control.id];
        const std::string name = toUtf8(control.text.substr(0, 12));
        if (!child) {
            checks.check(false, "a window for " + name);
            continue;
        }
        checks.check(placedAsDescribed(child, control, dpi), "place of " + name);
        const wchar_t* kind = control.role == ControlRole::Label    ? L"Static"
                              : control.role == ControlRole::Button ? L"Button"
                                                                    : L"Edit";
        checks.check(_wcsicmp(className(child).c_str(), kind) == 0, "window class of " + name);
        checks.check(bool(IsWindowVisible(child)) == control.visible(), "visibility of " + name);
    }
}

// The font's size, from the result box's lines: a 12-point font is 16 pixels high at 96 dots
// per inch, and its lines a little more apart.
void checkFontSize(Checks& checks, const Form& window, int dpi)
{
    HWND box = window[resultBox];
    const auto secondLine = WPARAM(SendMessageW(box, EM_LINEINDEX, 1, 0));
    const int first = HIWORD(SendMessageW(box, EM_POSFROMCHAR, 0, 0));
    const int second = HIWORD(SendMessageW(box, EM_POSFROMCHAR, secondLine, 0));
    const int em = MulDiv(form.font.points, dpi, 72);
    const int spacing = second - first;
    checks.check(spacing >= em && spacing <= em * 13 / 10, "lines " + std::to_string(spacing) +
                                                               " pixels apart for a font of " +
                                                               std::to_string(em) + " pixels");
}

void checkWindow(Checks& checks, const Form& window)
{
    HWND main = window.program.window();
    checks.check(windowText(main) == form.title, "title " + toUtf8(windowText(main)));
    // Another program's icon and font handles cannot be read back (Wine answers WM_GETICON and
    // WM_GETFONT from another process with none); the icon is checked in the executable, the
    // font by its size.
    HMODULE executable =
        LoadLibraryExW(window.executable.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    for (const int size : {32, 16}) {
        HRSRC group = FindResourceW(executable, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14));
        int id = 0;
        if (group) {
            auto* directory = static_cast<BYTE*>(LockResource(LoadResource(executable, group)));
            id = LookupIconIdFromDirectoryEx(directory, TRUE, size, size, LR_DEFAULTCOLOR);
        }
        HRSRC image =
            id ? FindResourceW(executable, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(3)) : nullptr;
        const auto* header = image ? static_cast<const BITMAPINFOHEADER*>(
                                         LockResource(LoadResource(executable, image)))
                                   : nullptr;
        checks.check(header && header->biWidth == size && header->biHeight == 2 * size &&
                         header->biBitCount == 4,
                     "the first icon of the executable has a " + std::to_string(size) +
                         " pixel 16-colour image");
    }
    FreeLibrary(executable);
    const LONG_PTR style = GetWindowLongPtrW(main, GWL_STYLE);
    checks.check(!(style & WS_THICKFRAME) && !(style & WS_MAXIMIZEBOX) && (style & WS_MINIMIZEBOX),
                 "fixed size: no sizing frame, no maximise, a minimise box");

    for (const ControlDescription& control : form.controls) {
        HWND child = window[control.id];
        const std::string name = toUtf8(control.text.substr(0, 12));
        checks.check(window.text(control.id) == control.text, "start-up text of " + name);
        const LONG_PTR childStyle = GetWindowLongPtrW(child, GWL_STYLE);
        if (control.role == ControlRole::Label)
            checks.check((childStyle & SS_NOPREFIX) && (childStyle & SS_TYPEMASK) == SS_CENTER,
                         name + " centred, no access keys");
        if (control.isTextBox() && control.visible()) {
            checks.check(bool(childStyle & ES_READONLY) == control.readOnly(),
                         name + " read-only as described");
            checks.check(bool(childStyle & ES_MULTILINE) == control.multiLine(),
                         name + " multi-line as described");
            if (control.holdsOneCharacter())
                checks.check(childStyle & ES_CENTER, name + " centred");
        }
    }
    HWND box = window[resultBox];
    const LONG_PTR boxStyle = GetWindowLongPtrW(box, GWL_STYLE);
    checks.check((boxStyle & WS_HSCROLL) && (boxStyle & WS_VSCROLL) && (boxStyle & ES_AUTOHSCROLL),
                 "result box scrolls both ways and does not wrap");
    checks.check(DWORD(SendMessageW(box, EM_GETLIMITTEXT, 0, 0)) >= 0x7FFFFFFE,
                 "result box has no limit that would cut a table");

    // Colours, sampled where nothing is drawn over them.
    const COLORREF background = pixelAt(main, 4, 4);
    checks.check(background == toColorRef(form.background), "background " + describe(background));
    RECT place;
    GetClientRect(window[labelA], &place);
    const COLORREF label = pixelAt(window[labelA], 2, place.bottom - 2);
    checks.check(label == toColorRef(*form.find(labelA)->background), "label " + describe(label));
    for (const ControlId button : {productsButton, clearButton}) {
        const COLORREF colour = pixelAt(window[button], 5, 5);
        checks.check(colour == toColorRef(*form.find(button)->background),
                     "button " + describe(colour));
    }
    GetClientRect(box, &place);
    const COLORREF boxColour = pixelAt(box, place.right - 20, 6);
    checks.check(boxColour == GetSysColor(COLOR_WINDOW),
                 "result box in the window colour, not the dialog colour: " + describe(boxColour));
    // Each input box covers the right edge of its label.
    const RECT labelPlace = clientRectOf(window[labelA]);
    const RECT inputPlace = clientRectOf(window[inputA]);
    checks.check(inputPlace.left < labelPlace.right, "input box overlaps its label");
    const COLORREF edge = pixelAt(main, inputPlace.left, (inputPlace.top + labelPlace.bottom) / 2);
    checks.check(edge != toColorRef(*form.find(labelA)->background),
                 "input box drawn over its label's edge: " + describe(edge));

    // Focus and tab order.
    checks.check(focusOf(window.program) == box,
                 "the window opens with the focus in the result box");
    std::vector<HWND> order{box};
    for (int i = 0; i < 5; ++i)
        order.push_back(GetNextDlgTabItem(main, order.back(), FALSE));
    const std::vector<HWND> expected{
        box, window[inputA], window[inputB], window[productsButton], window[clearButton], box};
    checks.check(order == expected, "tab order: result box, A, B, products, clear");
    checks.check(GetNextDlgTabItem(main, box, TRUE) == window[clearButton], "Shift+Tab goes back");
    std::vector<HWND> typed;
    for (int i = 0; i < 5; ++i) {
        press(VK_TAB);
        window.program.settle();
        typed.push_back(focusOf(window.program));
    }
    checks.check(typed == std::vector<HWND>(expected.begin() + 1, expected.end()),
                 "Tab moves the focus in that order");
    chord(VK_SHIFT, VK_TAB);
    window.program.settle();
    checks.check(focusOf(window.program) == window[clearButton], "Shift+Tab moves it back");
}

// Whether the first character of the box lies left of its view. (Another program's scroll bars
// cannot be read under Wine; the box answers for itself.)
bool scrolledSideways(HWND box)
{
    return short(LOWORD(SendMessageW(box, EM_POSFROMCHAR, 0, 0))) < 0;
}

// Empties an input box as a person would: select all, delete.
void emptyInput(Checks& checks, const Form& window, ControlId input)
{
    // A box that is not empty afterwards is clicked and emptied again, which counts (see
    // Checks::retried), so that each row starts from an empty box.
    checks.madeUntil(
        std::string("emptying ") + (input.index == 0 ? "A" : "B"),
        [&] {
            clickControl(window[input]);
            window.program.settle();
            waitFor([&] { return focusOf(window.program) == window[input]; });
            chord(VK_CONTROL, 'A');
            press(VK_DELETE);
            window.program.settle();
        },
        [&] { return waitFor([&] { return window.text(input).empty(); }, 1000); });
}

void checkInputs(Checks& checks, const Form& window)
{
    const HWND a = window[inputA];
    clickControl(a);
    window.program.settle();
    checks.check(focusOf(window.program) == a, "a click puts the focus in A");
    chord(VK_CONTROL, 'A');
    typeUnits(u"7");
    window.program.settle();
    checks.check(window.text(inputA) == u"7", "typing over the selected character replaces it");
    press(VK_END);
    typeUnits(u"8");
    window.program.settle();
    checks.check(window.text(inputA) == u"7", "typing while the box is full is refused");
    press(VK_BACK);
    window.program.settle();
    checks.check(window.text(inputA).empty(), "Backspace empties the box");
    typeUnits(u"5");
    window.program.settle();
    checks.check(window.text(inputA) == u"5", "typing into the empty box");

    // The high half of a character typed alone and left there, then the box emptied: a low half
    // typed later is a half of its own, never the other half of that one.
    emptyInput(checks, window, inputB);
    typeUnits(u"\xD83D");
    window.program.settle();
    clickControl(a);
    emptyInput(checks, window, inputB);
    typeUnits(u"\xDE00\u0900"
              u"5");
    window.program.settle();
    waitFor([&] { return window.text(inputB) == u"\u0900"; });
    checks.check(window.text(inputB) == u"\u0900",
                 "a high half left alone pairs with no low half typed later: " +
                     hex(window.text(inputB)));

    for (const CharacterClass& row : characterClasses) {
        for (const ControlId input : {inputA, inputB}) {
            for (const bool paste : {false, true}) {
                if (paste ? !row.pasted() : !row.typed())
                    continue;
                const std::string how = std::string(row.name) + (paste ? ", pasted" : ", typed") +
                                        " into " + (input.index == 0 ? "A" : "B");
                const auto enter = [&] {
                    emptyInput(checks, window, input);
                    if (!row.over.empty()) {
                        typeUnits(row.over);
                        chord(VK_CONTROL, 'A');
                        window.program.settle();
                    }
                    if (paste) {
                        // The clipboard can be held for a moment by Wine's own clipboard
                        // manager.
                        checks.check(waitFor([&] { return setClipboard(row.entered); }),
                                     how + ": the clipboard set");
                        chord(VK_CONTROL, 'V');
                    } else {
                        typeUnits(row.entered);
                    }
                    window.program.settle();
                };
                const auto entered = [&] {
                    return waitFor([&] { return window.text(input) == row.kept; });
                };
                // Where Ctrl+A or Ctrl+V was sent, the row is entered again when the box does
                // not hold what it must, which counts (see Checks::retried): on a busy machine
                // Wine now and then delivers the key without its Ctrl (a paste typed "v" into A,
                // on two cores). Typed alone, a row is entered once.
                if (paste || !row.over.empty())
                    checks.madeUntil(how, enter, entered);
                else {
                    enter();
                    entered();
                }
                const Text held = window.text(input);
                checks.check(held == row.kept, how + ": " + hex(held));

                // A click that shows no table is made again, which counts (see
                // Checks::retried). Clicking the button twice gives the same table, so a wrong
                // table still fails.
                const Text expected = testing::tableFor(window.text(inputA), window.text(inputB));
                checks.madeUntil(
                    how + ": the click on the products button",
                    [&] {
                        clickControl(window[productsButton]);
                        window.program.settle();
                    },
                    [&] { return waitFor([&] { return window.text(resultBox) == expected; }); });
                const Text shown = window.text(resultBox);
                checks.check(shown == testing::tableFor(window.text(inputA), window.text(inputB)),
                             how + ": the table of what the boxes hold");
                if (input.index == 0)
                    checks.check(countLines(shown) == row.lines,
                                 how + ": " + std::to_string(countLines(shown)) + " lines");
            }
        }
    }
}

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
    clickControl(box);
    typeUnits(u"xyz");
    press(VK_DELETE);
    press(VK_BACK);
    chord(VK_CONTROL, 'V');
    window.program.settle();
    checks.check(window.text(resultBox) == before, "the result box refuses typing and pasting");

    emptyInput(checks, window, inputA);
    typeUnits(u"9");
    emptyInput(checks, window, inputB);
    typeUnits(u"9");
    clickControl(window[productsButton]);
    window.program.settle();
    clickControl(box);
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

void checkCommands(Checks& checks, const Form& window)
{
    emptyInput(checks, window, inputA);
    typeUnits(u"4");
    emptyInput(checks, window, inputB);
    typeUnits(u"3");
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

    clickControl(window[inputA]);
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
    clickControl(window[inputB]);
    window.program.settle();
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
        clickControl(window[input]);
        window.program.settle();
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

// Whether the names could be asked for at all.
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

void checkErrorReport(Checks& checks, const std::wstring& failing)
{
    Program program(failing, L"Vindrel");
    checks.check(program.window() != nullptr, "the test build's window appears");
    if (!program.window())
        return;
    Form window{program, failing, controlWindows(program.window())};
    clickControl(window[productsButton]);
    HWND box = nullptr;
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
    checks.check(!IsWindowEnabled(program.window()), "the report is modal");
    press(VK_RETURN);
    checks.check(waitFor([&] { return !IsWindow(box); }), "Enter closes the report");
    program.settle();
    checks.check(window.text(resultBox) == u"до грешката", "the texts stay as the error left them");
    clickControl(window[clearButton]);
    program.settle();
    waitFor([&] { return window.text(resultBox) == Text(clearPrompt); });
    checks.check(window.text(resultBox) == Text(clearPrompt), "the program goes on");
    chord(VK_MENU, VK_F4);
    checks.check(program.waitForExit(10000) == 0, "Alt+F4 ends the test build with exit code 0");
}

// The window as the screen shows it: its client area copied once, read pixel by pixel.
class Shot {
public:
    explicit Shot(HWND window)
    {
        RECT client;
        GetClientRect(window, &client);
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        width_ = client.right;
        height_ = client.bottom;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width_;
        info.bmiHeader.biHeight = -height_;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        pixels_.resize(std::size_t(width_) * std::size_t(height_));
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, width_, height_);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width_, height_, screen, origin.x, origin.y, SRCCOPY);
        SelectObject(memory, old);
        GetDIBits(memory, bitmap, 0, UINT(height_), pixels_.data(), &info, DIB_RGB_COLORS);
        // A 32-bit BI_RGB pixel's fourth byte is no colour, and Wine 10 leaves it 0 for a moment
        // after a double-buffered paint and 0xff otherwise: only the colour is kept.
        for (std::uint32_t& pixel : pixels_)
            pixel &= 0x00ffffffU;
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
    }

    // Every pixel's colour, row by row, as 0x00RRGGBB.
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }

    Rgb at(int x, int y) const
    {
        const std::uint32_t pixel = pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
        return {std::uint8_t(pixel >> 16), std::uint8_t(pixel >> 8), std::uint8_t(pixel)};
    }

    // The colour most of area is drawn in.
    Rgb background(RECT area) const
    {
        std::map<std::uint32_t, int> counts;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) {
                const Rgb colour = at(x, y);
                ++counts[std::uint32_t(colour.red) << 16 | std::uint32_t(colour.green) << 8 |
                         colour.blue];
            }
        const auto most = std::max_element(counts.begin(), counts.end(),
                                           [](auto a, auto b) { return a.second < b.second; });
        return {std::uint8_t(most->first >> 16), std::uint8_t(most->first >> 8),
                std::uint8_t(most->first)};
    }

    // The contrast of the text in area against its background: that of the strongest pixel.
    double textContrast(RECT area) const
    {
        const Rgb back = background(area);
        double best = 1;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                best = std::max(best, contrastRatio(at(x, y), back));
        return best;
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

RECT placeOf(const Form& window, ControlId id)
{
    RECT rect;
    GetWindowRect(window[id], &rect);
    MapWindowPoints(nullptr, window.program.window(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

RECT inset(RECT rect, int by)
{
    InflateRect(&rect, -by, -by);
    return rect;
}

std::string ratio(double value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.2f:1", value);
    return text;
}

// The pixels along the inside of rect's four sides, each with the one just outside it.
std::vector<std::pair<POINT, POINT>> edgeOf(RECT rect)
{
    std::vector<std::pair<POINT, POINT>> edge;
    for (LONG x = rect.left; x < rect.right; ++x) {
        edge.push_back({{x, rect.top}, {x, rect.top - 1}});
        edge.push_back({{x, rect.bottom - 1}, {x, rect.bottom}});
    }
    for (LONG y = rect.top; y < rect.bottom; ++y) {
        edge.push_back({{rect.left, y}, {rect.left - 1, y}});
        edge.push_back({{rect.right - 1, y}, {rect.right, y}});
    }
    return edge;
}

// Each text box: its edge stands out against what is beside it, all round, with the focus
// elsewhere; focused, a ring just outside it, whole on all four sides (over the label an input
// overlaps too), stands out against the box and against what it covers. The ring is drawn when
// the window is next painted, after the click has been handled, which on a busy machine, just
// after a change of the system's colours has every window painted anew, can take seconds.
void checkBoxFrames(Checks& checks, const Form& window, const std::string& theme)
{
    for (const ControlId id : {inputA, inputB, resultBox}) {
        const std::string name = id == inputA ? "A" : id == inputB ? "B" : "the result box";
        const ControlId other = id == resultBox ? inputA : resultBox;
        // A click that moves no focus is made again, which counts (see Checks::retried).
        checks.madeUntil(
            theme + ": the click away from " + name, [&] { clickControl(window[other]); },
            [&] { return waitFor([&] { return focusOf(window.program) == window[other]; }); });
        const RECT box = placeOf(window, id);
        double edge = 1;
        waitFor(
            [&] {
                window.program.settle();
                const Shot away(window.program.window());
                edge = 21;
                for (const auto& [on, beside] : edgeOf(box))
                    edge = std::min(
                        edge, contrastRatio(away.at(on.x, on.y), away.at(beside.x, beside.y)));
                return edge >= indicatorContrast;
            },
            10000);
        checks.check(edge >= indicatorContrast,
                     theme + ": the edge of " + name + " at " + ratio(edge));

        window.program.settle();
        const Shot away(window.program.window());
        checks.madeUntil(
            theme + ": the click into " + name, [&] { clickControl(window[id]); },
            [&] { return waitFor([&] { return focusOf(window.program) == window[id]; }); });
        double ring = 1;
        POINT weakest{};
        waitFor(
            [&] {
                window.program.settle();
                const Shot focused(window.program.window());
                const Rgb inside = focused.background(inset(box, 4));
                ring = 21;
                for (const int distance : {1, 2})
                    for (const auto& [on, beside] : edgeOf(inset(box, -distance))) {
                        const double contrast =
                            std::min(contrastRatio(focused.at(on.x, on.y), inside),
                                     contrastRatio(focused.at(on.x, on.y), away.at(on.x, on.y)));
                        if (contrast < ring) {
                            ring = contrast;
                            weakest = on;
                        }
                    }
                return ring >= indicatorContrast;
            },
            10000);
        checks.check(ring >= indicatorContrast, theme + ": the focus ring of " + name + " at " +
                                                    ratio(ring) + ", weakest at " +
                                                    std::to_string(weakest.x) + ", " +
                                                    std::to_string(weakest.y));
    }
}

// Every label's and button's text readable on its own background, the focused button's
// rectangle and the focused text box's ring standing out, under the colours of the moment.
void checkReadable(Checks& checks, const Form& window, const std::string& theme)
{
    window.program.settle();
    const Shot shot(window.program.window());
    for (const ControlId id : {titleLabel, labelA, labelB, productsButton, clearButton}) {
        const RECT area = inset(placeOf(window, id), id.array == ControlArray::Command1 ? 4 : 0);
        const double contrast = shot.textContrast(area);
        checks.check(contrast >= textContrast, theme + ": the text of " +
                                                   toUtf8(form.find(id)->text.substr(0, 5)) +
                                                   " at " + ratio(contrast));
    }

    checkBoxFrames(checks, window, theme);

    // A focused button's rectangle: the pixels the focus changed, reached by Tab from B.
    // A click that puts no focus in B is made again, which counts (see Checks::retried).
    checks.madeUntil(
        theme + ": the click into B", [&] { clickControl(window[inputB]); },
        [&] { return waitFor([&] { return focusOf(window.program) == window[inputB]; }); });
    for (const ControlId id : {productsButton, clearButton}) {
        const RECT area = inset(placeOf(window, id), 4);
        window.program.settle();
        const Shot before(window.program.window());
        // A Tab that moves no focus is pressed again, which counts too.
        const HWND from = focusOf(window.program);
        checks.madeUntil(
            theme + ": Tab to " + toUtf8(form.find(id)->text.substr(0, 5)), [] { press(VK_TAB); },
            [&] {
                return waitFor([&] { return focusOf(window.program) == window[id]; }) ||
                       focusOf(window.program) != from;
            });
        const bool focused = focusOf(window.program) == window[id];
        int changed = 0;
        int onCaption = 0; // of them, pixels that were the caption's: the rectangle crosses it
        double least = 21;
        // Drawn when the button is next painted (seconds, on a busy machine: above).
        waitFor(
            [&] {
                window.program.settle();
                const Shot after(window.program.window());
                const Rgb back = after.background(area);
                changed = 0;
                onCaption = 0;
                least = 21;
                for (int y = area.top; y < area.bottom; ++y)
                    for (int x = area.left; x < area.right; ++x)
                        // What the focus drew: pixels changed to other than the background.
                        if (!(before.at(x, y) == after.at(x, y)) && !(after.at(x, y) == back)) {
                            ++changed;
                            onCaption += !(before.at(x, y) == back);
                            least = std::min(least, contrastRatio(after.at(x, y), back));
                        }
                return changed > 40;
            },
            10000);
        checks.check(focused && changed > 40 && least >= indicatorContrast && onCaption == 0,
                     theme + ": the focus of " + toUtf8(form.find(id)->text.substr(0, 5)) + ", " +
                         std::to_string(changed) + " pixels at " + ratio(least) + ", " +
                         std::to_string(onCaption) + " on the caption" +
                         (focused ? "" : ", the focus elsewhere"));
    }
}

struct Scheme {
    const char* name;
    COLORREF window, windowText, face, faceText, highlight;
};

void setSystemColours(const Scheme& scheme)
{
    const INT elements[] = {COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_BTNFACE, COLOR_BTNTEXT,
                            COLOR_HIGHLIGHT};
    const COLORREF colours[] = {scheme.window, scheme.windowText, scheme.face, scheme.faceText,
                                scheme.highlight};
    SetSysColors(5, elements, colours);
}

// The window in the default colours, then in Windows' High Contrast Black and White, each
// switched to while the program runs as Windows delivers it (the colours set, then
// WM_SYSCOLORCHANGE and WM_SETTINGCHANGE to the window), and High Contrast Black again from
// the start.
void checkThemes(Checks& checks, const std::wstring& executable)
{
    const Scheme original{"the default colours",         GetSysColor(COLOR_WINDOW),
                          GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_BTNFACE),
                          GetSysColor(COLOR_BTNTEXT),    GetSysColor(COLOR_HIGHLIGHT)};
    const Scheme black{"High Contrast Black", RGB(0, 0, 0),       RGB(255, 255, 255),
                       RGB(0, 0, 0),          RGB(255, 255, 255), RGB(26, 235, 255)};
    const Scheme white{"High Contrast White", RGB(255, 255, 255), RGB(0, 0, 0),
                       RGB(255, 255, 255),    RGB(0, 0, 0),       RGB(55, 0, 110)};
    {
        Program program(executable, L"Vindrel");
        checks.check(program.window() != nullptr, "the window appears");
        if (!program.window())
            return;
        const Form window{program, executable, controlWindows(program.window())};
        checkReadable(checks, window, original.name);
        checks.check(Shot(program.window()).at(2, 2) == Rgb{192, 192, 255},
                     "the default colours: the window's own background");
        for (const Scheme* scheme : {&black, &white, &original}) {
            setSystemColours(*scheme);
            SendMessageW(program.window(), WM_SYSCOLORCHANGE, 0, 0);
            SendMessageW(program.window(), WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
            checkReadable(checks, window, std::string(scheme->name) + ", switched to");
            // Wine keeps the system colours a program started with, whatever another program
            // sets: what the window then shows is told, not checked.
            if (scheme == &black)
                std::printf("NOTE: High Contrast Black, switched to: the window %s\n",
                            Shot(program.window()).at(2, 2) == Rgb{0, 0, 0}
                                ? "took the system's background"
                                : "kept its own background: the program was not given the "
                                  "new colours");
        }
        chord(VK_MENU, VK_F4);
        checks.check(program.waitForExit(10000) == 0, "closed with exit code 0");
    }
    setSystemColours(black);
    {
        Program program(executable, L"Vindrel");
        checks.check(program.window() != nullptr, "the window appears in High Contrast Black");
        if (program.window()) {
            const Form window{program, executable, controlWindows(program.window())};
            checks.check(Shot(program.window()).at(2, 2) == Rgb{0, 0, 0},
                         "High Contrast Black from the start: the system's background");
            checkReadable(checks, window, "High Contrast Black from the start");
            chord(VK_MENU, VK_F4);
            program.waitForExit(10000);
        }
    }
    setSystemColours(original);
}

// A picture of pixels() as a binary PPM file, rows of width pixels.
bool writePicture(const std::string& file, const std::vector<std::uint32_t>& pixels, int width)
{
    if (width <= 0 || pixels.size() % std::size_t(width) != 0)
        return false;
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out)
        return false;
    std::fprintf(out, "P6\n%d %zu\n255\n", width, pixels.size() / std::size_t(width));
    for (const std::uint32_t pixel : pixels) {
        const unsigned char rgb[] = {std::uint8_t(pixel >> 16), std::uint8_t(pixel >> 8),
                                     std::uint8_t(pixel)};
        std::fwrite(rgb, 1, sizeof rgb, out);
    }
    return std::fclose(out) == 0;
}

// Quick clicks, as a child's: while they come, the box's text is taken from the screen over
// and over by a thread of its own, and each picture must be one of the two whole states, the
// finished 9 x 9 table or the prompt, never a frame between them. (The scroll bars are drawn
// apart from the text, a moment after it, and are left out.)
void checkWholeStates(Checks& checks, const Form& window)
{
    const HWND box = window[resultBox];
    const auto fillInputs = [&] {
        emptyInput(checks, window, inputA);
        typeUnits(u"9");
        emptyInput(checks, window, inputB);
        typeUnits(u"9");
        window.program.settle();
    };
    const auto click = [&](ControlId button) {
        clickControl(window[button]);
        window.program.settle();
    };
    const Text table = testing::tableFor(u"9", u"9");
    const Text prompt = Text(clearPrompt);
    // What the screen settles on: the same picture for a quarter of a second.
    const auto steadyPicture = [&] {
        std::vector<std::uint32_t> last = Shot(box).pixels();
        auto since = std::chrono::steady_clock::now();
        const auto until = since + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < until &&
               std::chrono::steady_clock::now() - since < std::chrono::milliseconds(250)) {
            Sleep(10);
            auto shown = Shot(box).pixels();
            if (shown != last) {
                last = std::move(shown);
                since = std::chrono::steady_clock::now();
            }
        }
        return last;
    };
    fillInputs();
    click(productsButton);
    checks.check(waitFor([&] { return window.text(resultBox) == table; }), "the table of 9 and 9");
    window.program.settle();
    const auto tableShown = steadyPicture();
    click(clearButton);
    checks.check(waitFor([&] { return window.text(resultBox) == prompt; }), "the prompt");
    window.program.settle();
    const auto promptShown = steadyPicture();
    checks.check(tableShown != promptShown, "the two states look different");

    std::atomic<bool> done{false};
    int pictures = 0;
    int between = 0;
    // Of the pictures of neither state, told when there are any: the longest run of them one
    // after another (a frame half drawn passes in one or two pictures; a third state stays),
    // and where the longest-held one differs from each state.
    int run = 0;
    int longestRun = 0;
    std::vector<std::uint32_t> longestHeld;
    std::thread camera([&] {
        while (!done) {
            auto shown = Shot(box).pixels();
            ++pictures;
            if (shown == tableShown || shown == promptShown) {
                run = 0;
                continue;
            }
            ++between;
            if (++run > longestRun) {
                longestRun = run;
                longestHeld = std::move(shown);
            }
        }
    });
    for (int round = 0; round < 4; ++round) {
        fillInputs();
        for (int i = 0; i < 3; ++i)
            clickControl(window[productsButton]);
        window.program.settle();
        clickControl(window[clearButton]);
        window.program.settle();
    }
    waitFor([&] { return window.text(resultBox) == prompt; });
    window.program.settle();
    done = true;
    camera.join();
    checks.check(pictures > 50, std::to_string(pictures) + " pictures of the box taken");
    checks.check(between == 0, "during 16 quick clicks, " + std::to_string(between) + " of " +
                                   std::to_string(pictures) +
                                   " pictures of the box's text showed neither whole state");
    if (between == 0)
        return;
    const auto differing = [&](const std::vector<std::uint32_t>& state) {
        if (state.size() != longestHeld.size())
            return std::string("a picture of another size");
        std::size_t count = 0;
        for (std::size_t i = 0; i < state.size(); ++i)
            count += state[i] != longestHeld[i];
        return std::to_string(count) + " pixels";
    };
    std::printf("NOTE: the longest run of such pictures: %d, its last differing from the table "
                "in %s and from the prompt in %s, of %zu\n",
                longestRun, differing(tableShown).c_str(), differing(promptShown).c_str(),
                longestHeld.size());
    // The pictures themselves, for whoever looks into it.
    RECT client;
    GetClientRect(box, &client);
    using Picture = std::pair<const char*, const std::vector<std::uint32_t>*>;
    for (const auto& [name, picture] :
         {Picture{"table", &tableShown}, Picture{"prompt", &promptShown},
          Picture{"between", &longestHeld}}) {
        const std::string file = std::string("whole-states-") + name + ".ppm";
        if (writePicture(file, *picture, client.right))
            std::printf("NOTE: written: %s\n", file.c_str());
    }
}
// One run of the program, closed with Alt+F4: what checks asks of its window.
template <typename Steps>
void withProgram(Checks& checks, const std::wstring& executable, Steps steps)
{
    Program program(executable, L"Vindrel");
    checks.check(program.window() != nullptr, "the window appears");
    if (!program.window())
        return;
    steps(Form{program, executable, controlWindows(program.window())});
    chord(VK_MENU, VK_F4);
    checks.check(program.waitForExit(10000) == 0, "Alt+F4 ends the program with exit code 0");
}

// The parts of the window's own case, in the order it runs them in one program.
struct Part {
    const char* name;
    void (*run)(Checks&, const Form&);
};
constexpr Part windowParts[] = {
    {"layout",
     [](Checks& checks, const Form& window) {
         checkLayout(checks, window, screenDpi());
         checkFontSize(checks, window, screenDpi());
     }},
    {"focus", checkWindow},
    {"inputs", checkInputs},
    {"pasting", checkPasting},
    {"editing", checkEditing},
    {"commands", checkCommands},
};

int usage()
{
    std::printf("usage: tst_winwindow CASE ARGUMENTS, where CASE ARGUMENTS is one of\n"
                "  window VINDREL.EXE FAILING.EXE    the window's parts and the error report\n"
                "  PART VINDREL.EXE                  one part alone:");
    for (const Part& part : windowParts)
        std::printf(" %s", part.name);
    std::printf("\n"
                "  error-report FAILING.EXE\n"
                "  dpi DPI VINDREL.EXE\n"
                "  names VINDREL.EXE                 exit code 77 where no accessible objects are\n"
                "  announcements VINDREL.EXE\n"
                "  whole-states VINDREL.EXE\n"
                "  themes VINDREL.EXE\n");
    return 2;
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    SetProcessDPIAware();
    // As a screen reader does: the accessible objects of another program come through COM.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (argc < 3)
        return usage();
    const std::wstring wide = argv[1];
    const std::string name(wide.begin(), wide.end());
    const std::wstring executable = argv[argc - 1];
    Checks checks;
    checks.begin(name);
    int result = -1;
    const auto one = [&](auto steps) {
        withProgram(checks, executable, steps);
        result = 0;
    };
    if (name == "window" && argc == 4) {
        withProgram(checks, argv[2], [&](const Form& window) {
            for (const Part& part : windowParts) {
                checks.begin(part.name);
                part.run(checks, window);
            }
        });
        checks.begin("error-report");
        checkErrorReport(checks, argv[3]);
        result = 0;
    } else if (name == "error-report" && argc == 3) {
        checkErrorReport(checks, executable);
        result = 0;
    } else if (name == "dpi" && argc == 4) {
        const int dpi = int(std::wcstoul(argv[2], nullptr, 10));
        checks.check(screenDpi() == dpi, "the screen has " + std::to_string(screenDpi()) + " dpi");
        one([&](const Form& window) {
            checkLayout(checks, window, dpi);
            checkFontSize(checks, window, dpi);
        });
    } else if (name == "names" && argc == 3) {
        bool asked = false;
        one([&](const Form& window) { asked = checkAccessibleNames(checks, window); });
        if (!asked && !checks.failures())
            return skipped;
    } else if (name == "announcements" && argc == 3) {
        one([&](const Form& window) { checkAnnouncements(checks, window); });
    } else if (name == "whole-states" && argc == 3) {
        one([&](const Form& window) { checkWholeStates(checks, window); });
    } else if (name == "themes" && argc == 3) {
        checkThemes(checks, executable);
        result = 0;
    } else if (argc == 3) {
        for (const Part& part : windowParts)
            if (name == part.name)
                one([&](const Form& window) { part.run(checks, window); });
    }
    if (result < 0)
        return usage();
    std::printf("%d failed\n", checks.failures());
    return checks.failures() ? 1 : 0;
}
