#pragma once

// What the cases of tst_winwindow share: the program's window and its controls as the driver
// finds them, and what they show on the screen. Each case is a file of its own beside this one
// (winwindow_*.cpp); tst_winwindow.cpp runs them by name.

#include "colours.h"
#include "driver.h"
#include "formdescription.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace winwindow {

using namespace vindrel;
using namespace vindrel::testing;

inline const FormDescription& form = vindrelForm();

// The program's child windows by control, matched in Z order, which is the order the
// controls were made in: the description's.
inline std::map<ControlId, HWND> controlWindows(HWND window)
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

inline int countLines(const Text& text)
{
    int lines = 0;
    for (std::size_t at = text.find(u"\r\n"); at != Text::npos; at = text.find(u"\r\n", at + 2))
        ++lines;
    return lines;
}

inline HWND focusOf(const Program& program)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(program.window(), nullptr), &info);
    return info.hwndFocus;
}

inline COLORREF pixelAt(HWND control, int x, int y)
{
    POINT point{x, y};
    ClientToScreen(control, &point);
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, point.x, point.y);
    ReleaseDC(nullptr, screen);
    return colour;
}

inline std::string describe(COLORREF colour)
{
    char text[32];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(colour), GetGValue(colour),
                  GetBValue(colour));
    return text;
}

// Clicks a control until the focus is in it, each click after the first counted (see
// Checks::retried), so that the keys pressed next reach it: on a busy machine a click now and
// then never arrives, and the keys then went to whichever control had the focus.
inline void clickInto(Checks& checks, const Form& window, ControlId id, const std::string& step)
{
    checks.madeUntil(
        step,
        [&] {
            clickControl(window[id]);
            window.program.settle();
        },
        [&] { return waitFor([&] { return focusOf(window.program) == window[id]; }); });
}

// Empties an input box as a person would: select all, delete.
inline void emptyInput(Checks& checks, const Form& window, ControlId input)
{
    // A box that is not empty afterwards, or does not have the focus, is clicked and emptied
    // again, which counts (see Checks::retried), so that each row starts from an empty box with
    // the focus in it: an empty box is empty already when the click has not yet come (on a busy
    // machine, keys typed next then went to the other box).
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
        [&] {
            return waitFor(
                [&] {
                    return focusOf(window.program) == window[input] && window.text(input).empty();
                },
                1000);
        });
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

// Types a into A and b into B, each box emptied first.
inline void enterFactors(Checks& checks, const Form& window, TextView a, TextView b)
{
    emptyInput(checks, window, inputA);
    typeUnits(a);
    emptyInput(checks, window, inputB);
    typeUnits(b);
}

// The cases, and the parts of the window's own.
void checkLayout(Checks& checks, const Form& window, int dpi);
void checkFontSize(Checks& checks, const Form& window, int dpi);
void checkWindow(Checks& checks, const Form& window);
void checkInputs(Checks& checks, const Form& window);
void checkPasting(Checks& checks, const Form& window);
void checkEditing(Checks& checks, const Form& window);
void checkCommands(Checks& checks, const Form& window);
bool checkAnnouncements(Checks& checks, const Form& window);
// Whether the names could be asked for at all.
bool checkAccessibleNames(Checks& checks, const Form& window);
void checkErrorReport(Checks& checks, const std::wstring& failing);
void checkThemes(Checks& checks, const std::wstring& executable);
void checkSessionEnd(Checks& checks, const std::wstring& executable);
void checkWholeStates(Checks& checks, const Form& window);

} // namespace winwindow
