// The form's two procedures against the in-memory controls, with input texts of up to four
// code units each.
//
// Input: the first byte's remainder by 5 is the length of A; then code units, one per byte
// below 0xF0, or the two bytes after a byte of 0xF0 or more as one whole UTF-16 code unit.
// A takes the first units, B up to four of the rest.

#include "check.h"
#include "conversions.h"
#include "memorycontrols.h"
#include "procedures.h"
#include "runtimeerror.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

using namespace vindrel;

namespace {

Text decode(const std::uint8_t*& data, const std::uint8_t* end, std::size_t units)
{
    Text text;
    while (text.size() < units && data < end) {
        if (*data < 0xF0) {
            text += static_cast<char16_t>(*data++);
        } else if (end - data >= 3) {
            text += static_cast<char16_t>(data[1] | (data[2] << 8));
            data += 3;
        } else {
            break;
        }
    }
    return text;
}

Text ascii(const std::string& text)
{
    return Text(text.begin(), text.end());
}

// The line for first factor i with n entries, written independently of the program.
Text expectedLine(long long i, long long n)
{
    Text line;
    for (long long j = 1; j <= n; ++j) {
        line += u' ' + ascii(std::to_string(i)) + u" *  " + ascii(std::to_string(j)) + u" =  " +
                ascii(std::to_string(i * j)) + u"; ";
    }
    return line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t* end = data + size;
    const std::size_t lengthA = *data++ % 5;
    const Text a = decode(data, end, lengthA);
    const Text b = decode(data, end, 4);

    MemoryControls form;
    form.Text2(0).setText(a);
    form.Text2(1).setText(b);
    const Text before = form.Text1(0).text();

    // What the rules say, worked out apart from the procedure.
    const double valueA = textToNumber(a); // four units cannot overflow a double
    const double valueB = std::nearbyint(textToNumber(b));
    const bool overflow = !(valueB >= -32768.0 && valueB <= 32767.0);
    const double lines = valueA >= 1 ? std::floor(valueA) : 0;
    const double entries = overflow ? 0 : std::max(valueB, 0.0);

    // Every entry takes at least the shortest entry's length, so beyond this the table is
    // surely refused.
    const bool huge =
        lines * (static_cast<double>(lineBreak.size()) + entries * shortestEntryLength()) >
        maxTableLength;
    // Keep each run fast: larger tables are only run where they are refused.
    if (!overflow && !huge && (lines * entries > 20000 || lines > 100000))
        return 0;

    try {
        Command1_Click(form, 0);
        FUZZ_CHECK(!overflow && !huge);
        const Text result = form.Text1(0).text();
        Text expected(tableHeader);
        for (long long i = 1; i <= static_cast<long long>(lines); ++i) {
            expected += lineBreak;
            expected += expectedLine(i, static_cast<long long>(entries));
        }
        FUZZ_CHECK(result == expected);
    } catch (const RuntimeError& error) {
        FUZZ_CHECK(overflow || huge);
        FUZZ_CHECK(error.number() ==
                   (overflow ? RuntimeError::Overflow : RuntimeError::OutOfStringSpace));
        FUZZ_CHECK(form.Text1(0).text() == before);
    }
    FUZZ_CHECK(form.Text2(0).text() == a);
    FUZZ_CHECK(form.Text2(1).text() == b);

    // An index other than 0 and 1 changes nothing; the clear command always ends the same.
    const Text shown = form.Text1(0).text();
    const auto other = static_cast<std::int16_t>(data < end ? (*data | 2) : 2);
    Command1_Click(form, other);
    FUZZ_CHECK(form.Text1(0).text() == shown);
    Command1_Click(form, 1);
    FUZZ_CHECK(form.Text1(0).text() == clearPrompt);
    FUZZ_CHECK(form.Text2(0).text().empty() && form.Text2(1).text().empty());
    return 0;
}
