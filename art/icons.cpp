/*
 * Compiles the XPM art in and hands out views, copying nothing.
 */
#include "icons.h"

namespace vindrel {

namespace {

#include "books-16.xpm"
#include "books-32.xpm"

} // namespace

XpmImage windowIcon32()
{
    return books32_xpm;
}

XpmImage windowIcon16()
{
    return books16_xpm;
}

} // namespace vindrel
