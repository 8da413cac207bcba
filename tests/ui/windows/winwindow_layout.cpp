// The window's layout at a resolution: the client area, each control in its place, the font's
// size; and the focus as the keyboard moves it.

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

// Compares the running window with the form's description: places, window classes and visibility
// at a given resolution, then the line spacing the font gives, then styles, colours and tab order.
// Everything is read from outside the process, through window handles, messages, sampled pixels
// and the executable's resources. The last function needs a window just opened, since it expects
// the start-up texts and the first focus, and it moves the focus with real keys, leaving it on the
// clear button.
void checkLayout(Checks& checks, const Form& window, int dpi)
{
    HWND main = window.program.window();
    checkClientSize(checks, main, form, dpi);
    // The loop below finds a control that is missing; only this count finds a child window too
    // many.
    checks.check(children(main).size() == form.controls.size(), "one child window per control");
    for (const ControlDescription& control : form.controls) {
        HWND child = window[control.id];
        const std::string name = toUtf8(control.text.substr(0, 12));
        // A missing control fails once and is skipped, so the others are still checked.
        if (!child) {
            checks.check(false, "a window for " + name);
            continue;
        }
        checks.check(placedAsDescribed(child, control, dpi), "place of " + name);
        // Whatever is neither a label nor a button is expected to be an edit box. Windows ignores
        // case in class names, and so does the comparison.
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
    // The index of the first character of the second line, so the box must hold at least two
    // lines; with one, the message answers -1.
    const auto secondLine = WPARAM(SendMessageW(box, EM_LINEINDEX, 1, 0));
    // The answer packs x in the low word and y in the high one. HIWORD is unsigned, so a line
    // scrolled above the view would read as a huge y: the box must be at its top.
    const int first = HIWORD(SendMessageW(box, EM_POSFROMCHAR, 0, 0));
    const int second = HIWORD(SendMessageW(box, EM_POSFROMCHAR, secondLine, 0));
    // 12 points at 96 dots per inch give 12 * 96 / 72 = 16 pixels, and spacings from 16 to 16 * 13
    // / 10 = 20 pass.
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
            // The lookup answers with the best fit, not necessarily an exact one, so the image's
            // own header is checked for the size afterwards.
            id = LookupIconIdFromDirectoryEx(directory, TRUE, size, size, LR_DEFAULTCOLOR);
        }
        HRSRC image =
            id ? FindResourceW(executable, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(3)) : nullptr;
        const auto* header = image ? static_cast<const BITMAPINFOHEADER*>(
                                         LockResource(LoadResource(executable, image)))
                                   : nullptr;
        // An icon's header counts the colour image and the mask stacked below it, so the 32 pixel
        // image has a height of 64. Four bits per pixel make 16 colours.
        checks.check(header && header->biWidth == size && header->biHeight == 2 * size &&
                         header->biBitCount == 4,
                     "the first icon of the executable has a " + std::to_string(size) +
                         " pixel 16-colour image");
    }
    // The resource pointers lead into the mapped file, so it is let go only after both sizes are
    // read.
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
        // The hidden text box is left out: its editing styles are not compared.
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
    // A multi-line edit box wraps its lines unless it has ES_AUTOHSCROLL.
    checks.check((boxStyle & WS_HSCROLL) && (boxStyle & WS_VSCROLL) && (boxStyle & ES_AUTOHSCROLL),
                 "result box scrolls both ways and does not wrap");
    // Compared as unsigned, so a limit with the top bit set counts as large, not as negative.
    checks.check(DWORD(SendMessageW(box, EM_GETLIMITTEXT, 0, 0)) >= 0x7FFFFFFE,
                 "result box has no limit that would cut a table");

    // Colours, sampled where nothing is drawn over them.
    const COLORREF background = pixelAt(main, 4, 4);
    checks.check(background == toColorRef(form.background), "background " + describe(background));
    RECT place;
    GetClientRect(window[labelA], &place);
    // The lower left corner is clear of the centred text and of the right edge, which the input
    // covers.
    const COLORREF label = pixelAt(window[labelA], 2, place.bottom - 2);
    checks.check(label == toColorRef(*form.find(labelA)->background), "label " + describe(label));
    for (const ControlId button : {productsButton, clearButton}) {
        const COLORREF colour = pixelAt(window[button], 5, 5);
        checks.check(colour == toColorRef(*form.find(button)->background),
                     "button " + describe(colour));
    }
    GetClientRect(box, &place);
    // The client area leaves out the scroll bars, so this point lies in the text area, near its
    // right end.
    const COLORREF boxColour = pixelAt(box, place.right - 20, 6);
    checks.check(boxColour == GetSysColor(COLOR_WINDOW),
                 "result box in the window colour, not the dialog colour: " + describe(boxColour));
    // Each input box covers the right edge of its label.
    const RECT labelPlace = clientRectOf(window[labelA]);
    const RECT inputPlace = clientRectOf(window[inputA]);
    checks.check(inputPlace.left < labelPlace.right, "input box overlaps its label");
    // The point is on the input's left edge, halfway between the input's top and the label's
    // bottom, where the two overlap. The label's colour there would mean that the label was drawn
    // over the input.
    const COLORREF edge = pixelAt(main, inputPlace.left, (inputPlace.top + labelPlace.bottom) / 2);
    checks.check(edge != toColorRef(*form.find(labelA)->background),
                 "input box drawn over its label's edge: " + describe(edge));

    // Focus and tab order.
    checks.check(focusOf(window.program) == box,
                 "the window opens with the focus in the result box");
    // Five steps from the result box go through the other four stops and back to it, so the
    // wrap-around is checked too. This asks the dialog manager and moves no focus; the keys follow
    // below.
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
    // The focus is noted after each Tab, so the starting box is dropped from the expected list.
    checks.check(typed == std::vector<HWND>(expected.begin() + 1, expected.end()),
                 "Tab moves the focus in that order");
    // The five Tabs ended in the result box, the first stop, so one step back must wrap to the
    // last, the clear button.
    chord(VK_SHIFT, VK_TAB);
    window.program.settle();
    checks.check(focusOf(window.program) == window[clearButton], "Shift+Tab moves it back");
}

} // namespace winwindow
