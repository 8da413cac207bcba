// Readable text, box edges and a visible focus in the default colours and under high contrast.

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

} // namespace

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

} // namespace winwindow
