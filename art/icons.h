#pragma once

#include <span>

namespace vindrel {

// XPM image data, as written in an .xpm file: one character per pixel, 16 colours.
using XpmImage = std::span<const char* const>;

// The window's icon, a stack of three books with magenta, red and blue covers, drawn for 32 and
// for 16 pixels.
XpmImage windowIcon32();
XpmImage windowIcon16();

} // namespace vindrel
