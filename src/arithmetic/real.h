// The one number type, its wider intermediate form, and the checked
// operations through which every result reaches a Real.
//
// The arithmetic layer is the bottom of the program: the number type and
// the failures (error_code.h) that every layer above raises. It includes
// nothing of the program.
#ifndef QUANTORAMICS_ARITHMETIC_REAL_H_
#define QUANTORAMICS_ARITHMETIC_REAL_H_

#include <cfloat>
#include <cmath>

#if defined(QUANTORAMICS_SOFTWARE_EXTENDED) || LDBL_MANT_DIG != 64 || LDBL_MAX_EXP != 16384
#define QUANTORAMICS_EXTENDED_IN_SOFTWARE 1
#include "arithmetic/software_extended.h"
#endif

namespace quantoramics {

// IEEE 754 binary64: every value the program stores.
using Real = double;

// The x87 80-bit format (64-bit significand, 15-bit exponent, round to
// nearest with ties to even): the precision in which the operations of one
// expression are carried before the store. It is long double where that is
// the format (x86-64), and the same format in software elsewhere or when
// QUANTORAMICS_SOFTWARE_EXTENDED is defined.
#ifdef QUANTORAMICS_EXTENDED_IN_SOFTWARE
using Extended = SoftwareExtended;
#else
using Extended = long double;

// The largest whole number not above `value`.
inline Extended Floor(Extended value) { return std::floor(value); }
// Whether `value` is not a number.
inline bool IsNotANumber(Extended value) { return std::isnan(value); }
#endif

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

// base ^ exponent correctly rounded to an Extended (to nearest, ties to
// even, x87's subnormals included), the same on every platform: a whole
// exponent gives the exact power rounded once. 0 ^ 0 and x ^ 0 are 1; 0 ^ e
// is 0 for e > 0. Raises ErrorCode 5 for 0 to a negative power or a negative base
// to a fractional power, and ErrorCode 6 when the result is beyond the Real
// range (or an operand is infinite or not a number). A result too small
// underflows to a subnormal or 0 without error.
Extended Power(Extended base, Extended exponent);

// 10 ^ exponent correctly rounded to an Extended; infinite beyond its range
// and 0 below it.
Extended PowerOfTen(long exponent);

}  // namespace quantoramics

#endif  // QUANTORAMICS_ARITHMETIC_REAL_H_
