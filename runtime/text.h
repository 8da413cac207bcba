#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vindrel {

// A text is a counted string of UTF-16 code units; lines are separated by CR LF.
using Text = std::u16string;
using TextView = std::u16string_view;

inline constexpr TextView lineBreak = u"\r\n";

constexpr bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool isLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

constexpr bool isSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDFFF;
}

// One code point of a text and the code units it takes: two for a surrogate pair, one for
// anything else. An unpaired surrogate stands for itself, as a code point of its own.
struct CodePoint {
    char32_t code;
    std::size_t length;
};

// The code point that starts at text[at]; at must be inside text.
constexpr CodePoint codePointAt(TextView text, std::size_t at)
{
    const char16_t unit = text[at];
    if (isHighSurrogate(unit) && at + 1 < text.size() && isLowSurrogate(text[at + 1]))
        return {0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[at + 1]) - 0xDC00), 2};
    return {unit, 1};
}

// UTF-8 form of a text, for diagnostics. An unpaired surrogate becomes U+FFFD.
std::string toUtf8(TextView text);

// The text of ASCII characters, such as a number's digits or a web address.
Text fromAscii(std::string_view ascii);

} // namespace vindrel
