// The digits of a number in a base from 2 to 255: their value, and the
// digits of a value in another base, in the two digit alphabets.
#ifndef QUANTORAMICS_BASES_BASE_DIGITS_H_
#define QUANTORAMICS_BASES_BASE_DIGITS_H_

#include <array>
#include <string>

#include "arithmetic/real.h"

namespace quantoramics {

// The digit alphabet: kSerious uses '0'..'9' then 'A'..'Z' (and the codes
// after 'Z'); kFun uses letters only, '@' for 0, 'A' for 1 up to 'Z' for 26.
enum class ConversionMode { kSerious, kFun };

// Where each digit range starts among the character codes: a digit's code is
// its value plus the offset of its range.
constexpr int kNumeralOffset = '0';      // kSerious 0 to 9: '0' to '9'
constexpr int kLetterOffset = 'A' - 10;  // kSerious from 10 on: 'A' on
constexpr int kFunOffset = 'A' - 1;      // kFun: '@' for 0, 'A' for 1 on

// The highest index of a digit or remainder store; index 0 is never used.
constexpr int kLastStoreIndex = 200;
// The number of result digits that fit in the result text.
constexpr int kResultLength = 100;

// A store of digit values, indices 1..200: the digits of a typed number
// (index 1 its leftmost character) or the remainders of the repeated
// division (index 1 the least significant).
using DigitStore = std::array<Real, kLastStoreIndex + 1>;

// Stores `value` at `index` of `store`. Raises ErrorCode 9 for an index
// outside 0..200, so that nothing is ever written beyond the store.
void StoreDigit(DigitStore& store, int index, Real value);

// The value of the `count` digits at indices 1..count of `digits` in `base`,
// leftmost most significant (Horner's rule, each step carried in extended
// precision and stored as a Real). Raises ErrorCode 6 when the value grows
// beyond the largest Real, ErrorCode 9 for a count outside 1..200.
Real ValueOfDigits(const DigitStore& digits, int count, Real base);

// The result text of the `count` remainders at indices 1..count of
// `remainders` (index 1 the least significant), written with the alphabet of
// `mode`, with "-" in front when `negative`. Raises ErrorCode 5 for more than
// 100 digits or for a digit without a character code.
std::string ResultText(const DigitStore& remainders, int count, ConversionMode mode,
                       bool negative);

// The digits of `value` in `target_base`, most significant first, written
// with the alphabet of `mode`, by repeated division in Real arithmetic
// (exact for whole numbers below 2^53); the remainders go to `remainders`
// from index 1. A negative value gives the digits of its magnitude after a
// "-"; zero gives the empty text. Raises ErrorCode 9 for more than 200 digits,
// ErrorCode 5 for more than 100 or for a digit without a character code.
std::string DigitsInBase(Real value, Real target_base, ConversionMode mode,
                         DigitStore& remainders);

}  // namespace quantoramics

#endif  // QUANTORAMICS_BASES_BASE_DIGITS_H_
