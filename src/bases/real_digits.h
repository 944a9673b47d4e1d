// Conversion in Real arithmetic, rounded at every store: the value of digits
// in a base from 2 to 255, whole or not, and the digits of that value in
// another such base. Exact for whole numbers below 2^53.
#ifndef QUANTORAMICS_BASES_REAL_DIGITS_H_
#define QUANTORAMICS_BASES_REAL_DIGITS_H_

#include <string>

#include "arithmetic/real.h"
#include "bases/digit_stores.h"

namespace quantoramics {

// The value of the `count` digits at indices 1..count of `digits` in `base`,
// leftmost most significant (Horner's rule, each step carried in extended
// precision and stored as a Real). Raises ErrorCode 6 when the value grows
// beyond the largest Real, ErrorCode 9 for a count outside 1..200.
Real ValueOfDigits(const DigitStore& digits, int count, Real base);

// Only a Real base takes the rounded path: a base of any other type does not
// compile, so that a whole number never reaches it by a silent conversion
// (WholeValueOfDigits is the exact path).
template <typename Base>
Real ValueOfDigits(const DigitStore&, int, Base) = delete;

// The digits of `value` in `target_base`, most significant first, written
// with the alphabet of `mode`, by repeated division in Real arithmetic. A
// negative value gives the digits of its magnitude after a "-"; zero gives
// the empty text. Raises ErrorCode 9 for more than 200 digits, ErrorCode 5
// for more than 100 or for a digit without a character code.
std::string DigitsInBase(Real value, Real target_base, ConversionMode mode);

// Only Real operands take the rounded path (WholeDigitsInBase is the exact
// one); operands of any other type do not compile.
template <typename Value, typename Base>
std::string DigitsInBase(Value, Base, ConversionMode) = delete;

}  // namespace quantoramics

#endif  // QUANTORAMICS_BASES_REAL_DIGITS_H_
