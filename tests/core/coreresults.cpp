// Writes what the core makes of a wide table of inputs: both conversions, the rounding, both
// procedures with their errors, the one-character rule and the twips. Built for Linux and for
// Windows; the two outputs must be the same, byte for byte.
//   coreresults OUTPUT
// Numbers are written as the bits of their double, texts quoted with escapes for all but
// printable ASCII, long tables as their
// length and hash.

#include "characterclasses.h"
#include "characters.h"
#include "conversions.h"
#include "formdescription.h"
#include "memorycontrols.h"
#include "procedures.h"
#include "runtimeerror.h"
#include "twips.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

using namespace vindrel;

namespace {

// The report gathers here in memory and main writes it once at the end, so a run that stops on an
// uncaught exception never opens the output file.
std::string out;

void write(const std::string& text)
{
    out += text;
}

// The bits as sixteen hex digits, leading zeros kept: 1.0 gives 3ff0000000000000. Unlike a decimal
// form this loses nothing, and it tells 0.0 from -0.0, which compare equal.
std::string hexBits(double value)
{
    // Emscripten's libc++ has no std::bit_cast yet.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(bits));
    return buffer;
}

std::string quoted(TextView text)
{
    std::string utf8 = "\"";
    for (const char16_t unit : text) {
        char buffer[12];
        if (unit >= 0x20 && unit < 0x7F && unit != u'"' && unit != u'\\')
            utf8 += char(unit);
        else {
            std::snprintf(buffer, sizeof buffer, "\\u%04x", unsigned(unit));
            utf8 += buffer;
        }
    }
    return utf8 + "\"";
}

// A text of up to 400 code units is written in full, so a difference can be read; a longer one
// gives only its length and hash, which show that it differs but not where.
std::string shown(TextView text)
{
    if (text.size() <= 400)
        return quoted(text);
    std::uint64_t hash = 14695981039346656037ULL; // FNV-1a over the code units
    for (const char16_t unit : text) {
        hash ^= unit;
        // The product wraps modulo 2^64, as unsigned arithmetic is defined to do. Each step takes
        // a whole 16-bit unit, so the result does not depend on byte order.
        hash *= 1099511628211ULL;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "<%zu units, hash %016llx>", text.size(),
                  static_cast<unsigned long long>(hash));
    return buffer;
}

std::string failure(const RuntimeError& error)
{
    return "error " + std::to_string(error.number()) + " " + quoted(error.message()) +
           " reported as " + quoted(error.report());
}

void conversions()
{
    const TextView texts[] = {
        u"",
        u"0",
        u"1",
        u"2",
        u"3",
        u"4",
        u"5",
        u"6",
        u"7",
        u"8",
        u"9",
        u"-1",
        u"+5",
        u" 7",
        u"\t8",
        u"  -0",
        u"1.5",
        u".5",
        u"5.",
        u".",
        u"-",
        u"+",
        u"1e3",
        u"1E+3",
        u"1e-3",
        u"2.5e",
        u"1e",
        u"1e+",
        u"12abc",
        u"abc",
        u"0x10",
        u"1,5",
        u"９",
        u"٣",
        u"𝟏",
        u"1e308",
        u"1e309",
        u"1e400",
        u"-1e400",
        u"1e-400",
        u"4.9e-324",
        u"2.2250738585072014e-308",
        u"99999999999999999999",
        u"3.14159265358979",
        u"0.1",
        u"123456789012345678901234567890",
        u"00000000000000000000000000000000000000000001",
        u"1"
        u"\u00A0"
        u"2",
        u"\r\n5",
    };
    // The input is written before the conversion runs, so a result or an error completes the same
    // line, and a throw costs one row, not the rest of the table.
    for (const TextView text : texts) {
        write("textToNumber " + quoted(text) + " = ");
        try {
            write(hexBits(textToNumber(text)) + "\n");
        } catch (const RuntimeError& error) {
            write(failure(error) + "\n");
        }
    }

    const double numbers[] = {
        0.0,
        -0.0,
        1,
        9,
        12,
        81,
        -5,
        0.5,
        1.5,
        -2.25,
        1e15 - 1,
        1e15,
        1e16,
        123456789012345678.0,
        1e-5,
        1.25e-7,
        3.14159265358979,
        2.0 / 3,
        0.1 + 0.2,
        -1e300,
        1e308,
        std::numeric_limits<double>::max(),
        std::numeric_limits<double>::min(),
        std::numeric_limits<double>::denorm_min(),
        100,
        32767,
        -32768,
        1e100 / 3,
    };
    for (const double number : numbers) {
        write("numberToText " + hexBits(number) + " = " + quoted(numberToText(number)));
        // The text starts with an x so that the output shows whether appending leaves what was
        // already there.
        Text appended = u"x";
        appendNumberText(appended, number);
        write(" appended " + quoted(appended) + "\n");
    }

    // Halves beside both even and odd numbers tell the ways of rounding apart: half to even takes
    // 0.5, 1.5 and 2.5 to 0, 2 and 2, half away from zero to 1, 2 and 3. The values around 32767
    // and -32768 try both ends of the 16-bit range.
    const double rounded[] = {
        0,       0.5,     1.5,      2.5,      -0.5, -1.5,  -2.5, 4.4999999999999991,
        32767.4, 32767.5, -32768.5, -32768.6, 1e10, -1e10, 9.5,  8.5};
    for (const double number : rounded) {
        write("roundToInt16 " + hexBits(number) + " = ");
        try {
            write(std::to_string(roundToInt16(number)) + "\n");
        } catch (const RuntimeError& error) {
            write(failure(error) + "\n");
        }
    }
}

void procedures()
{
    // Each input serves as A and as B, which makes 18 times 18, or 324, pairs, so an error in
    // either box meets both good and bad text in the other.
    const TextView inputs[] = {u"",    u"0",   u"1",       u"3",        u"4",   u"9",
                               u"x",   u"-",   u"-3",      u"1.5",      u"2.5", u"12",
                               u"1e1", u"100", u"32767.5", u"-32768.6", u"4.5", u"٣"};
    for (const TextView a : inputs) {
        for (const TextView b : inputs) {
            // A new form for each pair keeps one pair's table or error from showing in the next.
            MemoryControls form;
            form.Text2(0).setText(a);
            form.Text2(1).setText(b);
            write("products A=" + quoted(a) + " B=" + quoted(b) + ": ");
            try {
                Command1_Click(form, 0);
                write(shown(form.Text1(0).text()));
            } catch (const RuntimeError& error) {
                // The box is written after an error as well, which records what the handler had
                // put there before it threw.
                write(failure(error) + ", box " + shown(form.Text1(0).text()));
            }
            // The clear command runs on the same form even after products failed. It stands
            // outside the try block: an exception here would end the run.
            Command1_Click(form, 1);
            write(" / clear: " + quoted(form.Text1(0).text()) + " " + quoted(form.Text2(0).text()) +
                  " " + quoted(form.Text2(1).text()) + "\n");
        }
    }
    // Indexes that belong to neither command, each on a new form; the line shows what the result
    // box holds after such a click.
    for (const std::int16_t index : {-1, 2, 100}) {
        MemoryControls form;
        Command1_Click(form, index);
        write("click " + std::to_string(index) + ": " + shown(form.Text1(0).text()) + "\n");
    }
    // A form without the inputs: the control access fails.
    FormDescription withoutControls = vindrelForm();
    withoutControls.controls = {};
    MemoryControls empty(withoutControls);
    for (const std::int16_t index : {0, 1}) {
        write("click " + std::to_string(index) + " without controls: ");
        try {
            Command1_Click(empty, index);
            write("no error\n");
        } catch (const RuntimeError& error) {
            write(failure(error) + "\n");
        }
    }
}

void characters()
{
    // The row's expected text, its line count and its way of entry are not used: the output
    // records what the rule gives, and compares nothing.
    for (const testing::CharacterClass& row : testing::characterClasses) {
        write("character " + quoted(row.entered) + ": first " +
              std::to_string(firstCharacterLength(row.entered)) + ", visible " +
              quoted(withoutInvisibles(row.entered)) + ", pasted " +
              quoted(pastedText(row.entered)));
        // Into an empty box, beside a 4, over a selected 4; typed, then pasted.
        for (const BoxState& box : {BoxState{}, BoxState{u"4", 1, 1}, BoxState{u"4", 0, 1}}) {
            // The text as it would stand if the box took everything: a 5 beside the 4 gives 45,
            // over the selected 4 it gives 5. oneCharacterEdit judges this finished text, while
            // pastedEdit below gets the entered text alone.
            const Text edited = box.text.substr(0, box.selectionStart) + Text(row.entered) +
                                box.text.substr(box.selectionEnd);
            const auto kept = oneCharacterEdit(box, edited);
            // A refusal is an empty optional, not an empty text: a box left empty by the edit is
            // written as kept "".
            write(kept ? ", kept " + quoted(*kept) : ", refused");
            const auto pasted = pastedEdit(box, row.entered);
            write(pasted ? ", pasted " + quoted(*pasted) : ", refused");
        }
        write("\n");
    }
}

void twips()
{
    const FormDescription& form = vindrelForm();
    // A twip is 1/1440 inch, so a pixel is 15 twips at 96 dpi and 10 at 144, but 7.5 at 192 and
    // about 8.57 at 168, where the rounding shows.
    for (const int dpi : {96, 120, 144, 168, 192, 288}) {
        for (const ControlDescription& control : form.controls) {
            const PixelRect r =
                twipsToPixels(control.left, control.top, control.width, control.height, dpi);
            write("twips at " + std::to_string(dpi) + " " + quoted(control.text.substr(0, 8)) +
                  ": " + std::to_string(r.x) + " " + std::to_string(r.y) + " " +
                  std::to_string(r.width) + " " + std::to_string(r.height) + "\n");
        }
        // The client area is converted from the origin, so only its size is written.
        const PixelRect client = twipsToPixels(0, 0, form.clientWidth, form.clientHeight, dpi);
        write("client at " + std::to_string(dpi) + ": " + std::to_string(client.width) + " " +
              std::to_string(client.height) + "\n");
    }
    write("title " + quoted(form.title) + "\n");
}

} // namespace

// Returns 2 for a wrong call, 1 when the output cannot be written and 0 otherwise. The order of
// the four calls is the order of the output.
int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: coreresults OUTPUT\n");
        return 2;
    }
    conversions();
    procedures();
    characters();
    twips();
    // Binary mode keeps Windows from turning each \n into CR LF, which would make the two
    // platforms' outputs differ.
    std::FILE* file = std::fopen(argv[1], "wb");
    // Closing counts as part of writing: buffered bytes may reach the disk only then, so a full
    // disk can first show there.
    if (!file || std::fwrite(out.data(), 1, out.size(), file) != out.size() ||
        std::fclose(file) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
