// The exact conversion of whole numbers, against the schoolbook conversion
// and against the Real arithmetic where that is exact.
#include "bases/whole_digits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bases/digit_stores.h"
#include "bases/real_digits.h"
#include "bases/schoolbook_conversion.h"
#include "support/raised_code.h"

namespace quantoramics {

namespace {

using schoolbook::Digits;
using schoolbook::Outcome;

// `count` copies of `digit`.
Digits Repeated(int digit, int count) { return Digits(count, digit); }

// `head` followed by `tail`.
Digits Then(Digits head, const Digits& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// The digits of a Serious or Fun text.
Digits Serious(const std::string& text) {
  return schoolbook::DigitValues(text, ConversionMode::kSerious);
}
Digits Fun(const std::string& text) { return schoolbook::DigitValues(text, ConversionMode::kFun); }

// The largest finite Real in base 255: 128 digits.
Digits LargestRealInBase255() {
  return schoolbook::ToBase(schoolbook::LargestRealInBinary(), 2, 255);
}

// The value and its digits by exact arithmetic, as the dialogue converts for
// whole bases: the result text, or the code of the failure. Digits beyond
// the store are left out of it but still counted.
Outcome ExactConversion(const Digits& values, int base, int target_base, ConversionMode mode) {
  DigitStore digits{};
  for (std::size_t i = 0; i < values.size() && i < kLastStoreIndex; ++i) digits[i + 1] = values[i];
  std::string text;
  const std::optional<ErrorCode> code = RaisedCode([&] {
    const BigInteger value =
        WholeValueOfDigits(digits, static_cast<int>(values.size()), BigInteger{base});
    text = WholeDigitsInBase(value, BigInteger{target_base}, mode);
  });
  if (code) return {static_cast<int>(*code), ""};
  return {0, text};
}

struct WholeCase {
  Digits digits;
  int base;
  int target_base;
  ConversionMode mode;
};

// Values above 2^53, where a Real no longer holds every whole number: the
// exact conversion gives what the schoolbook conversion gives, in both
// modes, up to the limits of the stores and of the Real range.
TEST(WholeDigitsTest, ConvertsExactlyAbove2To53) {
  const ConversionMode S = ConversionMode::kSerious;
  const ConversionMode F = ConversionMode::kFun;
  const WholeCase cases[] = {
      {Serious("99999999999999999"), 10, 10, S},
      {Serious("FFFFFFFFFFFFFFFF"), 16, 10, S},
      {Serious(std::string(20, 'Z')), 36, 10, S},
      {Then({1}, Repeated(0, 57)), 2, 10, S},
      {Serious("9007199254740993"), 10, 2, S},  // 2^53 + 1
      {Serious("18446744073709551617"), 10, 16, S},
      {Then({1}, Repeated(0, 30)), 255, 10, S},
      {Then({1}, Repeated(0, 99)), 10, 10, S},  // 100 digits, the most that fit
      {Repeated(200, 60), 201, 201, S},         // digit 200: code 255
      {Repeated(254, 9), 255, 37, S},
      {Then({1}, Repeated(-15, 20)), 10, 10, S},  // "1" and twenty "!": below zero
      {Fun(std::string(15, 'Z')), 27, 10, F},
      {Fun("ZZZZZZZZZZZZZZZZ"), 27, 26, F},
      {Then({1}, Repeated(0, 20)), 27, 2, F},
      {Repeated(191, 40), 192, 192, F},  // digit 191: code 255
      {Then({1}, Repeated(-15, 25)), 27, 27, F},
  };
  for (const auto& c : cases) {
    const Outcome expected = schoolbook::Convert(c.digits, c.base, c.target_base, c.mode);
    EXPECT_EQ(ExactConversion(c.digits, c.base, c.target_base, c.mode), expected)
        << c.digits.size() << " digits in base " << c.base << " to " << c.target_base << ": "
        << expected.text;
  }
}

TEST(WholeDigitsTest, FailuresAtTheLimits) {
  const ConversionMode S = ConversionMode::kSerious;
  const ConversionMode F = ConversionMode::kFun;
  Digits beyond_largest = LargestRealInBase255();
  ++beyond_largest.back();
  const struct {
    WholeCase conversion;
    int code;
  } cases[] = {
      {{Then({1}, Repeated(0, 100)), 10, 10, S}, 5},  // 101 digits
      {{Then({1}, Repeated(0, 199)), 10, 10, S}, 5},  // 200 digits
      {{Then({1}, Repeated(0, 200)), 10, 10, S}, 9},  // 201: beyond the store
      {{LargestRealInBase255(), 255, 16, S}, 9},      // 256 digits
      {{LargestRealInBase255(), 255, 255, S}, 5},     // no overflow: 128 digits
      {{Repeated(230, 10), 255, 255, S}, 5},          // digit 230: code 285
      {{beyond_largest, 255, 16, S}, 6},
      {{Repeated(254, 200), 255, 10, S}, 6},
      {{Repeated(-63, 200), 255, 10, F}, 6},  // the magnitude counts
      {{Repeated(192, 30), 193, 193, F}, 5},  // digit 192: code 256
  };
  for (const auto& c : cases) {
    const WholeCase& w = c.conversion;
    EXPECT_EQ(schoolbook::Convert(w.digits, w.base, w.target_base, w.mode).error, c.code);
    EXPECT_EQ(ExactConversion(w.digits, w.base, w.target_base, w.mode), (Outcome{c.code, ""}))
        << w.digits.size() << " digits in base " << w.base << " to " << w.target_base;
  }
  DigitStore digits{};
  const BigInteger two = 2;
  EXPECT_EQ(RaisedCode([&] { WholeValueOfDigits(digits, 201, two); }), ErrorCode::kSubscriptOutOfRange);
  EXPECT_EQ(RaisedCode([&] { WholeValueOfDigits(digits, 0, two); }), ErrorCode::kSubscriptOutOfRange);
}

TEST(WholeDigitsTest, TheFirstRemainderIsTheLastDigit) {
  DigitStore digits{};
  const Digits values = Serious("18446744073709551618");  // 2^64 + 2
  for (std::size_t i = 0; i < values.size(); ++i) digits[i + 1] = values[i];
  const BigInteger value =
      WholeValueOfDigits(digits, static_cast<int>(values.size()), BigInteger{10});
  EXPECT_EQ(WholeDigitsInBase(value, 65536, ConversionMode::kSerious), "10002");
}

// Below 2^53 every whole number is a Real, and the Real arithmetic is exact:
// both ways give the same text or the same failure.
TEST(WholeDigitsTest, AgreesWithRealArithmeticBelow2To53) {
  std::mt19937_64 random(53);
  for (int trial = 0; trial < 2000; ++trial) {
    const auto value =
        static_cast<std::int64_t>(random() >> (11 + random() % 53)) * (random() % 4 == 0 ? -1 : 1);
    const int target_base = 2 + static_cast<int>(random() % 254);
    const ConversionMode mode = random() % 2 ? ConversionMode::kFun : ConversionMode::kSerious;
    std::string real_text, whole_text;
    const auto real_code = RaisedCode([&] {
      real_text =
          DigitsInBase(static_cast<Real>(value), static_cast<Real>(target_base), mode);
    });
    const auto whole_code = RaisedCode([&] {
      whole_text = WholeDigitsInBase(BigInteger{value}, BigInteger{target_base}, mode);
    });
    ASSERT_EQ(real_code, whole_code) << value << " to base " << target_base;
    ASSERT_EQ(real_text, whole_text) << value << " to base " << target_base;
  }
}

TEST(WholeDigitsTest, IsWholeConversionOnlyForWholeBasesAndDigits) {
  DigitStore digits{};
  digits[1] = 1;
  digits[2] = -3;
  EXPECT_TRUE(IsWholeConversion(digits, 2, 10, 255));
  EXPECT_FALSE(IsWholeConversion(digits, 2, 2.5, 10));
  EXPECT_FALSE(IsWholeConversion(digits, 2, 10, 3.75));
  digits[2] = 0.5;
  EXPECT_FALSE(IsWholeConversion(digits, 2, 10, 10));
  EXPECT_TRUE(IsWholeConversion(digits, 1, 10, 10));
  EXPECT_FALSE(IsWhole(std::numeric_limits<Real>::infinity()));
  EXPECT_FALSE(IsWhole(std::nan("")));
  EXPECT_TRUE(IsWhole(std::ldexp(1.0, 1000)));
}

}  // namespace

}  // namespace quantoramics
