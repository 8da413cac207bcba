// Writes the metainfo with its branding colours, taken from the form's description: the colour
// of the form's heading (the labels' colour) for a light scheme, and the same at half its
// brightness for a dark one, as #rrggbb (CSS's form, which AppStream reads), put where the
// template says @BRANDING_LIGHT@ and @BRANDING_DARK@:
//   brandingwriter TEMPLATE OUTPUT
// A tool of the build machine, run while the Linux program is built.

#include "formdescription.h"
#include "html.h"
#include "wholefile.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Puts with in the place of every mark; false where the template has none.
bool replaceAll(std::string& text, std::string_view mark, const std::string& with)
{
    bool found = false;
    for (std::size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + with.size())) {
        text.replace(at, mark.size(), with);
        found = true;
    }
    return found;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: brandingwriter TEMPLATE OUTPUT\n");
        return 2;
    }
    const vindrel::FormDescription& form = vindrel::vindrelForm();
    const vindrel::ControlDescription* heading = nullptr;
    for (const vindrel::ControlDescription& control : form.controls)
        if (control.heading)
            heading = &control;
    if (!heading || !heading->background) {
        std::fprintf(stderr, "brandingwriter: the form has no heading with a colour of its own\n");
        return 1;
    }
    const vindrel::Rgb light = *heading->background;
    const vindrel::Rgb dark{std::uint8_t(light.red / 2), std::uint8_t(light.green / 2),
                            std::uint8_t(light.blue / 2)};
    std::string text;
    if (!vindrel::readWholeFile(argv[1], text))
        return 1;
    if (!replaceAll(text, "@BRANDING_LIGHT@", vindrel::cssColour(light)) ||
        !replaceAll(text, "@BRANDING_DARK@", vindrel::cssColour(dark))) {
        std::fprintf(stderr, "brandingwriter: %s lacks @BRANDING_LIGHT@ or @BRANDING_DARK@\n",
                     argv[1]);
        return 1;
    }
    return vindrel::writeWholeFile(argv[2], text) ? 0 : 1;
}
