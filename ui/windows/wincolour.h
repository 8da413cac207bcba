#pragma once

#include "formdescription.h"

#include <windows.h>

namespace vindrel {

// The description's colours as the Windows API takes them, and back.
inline COLORREF toColorRef(Rgb rgb)
{
    return RGB(rgb.red, rgb.green, rgb.blue);
}

inline Rgb toRgb(COLORREF colour)
{
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

} // namespace vindrel
