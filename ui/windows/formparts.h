#pragma once

// What the parts of the Windows form share. The form is written in four files, by what each
// part does: vindrel.cpp makes the window and its controls and answers its messages,
// vindreldpi.cpp fits everything to the window's resolution, vindreldrawing.cpp draws and
// colours, and vindrelcovering.cpp keeps a control from covering another, or what the result
// box draws from the screen while a click writes it.

#include "formdescription.h"
#include "handles.h"

#include <windows.h>

namespace vindrel::formparts {

inline constexpr int iconResource = 1;
inline constexpr DWORD windowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
inline constexpr DWORD windowExStyle = 0;

// The width of the ring around a focused text box at 96 dots per inch.
inline constexpr int focusRing = 2;

// The system's resolution, and a window's (the system's where Windows cannot tell it).
UINT systemDpi();
UINT dpiOfWindow(HWND window);
int systemMetric(int index, UINT dpi);
// The program's icon at the size of a system metric at dpi.
HICON loadIcon(HINSTANCE instance, int widthMetric, int heightMetric, UINT dpi);
UniqueFont makeFont(const FontDescription& font, UINT dpi);
// A control's place in the window's pixels at dpi.
RECT controlRect(const ControlDescription& control, UINT dpi);

Rgb systemColour(int index);
// Where the user has asked for high contrast: Windows' own setting, or a scheme of system
// colours with light text on a dark window, which Wine reports without that setting.
bool wantsSystemColours();

} // namespace vindrel::formparts
