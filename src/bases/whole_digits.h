// Exact conversion of whole numbers between whole bases: the value of whole
// digits and its digits in another base, with no rounding however many
// digits there are, and the test of whether a conversion can be exact.
#ifndef QUANTORAMICS_BASES_WHOLE_DIGITS_H_
#define QUANTORAMICS_BASES_WHOLE_DIGITS_H_

#include <string>

#include "arithmetic/big_integer.h"
#include "arithmetic/real.h"
#include "bases/digit_stores.h"

namespace quantoramics {

// Whether `value` is a whole number (finite, without a fraction).
bool IsWhole(Real value);

// Whether the conversion of the digits at indices 1..count of `digits` from
// `base` to `target_base` can be exact: both bases and every digit whole.
bool IsWholeConversion(const DigitStore& digits, int count, Real base, Real target_base);

// The exact value of the whole digits at indices 1..count of `digits` in the
// whole `base`, leftmost most significant (Horner's rule). Raises ErrorCode 6
// when the magnitude passes the largest finite Real, ErrorCode 9 for a count
// outside 1..200.
BigInteger WholeValueOfDigits(const DigitStore& digits, int count, const BigInteger& base);

// The digits of `value` in `target_base` (2 or more), most significant
// first, written with the alphabet of `mode`, by exact repeated division. A
// negative value gives the digits of its magnitude after a "-"; zero gives
// the empty text. Raises ErrorCode 9 for more than 200 digits, ErrorCode 5
// for more than 100 or for a digit without a character code.
std::string WholeDigitsInBase(const BigInteger& value, const BigInteger& target_base,
                              ConversionMode mode);

}  // namespace quantoramics

#endif  // QUANTORAMICS_BASES_WHOLE_DIGITS_H_
