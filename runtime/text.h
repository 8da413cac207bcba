#pragma once

#include <string>
#include <string_view>

namespace vindrel {

// A text is a counted string of UTF-16 code units; lines are separated by CR LF.
using Text = std::u16string;
using TextView = std::u16string_view;

inline constexpr TextView lineBreak = u"\r\n";

// UTF-8 form of a text, for diagnostics. An unpaired surrogate becomes U+FFFD.
std::string toUtf8(TextView text);

} // namespace vindrel
