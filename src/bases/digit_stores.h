// The digit alphabets of the two modes, the stores of digit values and of
// remainders, and the result text that writes the remainders as characters.
#ifndef QUANTORAMICS_BASES_DIGIT_STORES_H_
#define QUANTORAMICS_BASES_DIGIT_STORES_H_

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

// The remainders of a repeated division in the order they come, the least
// significant digit of the result first.
class Remainders {
 public:
  // Stores `remainder` after the ones before it. Raises ErrorCode 9 for a
  // 201st remainder, which the store has no room for.
  void Append(Real remainder);

  // How many remainders there are: the number of result digits.
  int count() const { return count_; }
  // The remainder at `index`, 1..count(), index 1 the least significant.
  Real at(int index) const { return store_[index]; }

 private:
  DigitStore store_{};
  int count_ = 0;
};

// The result text of `remainders`, most significant digit first, written
// with the alphabet of `mode`, with "-" in front when `negative`; no
// remainders give no digits. Raises ErrorCode 5 for more than 100 digits or
// for a digit without a character code, ErrorCode 6 for a character code
// outside -32768..32767.
std::string ResultText(const Remainders& remainders, ConversionMode mode, bool negative);

}  // namespace quantoramics

#endif  // QUANTORAMICS_BASES_DIGIT_STORES_H_
