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

// An upper bound of the table's length, computed without building it.
double tableLengthBound(double lines, double entries)
{
    const double entryLength = numberTextLength(lines) + 3 + numberTextLength(entries) + 3 +
                               numberTextLength(lines * entries) + 2;
    return static_cast<double>(tableHeader.size()) +
           lines * (static_cast<double>(lineBreak.size()) + entries * entryLength);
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
        for (double j = 1; j <= b; ++j) {
            appendNumberText(table, i);
            table += u" * ";
            appendNumberText(table, j);
            table += u" = ";
            appendNumberText(table, i * j);
            table += u"; ";
        }
    }
    form.Text1(0).setText(table);
    // The loops above ran lines times, and entries times in each.
    return {static_cast<std::size_t>(lines), static_cast<std::size_t>(lines * entries)};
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
