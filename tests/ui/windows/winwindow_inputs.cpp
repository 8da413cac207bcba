// The inputs: one character each, as typed.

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

} // namespace winwindow
