#pragma once

#include <QRect>

namespace vindrel {

// 15 twips make one device-independent pixel (96 dots per inch); Qt's high-DPI scaling takes
// it from there.
inline constexpr int twipsPerPixel = 15;

inline int twipsToPixels(int twips)
{
    // Rounded to the nearest pixel, halves away from zero.
    return (twips >= 0 ? twips + twipsPerPixel / 2 : twips - twipsPerPixel / 2) / twipsPerPixel;
}

// Converts the edges rather than the size, so that controls that meet in twips still meet.
inline QRect twipsToPixels(int left, int top, int width, int height)
{
    const int x0 = twipsToPixels(left);
    const int y0 = twipsToPixels(top);
    return {x0, y0, twipsToPixels(left + width) - x0, twipsToPixels(top + height) - y0};
}

} // namespace vindrel
