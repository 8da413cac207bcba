/*
 * Computes contrast from relative luminance and chooses drawing colours by it. Channels are made
 * linear, weighted into a luminance and compared as a ratio that is the same in either order. The
 * choosers keep the wanted colour when it passes and otherwise turn to black or white.
 */
#include "colours.h"

#include <algorithm>
#include <cmath>

namespace vindrel {

namespace {

double linear(std::uint8_t channel)
{
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(Rgb colour)
{
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) +
           0.0722 * linear(colour.blue);
}

constexpr Rgb black{0, 0, 0};
constexpr Rgb white{255, 255, 255};

} // namespace

double contrastRatio(Rgb first, Rgb second)
{
    // std::minmax of the two temporaries would hand back references to them.
    const double one = luminance(first);
    const double other = luminance(second);
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

bool isDarkScheme(Rgb window, Rgb windowText)
{
    return luminance(windowText) > luminance(window);
}

Rgb readableOn(Rgb background, Rgb wanted)
{
    if (contrastRatio(wanted, background) >= textContrast)
        return wanted;
    // The two ratios multiply to 21, so the larger is at least about 4.58 and meets textContrast
    // on any background.
    return contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
}

Rgb indicatorBetween(Rgb inside, Rgb outside, Rgb wanted)
{
    const auto against = [&](Rgb colour) {
        // The weaker side decides, so a strong contrast on one side cannot hide a weak one.
        return std::min(contrastRatio(colour, inside), contrastRatio(colour, outside));
    };
    if (against(wanted) >= indicatorContrast)
        return wanted;
    return against(black) >= against(white) ? black : white;
}

Rgb edgeOn(Rgb outside, Rgb wanted)
{
    const Rgb towards =
        contrastRatio(black, outside) >= contrastRatio(white, outside) ? black : white;
    constexpr int steps = 16;
    for (int step = 0; step < steps; ++step) {
        const auto mix = [&](std::uint8_t from, std::uint8_t to) {
            // Adding steps / 2 rounds to nearest: 255 towards 0 at step 1 gives 3833 / 16 = 239.
            return std::uint8_t((from * (steps - step) + to * step + steps / 2) / steps);
        };
        const Rgb edge{mix(wanted.red, towards.red), mix(wanted.green, towards.green),
                       mix(wanted.blue, towards.blue)};
        if (contrastRatio(edge, outside) >= indicatorContrast)
            return edge;
    }
    // The loop ends at 15/16 of the way, so pure black or white comes only from here.
    return towards;
}

} // namespace vindrel
