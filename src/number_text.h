#pragma once

// Numbers as the program writes and reads them: the point is the decimal
// separator whatever locale the process runs under. Plain C++, no display.

#include <string>
#include <string_view>

namespace velmora {

// The text that printf "%.<decimals>f" gives for value in the C locale:
// fixed notation rounded to that many decimals, every integer digit, a
// minus sign for every negative value (negative zero and values that round
// to zero included), "inf", "-inf", "nan" or "-nan" where no number is.
std::string FormatFixed(double value, int decimals);

// Reads text when the whole of it is one decimal number, with nothing
// before or after it but optional white space in front:
//
//     [white space] [+ or -] mantissa [e or E, optional sign, digits]
//
// where the mantissa holds at least one digit and at most one point.
// Stores the double nearest to it (zero or a subnormal value for a number
// below the normal range) and returns true. Returns false, leaving *value
// alone, for every other text (empty, a comma, a unit, hexadecimal, words
// for infinity or not-a-number) and for a number beyond the largest finite
// double, so that no infinity is ever read.
bool ReadWholeNumber(std::string_view text, double* value);

}  // namespace velmora
