// The rounded conversion: Horner's rule and the repeated division in Real
// arithmetic, and the bases it refuses to take.
#include "bases/real_digits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "arithmetic/error_code.h"
#include "support/raised_code.h"

namespace quantoramics {

namespace {

// A digit store holding `values` from index 1.
DigitStore DigitsOf(std::initializer_list<Real> values) {
  DigitStore digits{};
  int index = 1;
  for (Real value : values) digits[index++] = value;
  return digits;
}

// The error number that `action` raises, or 0 when it raises none.
template <typename Action>
int RaisedNumber(Action action) {
  const std::optional<ErrorCode> code = RaisedCode(action);
  return code ? static_cast<int>(*code) : 0;
}

// Whether the rounded value takes a base of type `Base`, and the rounded
// division a value of type `Value` and a base of type `Base`.
template <typename Base>
constexpr bool kValueOfDigitsTakes = requires(const DigitStore& digits, Base base) {
  ValueOfDigits(digits, 1, base);
};
template <typename Value, typename Base>
constexpr bool kDigitsInBaseTakes = requires(Value value, Base base) {
  DigitsInBase(value, base, ConversionMode::kSerious);
};

// A whole number must choose the exact path by its name; it never reaches
// the rounded one by a conversion to Real.
static_assert(kValueOfDigitsTakes<Real>);
static_assert(!kValueOfDigitsTakes<int>);
static_assert(!kValueOfDigitsTakes<long>);
static_assert(!kValueOfDigitsTakes<float>);
static_assert(kDigitsInBaseTakes<Real, Real>);
static_assert(!kDigitsInBaseTakes<Real, int>);
static_assert(!kDigitsInBaseTakes<int, Real>);
static_assert(!kDigitsInBaseTakes<long, long>);

TEST(ValueOfDigitsTest, HornerWithLeftmostMostSignificant) {
  struct {
    std::initializer_list<Real> digits;
    Real base;
    Real value;
  } cases[] = {
      {{15, 15}, 16, 255},
      {{3, 1, 20}, 27, 2234},
      {{26}, 27, 26},
      {{1, 1}, 2.5, 3.5},
      {{1, -3}, 10, 7},
      {{1, -2}, 2, 0},
      {{1, -15, -15, -15}, 10, -665},
  };
  for (const auto& c : cases) {
    const DigitStore digits = DigitsOf(c.digits);
    EXPECT_EQ(ValueOfDigits(digits, static_cast<int>(c.digits.size()), c.base), c.value) << c.value;
  }
}

TEST(ValueOfDigitsTest, ValueBeyondARealRaisesOverflow) {
  DigitStore digits{};
  digits.fill(254);
  EXPECT_EQ(RaisedNumber([&] { ValueOfDigits(digits, 127, 255.0); }), 0);  // about 1e305
  EXPECT_EQ(RaisedNumber([&] { ValueOfDigits(digits, 200, 255.0); }), 6);
}

TEST(ValueOfDigitsTest, CountBeyondTheStoreRaisesSubscriptOutOfRange) {
  const DigitStore digits{};
  EXPECT_EQ(RaisedNumber([&] { ValueOfDigits(digits, 201, 2.0); }), 9);
}

TEST(DigitsInBaseTest, ConvertsInBothAlphabets) {
  struct {
    Real value;
    Real target_base;
    ConversionMode mode;
    std::string digits;
  } cases[] = {
      {255, 10, ConversionMode::kSerious, "255"},
      {255, 16, ConversionMode::kSerious, "FF"},
      {10, 2, ConversionMode::kSerious, "1010"},
      {100, 2, ConversionMode::kSerious, "1100100"},
      {1295, 36, ConversionMode::kSerious, "ZZ"},
      {36, 37, ConversionMode::kSerious, "["},       // the code after 'Z'
      {200, 201, ConversionMode::kSerious, "\xFF"},  // the last code
      {2234, 10, ConversionMode::kFun, "BBCD"},
      {2234, 27, ConversionMode::kFun, "CAT"},
      {2234, 26, ConversionMode::kFun, "CGX"},
      {26, 10, ConversionMode::kFun, "BF"},
      {27, 28, ConversionMode::kFun, "["},
      {191, 192, ConversionMode::kFun, "\xFF"},
      {3.5, 10, ConversionMode::kSerious, "4"},  // code 51.5 rounds to 52
      {2.5, 10, ConversionMode::kSerious, "2"},  // code 50.5 rounds to the even 50
      {9.5, 20, ConversionMode::kSerious, "@"},  // 9.5 + 55 = 64.5, to the even 64
      {0, 10, ConversionMode::kSerious, ""},
      {0, 27, ConversionMode::kFun, ""},
      {-665, 10, ConversionMode::kSerious, "-665"},
      {-7, 2, ConversionMode::kFun, "-AAA"},
      {255, 255, ConversionMode::kSerious, "10"},
      {3.5, 4, ConversionMode::kSerious, "4"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DigitsInBase(c.value, c.target_base, c.mode), c.digits)
        << c.value << " to base " << c.target_base;
  }
}

TEST(DigitsInBaseTest, HundredDigitsFitAndMoreDoNot) {
  std::string hundred_digits(100, '0');
  hundred_digits.front() = '1';
  EXPECT_EQ(DigitsInBase(std::ldexp(1.0, 99), 2.0, ConversionMode::kSerious),
            hundred_digits);
  struct {
    Real value;
    int code;
  } cases[] = {
      {std::ldexp(1.0, 100), 5},   // 101 digits
      {-std::ldexp(1.0, 100), 5},  // the same magnitude
      {std::ldexp(1.0, 199), 5},   // 200 digits, the whole remainder store
      {std::ldexp(1.0, 200), 9},   // 201 digits: beyond the store
      {1e308, 9},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RaisedNumber([&] { DigitsInBase(c.value, 2.0, ConversionMode::kSerious); }),
              c.code)
        << c.value;
  }
}

TEST(DigitsInBaseTest, DigitWithoutACharacterCodeRaisesIllegalFunctionCall) {
  EXPECT_EQ(RaisedNumber([] { DigitsInBase(201.0, 202.0, ConversionMode::kSerious); }), 5);
  EXPECT_EQ(RaisedNumber([] { DigitsInBase(192.0, 193.0, ConversionMode::kFun); }), 5);
  EXPECT_EQ(RaisedNumber([] { DigitsInBase(254.0, 255.0, ConversionMode::kSerious); }), 5);
}

}  // namespace

}  // namespace quantoramics
