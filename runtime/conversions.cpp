#include "conversions.h"

#include "runtimeerror.h"

// fast_float reads decimal numbers as libstdc++'s std::from_chars does (it is that function's
// algorithm), and also where the standard library lacks the floating-point std::from_chars
// (libc++ of Emscripten): the same double from the same text on every platform.
#include "fast_float.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace vindrel {

namespace {

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The magnitude of value in the runtime's general format with 15 significant digits (printf's
// "%.15g"), correctly rounded. The standard library's std::to_chars where it has the
// floating-point form; otherwise the C library's formatter, which is exact where that is
// missing (musl, under Emscripten) and which the program never puts in another locale.
char* formatSignificant(char* first, char* last, double magnitude)
{
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, magnitude, std::chars_format::general, 15).ptr;
#else
    const int length = std::snprintf(first, std::size_t(last - first), "%.15g", magnitude);
    return first + (length > 0 && length < last - first ? length : 0);
#endif
}

} // namespace

double textToNumber(TextView text)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;

    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    // The number in the plain ASCII form the reader takes, without its sign.
    std::string number;
    std::string mantissa;
    for (; i < n && isDigit(text[i]); ++i)
        mantissa += static_cast<char>(text[i]);
    number = mantissa;
    if (i < n && text[i] == u'.') {
        number += '.';
        for (++i; i < n && isDigit(text[i]); ++i) {
            number += static_cast<char>(text[i]);
            mantissa += static_cast<char>(text[i]);
        }
    }
    if (mantissa.empty())
        return 0.0;

    if (i + 1 < n && (text[i] == u'E' || text[i] == u'e')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (text[j] == u'+' || text[j] == u'-') {
            negativeExponent = text[j] == u'-';
            ++j;
        }
        if (j < n && isDigit(text[j])) {
            number += negativeExponent ? "e-" : "e";
            for (; j < n && isDigit(text[j]); ++j)
                number += static_cast<char>(text[j]);
        }
    }

    // Correctly rounded: a number beyond the largest double comes back infinite, one below the
    // smallest comes back 0, which it is taken as.
    double value = 0.0;
    fast_float::from_chars(number.data(), number.data() + number.size(), value);
    if (std::isinf(value))
        throw RuntimeError::fromNumber(RuntimeError::Overflow);
    return negative ? -value : value;
}

void appendNumberText(Text& text, double value)
{
    char buffer[64];
    const double magnitude = std::fabs(value);
    const char* end = nullptr;
    if (magnitude < 1e15 && magnitude == std::floor(magnitude))
        end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(magnitude)).ptr;
    else
        end = formatSignificant(buffer, buffer + sizeof buffer, magnitude);

    text += value < 0 ? u'-' : u' ';
    for (const char* c = buffer; c != end; ++c)
        text += *c == 'e' ? u'E' : static_cast<char16_t>(*c);
}

Text numberToText(double value)
{
    Text text;
    appendNumberText(text, value);
    return text;
}

std::int16_t roundToInt16(double value)
{
    double rounded = std::floor(value);
    const double fraction = value - rounded;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0))
        rounded += 1.0;
    // Written so that NaN fails the test too.
    if (!(rounded >= std::numeric_limits<std::int16_t>::min() &&
          rounded <= std::numeric_limits<std::int16_t>::max()))
        throw RuntimeError::fromNumber(RuntimeError::Overflow);
    return static_cast<std::int16_t>(rounded);
}

} // namespace vindrel
