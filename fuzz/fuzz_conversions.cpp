// Any sequence of UTF-16 code units through the leading-number rule, the rounding to 16 bits
// and the sign-position rule, and any double through the last two.

#include "check.h"
#include "conversions.h"
#include "runtimeerror.h"

#include <cmath>
#include <cstdint>
#include <cstring>

using namespace vindrel;

namespace {

// Up to 15 ASCII digits and nothing else: a text whose value is known exactly.
bool plainInteger(const Text& text, double& value)
{
    if (text.empty() || text.size() > 15)
        return false;
    std::uint64_t n = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            return false;
        n = n * 10 + (c - u'0');
    }
    value = static_cast<double>(n);
    return true;
}

void checkRounding(double value)
{
    // The reference: the current rounding mode, which is to nearest with ties to even.
    const double expected = std::nearbyint(value);
    const bool fits = expected >= -32768.0 && expected <= 32767.0;
    try {
        const std::int16_t rounded = roundToInt16(value);
        FUZZ_CHECK(fits);
        FUZZ_CHECK(rounded == expected);
    } catch (const RuntimeError& error) {
        FUZZ_CHECK(error.number() == RuntimeError::Overflow);
        FUZZ_CHECK(!fits);
    }
}

void checkWriting(double value)
{
    const Text written = numberToText(value);
    FUZZ_CHECK(!written.empty());
    FUZZ_CHECK(written[0] == (value < 0 ? u'-' : u' '));
    if (std::fabs(value) < 1e15 && value == std::floor(value)) {
        // Digits only, without leading zeros, and it reads back unchanged.
        FUZZ_CHECK(written.size() >= 2);
        for (std::size_t i = 1; i < written.size(); ++i)
            FUZZ_CHECK(written[i] >= u'0' && written[i] <= u'9');
        FUZZ_CHECK(written[1] != u'0' || written.size() == 2);
        FUZZ_CHECK(textToNumber(written) == (value == 0 ? 0.0 : value));
    } else if (std::isfinite(value) && std::fabs(value) > 1e-300) {
        // Fifteen significant digits read back to within their precision; only next to the
        // largest double can the rounding up to fifteen digits step out of range.
        try {
            const double back = textToNumber(written);
            FUZZ_CHECK(std::fabs(back - value) <= std::fabs(value) * 1e-14);
        } catch (const RuntimeError& error) {
            FUZZ_CHECK(error.number() == RuntimeError::Overflow);
            FUZZ_CHECK(std::fabs(value) > 1.797693134862315e308);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Text text(size / 2, u'\0');
    std::memcpy(text.data(), data, text.size() * 2);

    double value = 0;
    try {
        value = textToNumber(text);
    } catch (const RuntimeError& error) {
        FUZZ_CHECK(error.number() == RuntimeError::Overflow);
        value = NAN;
    }
    if (!std::isnan(value)) {
        FUZZ_CHECK(std::isfinite(value));
        double known = 0;
        if (plainInteger(text, known))
            FUZZ_CHECK(value == known);
        checkRounding(value);
        checkWriting(value);
    }

    if (size >= 8) {
        double raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        checkRounding(raw);
        if (std::isfinite(raw))
            checkWriting(raw);
    }
    return 0;
}
