/*
 * Checks the conversion between numbers and their text in both directions. NumberText prints a
 * Real with at most 16 significant digits, behind a blank or a minus sign. ReadNumber reads from a
 * given position and moves it past what it used, while TextToReal reads the number at the start of
 * a text and ignores what follows. Values that can't be converted raise an error code, which the
 * tests take from RaisedCode.
 */
#include "console/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "arithmetic/error_code.h"
#include "support/raised_code.h"

namespace quantoramics {

namespace {


// Reads the text for its error alone and drops the value.
std::optional<ErrorCode> ReadFailure(std::string_view text) {
  return RaisedCode([text] { TextToReal(text); });
}

// ---------------------------------------------------------------------------
// NumberText

TEST(NumberTextTest, PrintsTheTableOfForms) {
  // The first place holds the sign, a blank for zero and for positive values, and -0.0 prints like
  // 0. No zero is printed before the point. 1/30 needs the exponent form because its 16 digits
  // start at the second decimal place and would end at the 17th.
  const struct {
    Real value;
    std::string_view text;
  } cases[] = {
      {0.0, " 0"},
      {-0.0, " 0"},
      {5, " 5"},
      {-5, "-5"},
      {0.3125, " .3125"},
      {0.65625, " .65625"},
      {-0.05, "-.05"},
      {1.0 / 3, " .3333333333333333"},
      {2.0 / 3, " .6666666666666666"},
      {1.0 / 30, " 3.333333333333333D-02"},
      {1234567.5, " 1234567.5"},
      {13983816, " 13983816"},
      {1e15, " 1000000000000000"},
      {9999999999999998, " 9999999999999998"},
      {1e16, " 1D+16"},
      {18446744073709551616.0, " 1.844674407370955D+19"},  // 2^64
      {1e-16, " .0000000000000001"},
      {1.5e-16, " 1.5D-16"},
      {1e100, " 1D+100"},
      {DBL_MAX, " 1.797693134862316D+308"},
      {-DBL_MAX, "-1.797693134862316D+308"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

// The size of a value doesn't settle its form by itself: 1.2e-15 and 1.23e-15 have the same
// exponent, but the third digit of the second would fall on the 17th decimal place. Fixed form
// needs the last digit at the 16th place or before, and at most 16 digits in front of the point.
TEST(NumberTextTest, ChoosesFixedOrExponentFormAtTheLimits) {
  const struct {
    Real value;
    std::string_view text;
  } cases[] = {
      {123456789012345.6, " 123456789012345.6"},  // E = 15, fixed
      {1e-17, " 1D-17"},                          // last digit at the 17th place
      {1.2e-15, " .0000000000000012"},            // last digit at the 16th place
      {1.23e-15, " 1.23D-15"},                    // last digit at the 17th place
      {0.00001, " .00001"},
      {-1e20, "-1D+20"},
      {1.5e9, " 1500000000"},
      {DBL_TRUE_MIN, " 4.940656458412465D-324"},
      {1e-300, " 1D-300"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

// Exact halves at the 16th digit go up, where rounding half to even (the
// C library's rule) would go down; remainders just below a half stay.
TEST(NumberTextTest, RoundsHalfUpAtTheSixteenthDigit) {
  // The fractions .5, .25 and .75 are held exactly at these sizes, so the first five values are
  // true halves at the 16th digit. 123456789012345.25 tells the rules apart, .3 against .2 by half
  // to even, while .75 gives .8 under both.
  const struct {
    Real value;
    std::string_view text;
  } cases[] = {
      {1234567890123456.5, " 1234567890123457"},
      {1000000000000000.5, " 1000000000000001"},
      {-1000000000000000.5, "-1000000000000001"},
      {123456789012345.25, " 123456789012345.3"},
      {123456789012345.75, " 123456789012345.8"},
      {1152921504606846976.0, " 1.152921504606847D+18"},  // 2^60: 11529215046068469|76
      {0.1, " .1"},  // .1000000000000000055...
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

// Values just below a power of ten whose 17th digit is 5 or more carry
// through all sixteen nines into a new first digit.
TEST(NumberTextTest, CarriesThroughSixteenNines) {
  // A carry out of the first digit must also raise the exponent. The Real nearest 1e-7 is
  // 9.999999999999999|54... x 10^-8; it rounds up to 10.00... x 10^-8 and has to come out as 1 x
  // 10^-7.
  const struct {
    Real value;  // exactly 9.999999999999999|5... x 10^k
    std::string_view text;
  } cases[] = {
      {1e-7, " .0000001"},
      {1e-6, " .000001"},
      {1e24, " 1D+24"},
      {1e153, " 1D+153"},
      {1e-305, " 1D-305"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
  // The largest Real below 1 has fifteen nines and then 888. The 16th digit, an 8, rounds up to 9
  // and the carry stops there.
  EXPECT_EQ(NumberText(std::nextafter(1.0, 0.0)), " .9999999999999999");  // no carry: 9|8889
}

// Whole numbers are printed from their own digits: up to 16 digits as they
// are, beyond that rounded at the 16th digit like any other value.
TEST(NumberTextTest, PrintsWholeNumbersAsTheirDigits) {
  // A fixed start value gives the same 2000 numbers in every run, so a failure can be repeated.
  std::uint64_t state = 12345;
  for (int i = 0; i < 2000; ++i) {
    // The product is meant to wrap: unsigned arithmetic is taken modulo 2^64.
    state = state * 6364136223846793005u + 1442695040888963407u;
    // Dropping 11 bits leaves 53, as many as the significand of a Real holds. The conversion below
    // is therefore exact, and the integer's own digits are the right expectation.
    const std::uint64_t whole = (state >> 11) % 10000000000000000u;  // below 10^16
    const Real value = static_cast<Real>(whole);
    const std::string digits = std::to_string(whole);
    ASSERT_EQ(NumberText(value), std::string(" ").append(digits)) << whole;
    // Zero keeps its blank even when negated, so the minus sign is expected only for the other
    // values.
    ASSERT_EQ(NumberText(-value), std::string(whole == 0 ? " " : "-").append(digits)) << whole;
  }
  // Neighbouring Reals near 10^17 are 16 apart, so 99999999999999984 is the last one before it and
  // prints its 16 digits without a carry. The largest Real below 2^64 begins 1844674407370954|9568
  // and rounds up to the same text as 2^64.
  const struct {
    Real value;
    std::string_view text;
  } cases[] = {
      {9007199254740991.0, " 9007199254740991"},       // 2^53 - 1
      {9007199254740992.0, " 9007199254740992"},       // 2^53
      {9999999999999998.0, " 9999999999999998"},
      {1e16, " 1D+16"},
      {12345678901234568.0, " 1.234567890123457D+16"},  // 17 digits, 8 rounds up
      {99999999999999984.0, " 9.999999999999998D+16"},
      {99999999999999999.0, " 1D+17"},                  // the Real 10^17 exactly
      {18446744073709549568.0, " 1.844674407370955D+19"},  // the largest Real below 2^64
      {18446744073709551616.0, " 1.844674407370955D+19"},  // 2^64
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

// Infinities of both signs and NaN have no digits to print, so they must raise the error and not
// return some text.
TEST(NumberTextTest, RaisesOverflowForAValueNoRealHolds) {
  for (const Real value : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
    EXPECT_EQ(RaisedCode([value] { NumberText(value); }), ErrorCode::kOverflow) << value;
  }
}

// ---------------------------------------------------------------------------
// ReadNumber

TEST(ReadNumberTest, ReadsDecimalNumbersAndStopsBehindThem) {
  // The end is the position behind the last character used. Blanks between digits are skipped, so
  // "1 000" is 1000, while a second point ends the number, as in "1.2.3". An exponent letter
  // without digits is still used up and counts as exponent 0: "1e-" gives 1 and ends at 3.
  const struct {
    std::string_view text;
    Real value;
    std::size_t end;
  } cases[] = {
      {"12abc", 12, 2},
      {"  \t\n7", 7, 5},
      {"-2.5", -2.5, 4},
      {"+.5", 0.5, 3},
      {"5.", 5, 2},
      {"1.2.3", 1.2, 3},
      {"1 000", 1000, 5},
      {"- 2.5", -2.5, 5},
      {"3 4", 34, 3},
      {"1 2, 3", 12, 3},
      {"5 ,", 5, 1},  // blanks after the number are the caller's
      {"1\r\n\t2", 12, 5},
      {"1D3", 1000, 3},
      {"1d3", 1000, 3},
      {"1E3", 1000, 3},
      {"2.5e+2", 250, 6},
      {"25e-1", 2.5, 5},
      {"2.5 E 2", 250, 7},
      {"1e", 1, 2},
      {"1e-", 1, 3},
      {"1ex", 1, 2},
      {"00000000000000000000001", 1, 23},
      {"0e99999", 0, 7},
      {"1, 000", 1, 1},
  };
  for (const auto& c : cases) {
    // The position goes in as the start and comes back as the end, so it has to be set again for
    // each case.
    std::size_t position = 0;
    EXPECT_EQ(ReadNumber(c.text, position), c.value) << c.text;
    EXPECT_EQ(position, c.end) << c.text;
  }
}

TEST(ReadNumberTest, NoNumberGivesZeroAndALoneSignOrPointIsConsumed) {
  // Leading blanks are given back when no number follows, so "  abc" ends at 0. A sign or point is
  // used up even when nothing comes of it.
  const struct {
    std::string_view text;
    std::size_t end;
  } cases[] = {
      {"", 0},    {"abc", 0},  {"  abc", 0}, {",5", 0},  {"e5", 0},
      {"-", 1},   {".", 1},    {"-abc", 1},  {"- e5", 1}, {"+,", 1},
  };
  for (const auto& c : cases) {
    std::size_t position = 0;
    const Real value = ReadNumber(c.text, position);
    EXPECT_EQ(value, 0) << c.text;
    // -0.0 compares equal to 0, so the check above would miss a zero that took its sign from "-".
    EXPECT_FALSE(std::signbit(value)) << c.text;
    EXPECT_EQ(position, c.end) << c.text;
  }
}

TEST(ReadNumberTest, StartsAtThePositionGiven) {
  const std::string_view line = "15,-5.5 , x";
  std::size_t position = 0;
  EXPECT_EQ(ReadNumber(line, position), 15);
  EXPECT_EQ(position, 2u);
  // The caller steps over the comma itself; a read started on it would give 0 and stay there. The
  // second read stops at 7, before the blank, and the next item starts at 9, where no number is
  // found and the position doesn't move.
  position = 3;
  EXPECT_EQ(ReadNumber(line, position), -5.5);
  EXPECT_EQ(position, 7u);
  position = 9;
  EXPECT_EQ(ReadNumber(line, position), 0);
  EXPECT_EQ(position, 9u);
}

TEST(ReadNumberTest, ReadsHexadecimalAndOctalAsSigned32Bits) {
  // Bit 31 is the sign, so &H80000000 is -2^31 and &HFFFFFFFF is -1, while &HFFFF stays 65535
  // because the width is 32 bits and not 16. Without a letter the digits are octal, so "&18" stops
  // before the 8 and gives 1. A sign stands behind the prefix.
  const struct {
    std::string_view text;
    Real value;
    std::size_t end;
  } cases[] = {
      {"&H1F", 31, 4},
      {"&h1f", 31, 4},
      {" &HfF,", 255, 5},
      {"&HFFFF", 65535, 6},
      {"&HFFFFFFFF", -1, 10},
      {"&H7FFFFFFF", 2147483647, 10},
      {"&H80000000", -2147483648.0, 10},
      {"&H-1", -1, 4},
      {"&H+1F", 31, 5},
      {"&H-80000000", -2147483648.0, 11},  // negated in the same 32 bits
      {"&H00000000FF", 255, 12},           // leading zeros take no bits
      {"&O17", 15, 4},
      {"&o17", 15, 4},
      {"&17", 15, 3},
      {"&18", 1, 2},
      {"&O37777777777", -1, 13},
      {"&H 1F", 0, 2},  // no blanks inside
      {"&H", 0, 2},
      {"&", 0, 1},
      {"&HG", 0, 2},
  };
  for (const auto& c : cases) {
    std::size_t position = 0;
    EXPECT_EQ(ReadNumber(c.text, position), c.value) << c.text;
    EXPECT_EQ(position, c.end) << c.text;
  }
}

TEST(ReadNumberTest, HexadecimalBeyond32BitsRaisesOverflowBehindItsDigits) {
  // &H100000000 and &O40000000000 are both 2^32, the first value that needs a 33rd bit. A minus
  // sign doesn't bring such a number back into range.
  for (const std::string_view text :
       {"&H100000000", "&HFFFFFFFFF", "&O40000000000", "&-40000000000"}) {
    EXPECT_EQ(ReadFailure(text), ErrorCode::kOverflow) << text;
  }
  // The position is captured by reference so that it can be checked after the error. It has moved
  // past all 11 characters of the number, which leaves it on the comma.
  std::size_t position = 0;
  EXPECT_EQ(RaisedCode([&] { ReadNumber("&H123456789,1", position); }), ErrorCode::kOverflow);
  EXPECT_EQ(position, 11u);
}

TEST(ReadNumberTest, AcceptsTypeCharactersThatFitTheValue) {
  // The % character demands a whole number from -32768 to 32767, and & one from -2147483648 to
  // 2147483647. The value counts and not its spelling, so "3.2767E4%" is accepted.
  const struct {
    std::string_view text;
    Real value;
    std::size_t end;
  } cases[] = {
      {"5%", 5, 2},
      {"5#", 5, 2},
      {"5.5!", 5.5, 4},
      {"5.5#x", 5.5, 4},
      {"5&", 5, 2},
      {"-32768%", -32768, 7},
      {"32767%", 32767, 6},
      {"3.2767E4%", 32767, 9},
      {"2147483647&", 2147483647, 11},
      {"-2147483648&", -2147483648.0, 12},
      {"&H7FFF%", 32767, 7},
      {"&HFFFFFFFF&", -1, 11},
      {"-%", 0, 2},
      {"5 %", 5, 1},  // a type character follows the number directly
      {"5%%", 5, 2},  // only one
  };
  for (const auto& c : cases) {
    std::size_t position = 0;
    EXPECT_EQ(ReadNumber(c.text, position), c.value) << c.text;
    EXPECT_EQ(position, c.end) << c.text;
  }
}

TEST(ReadNumberTest, RaisesTypeMismatchForATypeCharacterThatDoesNotFit) {
  // Most of these lie one step outside a range or have a fraction, which is refused and not
  // rounded away. &HFFFF% fails because the number is 65535 before the type character is looked
  // at, and &H8000% is 32768.
  for (const std::string_view text :
       {"5.5%", "32768%", "-32769%", "1e10%", "0.5&", "2147483648&", "-2147483649&",
        "&HFFFF%", "&H8000%"}) {
    EXPECT_EQ(ReadFailure(text), ErrorCode::kTypeMismatch) << text;
  }
}

TEST(ReadNumberTest, RaisesOverflowWhenTheMagnitudeReachesTheLargestReal) {
  // The limit itself is refused: 1.7976931348623157e308 is DBL_MAX, and it raises the error like
  // the larger numbers. The greatest value that can be read is the Real just below it, which the
  // last check confirms.
  for (const std::string_view text :
       {"1e400", "-1e400", "1.8e308", "1.7976931348623157e308", "1.7976931348623158e308",
        "1e32767", "1e99999", "99999999999999999999e300"}) {
    EXPECT_EQ(ReadFailure(text), ErrorCode::kOverflow) << text;
  }
  EXPECT_EQ(TextToReal("1.7976931348623155e308"), std::nextafter(DBL_MAX, 0.0));
}

// Underflow raises nothing, and a negative number that vanishes gives a zero without a sign. Zero
// digits stay zero whatever the exponent, so "0e400" must not overflow.
TEST(ReadNumberTest, TooSmallGivesZeroOrASubnormalSilently) {
  EXPECT_EQ(TextToReal("1e-400"), 0);
  EXPECT_FALSE(std::signbit(TextToReal("-1e-400")));
  EXPECT_EQ(TextToReal("1e-99999"), 0);
  EXPECT_EQ(TextToReal("4.9406564584124654e-324"), DBL_TRUE_MIN);
  EXPECT_EQ(TextToReal("2.2250738585072014e-308"), DBL_MIN);
  EXPECT_EQ(TextToReal("0e400"), 0);
  EXPECT_EQ(TextToReal("0.000e99999"), 0);
}

// 9007199254740993 is 2^53 + 1, half-way between two Reals, and goes to the one with the even
// significand. Reading thus treats ties differently from printing, which rounds them up.
TEST(ReadNumberTest, RoundsOrdinaryNumbersToTheNearestReal) {
  const struct {
    std::string_view text;
    Real value;
  } cases[] = {
      {"0.1", 0.1},           {"3.14159", 3.14159},   {"123.456", 123.456},
      {"1e22", 1e22},         {"1e23", 1e23},         {"2.5e-5", 2.5e-5},
      {"9007199254740993", 9007199254740992.0},       // a tie, to even
      {".3333333333333333", 0.3333333333333333},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToReal(c.text), c.value) << c.text;
}

// Digits after the 18th only move the point: 1152921504606847105 is just above
// the half-way point between 2^60 and the next Real, but its first 18 digits,
// 115292150460684710, give 1152921504606847100, which is below it.
TEST(ReadNumberTest, UsesOnlyTheFirstEighteenSignificantDigits) {
  // Reals from 2^60 on are 256 apart, so the half-way point is 1152921504606847104. The first
  // three texts drop the final 5 and fall below it; 1152921504606847200 lies above it and goes up.
  // Zeros in front don't count among the eighteen digits. Dropped digits aren't rounded either:
  // the 999999 in the last check just becomes e6.
  const Real two_to_60 = 1152921504606846976.0;
  EXPECT_EQ(TextToReal("1152921504606847105"), two_to_60);
  EXPECT_EQ(TextToReal("1152921504606847.105e3"), two_to_60);
  EXPECT_EQ(TextToReal("0.0001152921504606847105e22"), two_to_60);
  EXPECT_EQ(TextToReal("1152921504606847200"), two_to_60 + 256);
  EXPECT_EQ(TextToReal("123456789012345678999999"), TextToReal("123456789012345678e6"));
}

// The typed exponent stops at 32767; the point moved by 32801 places is not
// made up for.
TEST(ReadNumberTest, ExponentDigitsStopGrowingAt32767) {
  // The 1 stands at the 32801st decimal place. With the exponent held at 32767 the result is
  // 10^(32767 - 32801), which is 1e-34; the full exponent would have given 0.1.
  const std::string text = "." + std::string(32800, '0') + "1e32800";
  EXPECT_EQ(TextToReal(text), TextToReal("1e-34"));
}

// ---------------------------------------------------------------------------
// TextToReal

TEST(TextToRealTest, ReadsTheLeadingNumberAndIgnoresTheRest) {
  // Text without a number gives 0 and no error, so the caller can't tell "abc" from "0" by the
  // value. A comma ends the number where a blank doesn't: "1, 000" is 1 and "1 000" is 1000.
  const struct {
    std::string_view text;
    Real value;
  } cases[] = {
      {"12abc", 12}, {"abc", 0},   {"", 0},     {"1D3", 1000}, {"&H1F", 31},
      {"5%", 5},     {"1, 000", 1}, {"1 000", 1000}, {"-", 0}, {".", 0},
      {"1e-400", 0}, {"7,x", 7},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToReal(c.text), c.value) << c.text;
}

// Text behind the number is ignored, but a number that is out of range or doesn't fit its type
// character still raises.
TEST(TextToRealTest, RaisesAsReadingDoes) {
  EXPECT_EQ(ReadFailure("5.5%"), ErrorCode::kTypeMismatch);
  EXPECT_EQ(ReadFailure("1e400"), ErrorCode::kOverflow);
}

}  // namespace

}  // namespace quantoramics
