// The one number type, its wider intermediate form, and the checked
// operations through which every result reaches a Real.
//
// The arithmetic layer is the bottom of the program: the number type and
// the failures (error_code.h) that every layer above raises. It includes
// nothing of the program.
#ifndef QUANTORAMICS_ARITHMETIC_REAL_H_
#define QUANTORAMICS_ARITHMETIC_REAL_H_

#include <cfloat>

namespace quantoramics {

// IEEE 754 binary64: every value the program stores.
using Real = double;

// The x87 80-bit format (64-bit significand, 15-bit exponent): the precision
// in which the operations of one expression are carried before the store.
using Extended = long double;
static_assert(LDBL_MANT_DIG == 64, "Extended must be the x87 80-bit format");

// Rounds `value` to a Real, as when a result is stored. Raises ErrorCode 6
// when the result is beyond the largest finite Real or not a number; a value
// too small becomes a subnormal or 0 without error.
Real StoreReal(Extended value);

// `dividend` / `divisor` in extended precision. Raises ErrorCode 11 for a
// non-zero value over zero and ErrorCode 6 for 0 / 0 (or a NaN operand).
Extended Divide(Extended dividend, Extended divisor);

// A Real turned into a screen position, character code or text position:
// rounded to the nearest whole number, halves to the even neighbour. Raises
// ErrorCode 6 when the result lies outside -32768..32767 (or is not a number).
int ToSmallInteger(Real value);

// base ^ exponent in extended precision. 0 ^ 0 and x ^ 0 are 1; 0 ^ e is 0
// for e > 0. Raises ErrorCode 5 for 0 to a negative power or a negative base
// to a fractional power, and ErrorCode 6 when the result is beyond the Real
// range. A result too small underflows to a subnormal or 0 without error.
Extended Power(Extended base, Extended exponent);

}  // namespace quantoramics

#endif  // QUANTORAMICS_ARITHMETIC_REAL_H_
