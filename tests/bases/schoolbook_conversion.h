// An exact conversion between bases for tests, made independently of the
// program's: digit vectors and long division by a small divisor, no
// big-number type. It also tells which failure the dialogue must report.
#ifndef QUANTORAMICS_TESTS_BASES_SCHOOLBOOK_CONVERSION_H_
#define QUANTORAMICS_TESTS_BASES_SCHOOLBOOK_CONVERSION_H_

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "bases/digit_stores.h"

namespace quantoramics::schoolbook {

// Digits, most significant first; a digit may exceed its base, and leading
// zeros are allowed. The empty vector is 0.
using Digits = std::vector<int>;

// What a conversion shows: the result text, or the code of the failure.
struct Outcome {
  int error = 0;
  std::string text;
  bool operator==(const Outcome&) const = default;
};

// Shows an outcome in test failure messages.
inline void PrintTo(const Outcome& outcome, std::ostream* out) {
  if (outcome.error != 0) {
    *out << "error " << outcome.error;
  } else {
    *out << '"' << outcome.text << '"';
  }
}

// The digit values of `text` in `mode`, read as the dialogue's table says:
// codes above 96 come down by 32; Serious gives c - 48 below ':', nothing (0)
// for ':' to '@' and c - 55 above; Fun gives c - 64.
inline Digits DigitValues(std::string_view text, ConversionMode mode) {
  Digits values;
  for (const char character : text) {
    int code = static_cast<unsigned char>(character);
    if (code > 96) code -= 32;
    if (mode == ConversionMode::kFun) {
      values.push_back(code - 64);
    } else {
      values.push_back(code < 58 ? code - 48 : code > 64 ? code - 55 : 0);
    }
  }
  return values;
}

// `digits` in base `from` (each digit from 0 up) written in base `to`,
// without leading zeros, by dividing the whole digit vector by `to` until
// nothing is left.
inline Digits ToBase(Digits digits, int from, int to) {
  Digits reversed;
  for (;;) {
    digits.erase(digits.begin(),
                 std::find_if(digits.begin(), digits.end(), [](int digit) { return digit != 0; }));
    if (digits.empty()) break;
    int remainder = 0;
    for (int& digit : digits) {
      const int partial = remainder * from + digit;
      digit = partial / to;
      remainder = partial % to;
    }
    reversed.push_back(remainder);
  }
  return Digits(reversed.rbegin(), reversed.rend());
}

// Whether `a` < `b`, both without leading zeros and in one base.
inline bool Less(const Digits& a, const Digits& b) {
  if (a.size() != b.size()) return a.size() < b.size();
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

// `a` - `b` in `base`, for a >= b, without leading zeros.
inline Digits Subtract(Digits a, const Digits& b, int base) {
  int borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    int& digit = a[a.size() - 1 - i];
    const int subtrahend = i < b.size() ? b[b.size() - 1 - i] : 0;
    digit -= subtrahend + borrow;
    borrow = digit < 0 ? 1 : 0;
    digit += borrow * base;
  }
  return ToBase(a, base, base);
}

// The largest finite double, 2^1024 - 2^971, in binary: 53 ones, 971 zeros.
inline Digits LargestRealInBinary() {
  Digits bits(53, 1);
  bits.resize(1024, 0);
  return bits;
}

// The character code of result digit `digit` in `mode`.
inline int CharacterCode(int digit, ConversionMode mode) {
  if (mode == ConversionMode::kFun) return digit + 64;
  return digit < 10 ? digit + 48 : digit + 55;
}

// The exact conversion of the number whose digit values are `values` (most
// significant first, negative ones allowed) from `base` to `target_base`:
// its text, with "-" in front of a negative value's magnitude, or 6 for a
// magnitude beyond the largest double, 9 for more than 200 result digits, 5
// for more than 100 or for a digit without a character code.
inline Outcome Convert(const Digits& values, int base, int target_base, ConversionMode mode) {
  // The value is the number made of the positive digits less the number made
  // of the negative ones negated.
  Digits positive, negative;
  for (const int value : values) {
    positive.push_back(std::max(value, 0));
    negative.push_back(std::max(-value, 0));
  }
  const Digits plus = ToBase(positive, base, target_base);
  const Digits minus = ToBase(negative, base, target_base);
  const bool below_zero = Less(plus, minus);
  const Digits magnitude =
      below_zero ? Subtract(minus, plus, target_base) : Subtract(plus, minus, target_base);

  if (Less(LargestRealInBinary(), ToBase(magnitude, target_base, 2))) return {6, ""};
  if (magnitude.size() > 200) return {9, ""};
  if (magnitude.size() > 100) return {5, ""};
  std::string text = below_zero ? "-" : "";
  for (const int digit : magnitude) {
    const int code = CharacterCode(digit, mode);
    if (code > 255) return {5, ""};
    text += static_cast<char>(code);
  }
  return {0, text};
}

}  // namespace quantoramics::schoolbook

#endif  // QUANTORAMICS_TESTS_BASES_SCHOOLBOOK_CONVERSION_H_
