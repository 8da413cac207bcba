#include "conversions.h"

#include "runtimeerror.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace vindrel {

namespace {

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Position of the first non-zero digit relative to the decimal point, for a number whose
// value std::from_chars could not represent: positive means too large, otherwise too small.
long long decimalMagnitude(const std::string& mantissa, std::size_t integerDigits,
                           long long exponent)
{
    const auto first = mantissa.find_first_not_of('0');
    return static_cast<long long>(integerDigits) - static_cast<long long>(first) + exponent;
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

    // The number in the plain ASCII form std::from_chars reads, without its sign.
    std::string number;
    std::string mantissa;
    std::size_t integerDigits = 0;
    for (; i < n && isDigit(text[i]); ++i, ++integerDigits)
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

    long long exponent = 0;
    if (i + 1 < n && (text[i] == u'E' || text[i] == u'e')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (text[j] == u'+' || text[j] == u'-') {
            negativeExponent = text[j] == u'-';
            ++j;
        }
        if (j < n && isDigit(text[j])) {
            number += negativeExponent ? "e-" : "e";
            for (; j < n && isDigit(text[j]); ++j) {
                number += static_cast<char>(text[j]);
                // Saturates far beyond any exponent a double can reach.
                if (exponent < 1'000'000'000)
                    exponent = exponent * 10 + (text[j] - u'0');
            }
            if (negativeExponent)
                exponent = -exponent;
        }
    }

    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        if (decimalMagnitude(mantissa, integerDigits, exponent) > 0)
            throw RuntimeError::fromNumber(RuntimeError::Overflow);
        value = 0.0;
    }
    return negative ? -value : value;
}

void appendNumberText(Text& text, double value)
{
    char buffer[64];
    const double magnitude = std::fabs(value);
    std::to_chars_result written;
    if (magnitude < 1e15 && magnitude == std::floor(magnitude)) {
        written = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(magnitude));
    } else {
        written = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                std::chars_format::general, 15);
    }

    text += value < 0 ? u'-' : u' ';
    for (const char* c = buffer; c != written.ptr; ++c)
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
