#pragma once

#include "text.h"

#include <cstdint>

namespace vindrel {

// Leading-number rule: the value of the decimal number at the start of the text.
// Leading spaces and tabs are skipped; then come an optional sign, digits with an optional
// fraction after ".", and an optional exponent (E or e, optional sign, digits). Reading stops
// at the first code unit that does not fit; a text with no number there gives 0. Only the
// ASCII digits 0 to 9 count as digits.
// Raises RuntimeError::Overflow when the number is too large for a double.
double textToNumber(TextView text);

// Sign-position rule: a space for a number not below zero, "-" for a negative one, then the
// digits. Whole numbers below 1E15 in size are written with all their digits and no leading
// zeros; other numbers with up to 15 significant digits, an exponent written as E+15 or E-05.
Text numberToText(double value);

// Appends the sign-position text of value to text; the same as text += numberToText(value).
void appendNumberText(Text& text, double value);

// Rounds to the nearest whole number, halves to the even neighbour.
// Raises RuntimeError::Overflow when the result lies outside -32,768 ... 32,767.
std::int16_t roundToInt16(double value);

} // namespace vindrel
