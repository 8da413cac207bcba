#pragma once

namespace vindrel {

// The form's layout unit: 1440 twips make an inch, so 15 twips make one pixel at 96 dots per
// inch, the standard resolution.
inline constexpr int twipsPerInch = 1440;
inline constexpr int standardDpi = 96;

// A position in twips as pixels at dpi dots per inch, rounded to the nearest pixel, halves away
// from zero.
constexpr int twipsToPixels(int twips, int dpi = standardDpi)
{
    const long long scaled = 2LL * twips * dpi;
    const long long half = twips >= 0 ? twipsPerInch : -twipsPerInch;
    return static_cast<int>((scaled + half) / (2LL * twipsPerInch));
}

// A rectangle in pixels: its top left corner and its size.
struct PixelRect {
    int x;
    int y;
    int width;
    int height;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A rectangle in twips as pixels at dpi. Converts the edges rather than the size, so that
// controls that meet in twips still meet, and overlap by as much, at every resolution.
constexpr PixelRect twipsToPixels(int left, int top, int width, int height, int dpi = standardDpi)
{
    const int x0 = twipsToPixels(left, dpi);
    const int y0 = twipsToPixels(top, dpi);
    return {x0, y0, twipsToPixels(left + width, dpi) - x0, twipsToPixels(top + height, dpi) - y0};
}

} // namespace vindrel
