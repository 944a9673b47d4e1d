// The printed form of a Real and the reading of a number from a text.
#ifndef QUANTORAMICS_CONSOLE_NUMBER_TEXT_H_
#define QUANTORAMICS_CONSOLE_NUMBER_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "arithmetic/real.h"

namespace quantoramics {

// The printed form of `value`: a sign character (blank or "-") and at most 16
// significant digits, rounded half up at the 16th, in fixed form or in
// exponent form with the letter "D" (" 5", "-.05", " 1D+16",
// " 3.333333333333333D-02"). No trailing blank. Raises ErrorCode 6 for an
// infinity or NaN, which no stored Real holds.
std::string NumberText(Real value);

// Reads one number from `text` starting at `position`, which is left behind
// the number and its type character, if any: leading blanks, then "&H"/"&O"/
// "&" whole numbers (signed 32 bits) or a decimal number with blanks skipped
// inside ("1 000" is 1000), then one type character (# ! % &) directly after
// it. Blanks after the number are left to the caller. Leaves `position`
// unmoved and gives 0 when no number starts there; a lone sign or point is
// 0 and is passed over. Raises ErrorCode 6 for a magnitude that reaches the
// largest Real or a hex/octal number beyond 32 bits, and ErrorCode 13 for a
// "%" or "&" type character that the value does not fit; `position` is then
// behind the number (before its type character).
Real ReadNumber(std::string_view text, std::size_t& position);

// Moves `position` past the spaces, tabs and line feeds that may stand before
// a number or a line input item.
void SkipLeadingBlanks(std::string_view text, std::size_t& position);

// The leading number of `text`, 0 when there is none; what follows is
// ignored. Raises as ReadNumber does.
Real TextToReal(std::string_view text);

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_NUMBER_TEXT_H_
