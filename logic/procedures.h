#pragma once

#include "controls.h"

#include <cstdint>

namespace vindrel {

inline constexpr TextView tableHeader = u"Резултатът от произведенията е: ";
inline constexpr TextView clearPrompt = u"Въведете множители!";

// The longest table, in UTF-16 code units, that BuildProductTable will write. Only input
// texts longer than the window allows can ask for more.
inline constexpr double maxTableLength = 1 << 26;

// The length of the table's shortest entry (that of 1 and 1), in UTF-16 code units: every
// entry is at least this long.
double shortestEntryLength();

// How many lines and products a table has.
struct TableSize {
    std::size_t lines;
    std::size_t products;
};

// Reads the multipliers A from Text2(0) and B from Text2(1) and replaces the text of Text1(0)
// with the header and one line of products i * j, j = 1 ... B, for each i = 1 ... A; gives
// back how many lines and products it wrote. Raises RuntimeError::Overflow when B rounds
// outside the 16-bit range and RuntimeError::OutOfStringSpace when the table would be longer
// than maxTableLength; in both cases the result box keeps its text.
TableSize BuildProductTable(Controls& form);

// The Click handler of the Command1 array: index 0 builds the table, index 1 puts the prompt
// into the result box and empties both inputs, any other index does nothing. Gives back what a
// screen reader is told of it: the table's size (tableAnnouncement), the prompt, or nothing.
Text Command1_Click(Controls& form, std::int16_t index);

} // namespace vindrel
