#pragma once

#include "formdescription.h"

namespace vindrel {

// The colour rules every front end draws by, in WCAG 2.2's terms: text needs a contrast of
// 4.5:1 against its background (1.4.3), a focus indicator 3:1 against the colours beside it
// (1.4.11).

inline constexpr double textContrast = 4.5;
inline constexpr double indicatorContrast = 3.0;

// The contrast ratio of two colours, from 1 (the same) to 21 (black and white), by WCAG's
// relative luminance of sRGB.
double contrastRatio(Rgb first, Rgb second);

// True where the theme's own text is lighter than the background it is meant for: a dark or
// high-contrast black scheme, which the user chose and every control then follows.
bool isDarkScheme(Rgb window, Rgb windowText);

// The colour to draw text in over background: wanted, the theme's text colour, where it reaches
// textContrast; otherwise black or white, whichever stands out more.
Rgb readableOn(Rgb background, Rgb wanted);

// The colour of a focus indicator drawn between two areas, inside and outside: wanted where it
// reaches indicatorContrast against both, otherwise black or white, whichever stands out more
// against the nearer of the two.
Rgb indicatorBetween(Rgb inside, Rgb outside, Rgb wanted);

// The colour of a text box's edge, which shows where the box is (3:1 against what is around it,
// 1.4.11): wanted where it reaches indicatorContrast against outside; otherwise wanted taken
// towards black or white, whichever stands out more, as little as reaches it.
Rgb edgeOn(Rgb outside, Rgb wanted);

} // namespace vindrel
