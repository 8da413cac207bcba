#pragma once

// What the tools that write web pages from the form's description, and the page's core, need
// of HTML and CSS.

#include "formdescription.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace vindrel {

// The id of a control's element on the page, as Text2_1 for Text2(1).
inline std::string elementId(ControlId id)
{
    return std::string(arrayName(id.array)) + "_" + std::to_string(id.index);
}

// Text for an HTML element's content or a quoted attribute, in UTF-8.
inline std::string htmlEscaped(TextView text)
{
    std::string out;
    for (const char c : toUtf8(text)) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\r':
            break; // a textarea's lines end in LF alone
        default:
            out += c;
        }
    }
    return out;
}

// A colour as CSS writes it: #rrggbb.
inline std::string cssColour(Rgb rgb)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
    return text;
}

// The form's font as a CSS font-family list: its own family, then Liberation Serif, which has
// the same metrics, then the page's own font where it brings one, then any serif.
inline std::string fontFamilies(const FormDescription& form, std::string_view ownFont = {})
{
    std::string families = "\"";
    families += toUtf8(form.font.family);
    families += "\", \"Liberation Serif\", ";
    if (!ownFont.empty()) {
        families += '"';
        families += ownFont;
        families += "\", ";
    }
    families += "serif";
    return families;
}

} // namespace vindrel
