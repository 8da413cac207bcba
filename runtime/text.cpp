/*
 * Converts UTF-16 to UTF-8 one code point at a time, and widens ASCII to UTF-16.
 */
#include "text.h"

namespace vindrel {

std::string toUtf8(TextView text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const CodePoint point = codePointAt(text, i);
        i += point.length;
        // A surrogate without its partner has no UTF-8 form, so U+FFFD takes its place.
        const char32_t c =
            point.length == 1 && isSurrogate(char16_t(point.code)) ? 0xFFFD : point.code;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // For example, U+0413 gives 0xC0 | 0x10 = 0xD0, then 0x80 | 0x13 = 0x93.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

Text fromAscii(std::string_view ascii)
{
    // Each byte becomes one code unit, which is right only for 0 to 0x7F.
    return Text(ascii.begin(), ascii.end());
}

} // namespace vindrel
