#include "procedures.h"

#include "announcement.h"
#include "conversions.h"
#include "runtimeerror.h"

#include <algorithm>
#include <cmath>

namespace vindrel {

namespace {

// Length of the sign-position text of a whole number from 0 to 1E15.
double numberTextLength(double value)
{
    return 2.0 + std::floor(std::log10(std::max(value, 1.0)));
}

// One entry of the table, "I * J = P; " with each number in its sign-position text, and its
// length, worked out without writing it. The two belong together: a change of the entry's
// format is a change of both, here and nowhere else.
constexpr TextView entryTimes = u" * ";
constexpr TextView entryEquals = u" = ";
constexpr TextView entryEnd = u"; ";

void appendEntry(Text& table, double i, double j)
{
    appendNumberText(table, i);
    table += entryTimes;
    appendNumberText(table, j);
    table += entryEquals;
    appendNumberText(table, i * j);
    table += entryEnd;
}

double entryLength(double i, double j)
{
    return numberTextLength(i) + static_cast<double>(entryTimes.size()) + numberTextLength(j) +
           static_cast<double>(entryEquals.size()) + numberTextLength(i * j) +
           static_cast<double>(entryEnd.size());
}

// An upper bound of the table's length, computed without building it: every entry is at most
// as long as the last line's last.
double tableLengthBound(double lines, double entries)
{
    return static_cast<double>(tableHeader.size()) +
           lines * (static_cast<double>(lineBreak.size()) + entries * entryLength(lines, entries));
}

} // namespace

TableSize BuildProductTable(Controls& form)
{
    const double a = textToNumber(form.Text2(0).text());
    const std::int16_t b = roundToInt16(textToNumber(form.Text2(1).text()));

    // The counters and products are general numeric values; they are held as doubles here.
    // Every one of them is a whole number far below 2^53 (the length limit keeps i below 2^26,
    // and j is at most 32,767), so each product, each comparison with A and each increment is
    // exact and gives what the 16- and 32-bit integer forms would give.
    const double lines = a >= 1 ? std::floor(a) : 0.0;
    const double entries = std::max<double>(b, 0);
    const double bound = tableLengthBound(lines, entries);
    if (bound > maxTableLength)
        throw RuntimeError::fromNumber(RuntimeError::OutOfStringSpace);

    // Built apart and written once: nothing repaints while this runs, so the box shows the
    // same as if every append had been written to it, at a cost linear in the table's length.
    Text table;
    table.reserve(static_cast<std::size_t>(bound));
    table += tableHeader;
    for (double i = 1; i <= a; ++i) {
        table += lineBreak;
        for (double j = 1; j <= b; ++j)
            appendEntry(table, i, j);
    }
    form.Text1(0).setText(table);
    // The loops above ran lines times, and entries times in each.
    return {static_cast<std::size_t>(lines), static_cast<std::size_t>(lines * entries)};
}

double shortestEntryLength()
{
    return entryLength(1, 1);
}

Text Command1_Click(Controls& form, std::int16_t index)
{
    switch (index) {
    case 0: {
        const TableSize size = BuildProductTable(form);
        return tableAnnouncement(size.lines, size.products);
    }
    case 1:
        form.Text1(0).setText(clearPrompt);
        form.Text2(0).setText({});
        form.Text2(1).setText({});
        return Text(clearPrompt);
    default:
        return {};
    }
}

} // namespace vindrel
