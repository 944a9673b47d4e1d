// The power and the power of ten at the edges of their ranges: exact
// cases, subnormal and underflowing results, overflow and illegal operands.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "arithmetic/error_code.h"
#include "arithmetic/real.h"
#include "arithmetic/x87_value.h"
#include "support/raised_code.h"

namespace quantoramics {

namespace {

// significand * 2^exponent, exactly.
Extended Exactly(std::uint64_t significand, int exponent) {
  return ToExtended(X87Value{false, false, significand, exponent});
}

struct PowerCase {
  const char* what;
  Extended base;
  Extended exponent;
  Extended result;
};

TEST(Power, EdgesOfTheRangeAndExactCases) {
  const PowerCase cases[] = {
      {"0 ^ 0", 0, 0, 1},
      {"x ^ 0", 0.3, 0, 1},
      {"0 ^ e", 0, 0.5, 0},
      {"0 ^ a whole number", 0, 3, 0},
      {"a whole power", 0.5, 3, 0.125},
      {"a negative whole power", 0.5, -2, 4},
      {"a negative base to a whole power", -2, 3, -8},
      {"1 ^ a negative power", 1, -1000, 1},
      {"1 ^ e, e huge", 1, 1e300, 1},
      {"-1 ^ an even whole number", -1, 1e18, 1},
      {"-1 ^ an odd whole number beyond a Real's whole numbers", -1,
       Exactly(0x8000000000000001u, 0), -1},
      {"a negative base to an odd power", -0.5, -3, -8},
      {"the whole power halfway between two values, to the even one", 4294967297.0, 2,
       Exactly(0x8000000100000000u, 1)},
      {"a fractional power halfway between two values: (3000001^2)^1.5 = 3000001^3",
       9000006000001.0, 1.5, Exactly(13500013500004500000u, 1)},
      {"a fractional power that is exact", 0.0625, 0.75, 0.125},
      {"the square root of 2, correctly rounded", 2, 0.5, Exactly(0xb504f333f9de6484u, -63)},
      {"the smallest subnormal of the format", 0.5, 16445, Exactly(1, -16445)},
      {"half of it, a tie to the even 0", 0.5, 16446, 0},
      {"far below the range", 0.75, 40000, 0},
      {"the largest power of two of a Real", 2, 1023, Exactly(1, 1023)},
      {"the largest Real to the first power", DBL_MAX, 1, DBL_MAX},
  };
  for (const PowerCase& c : cases) {
    EXPECT_EQ(Power(c.base, c.exponent), c.result) << c.what;
  }
}

TEST(Power, AFewTinyResultsAreSubnormalInTheExtendedFormat) {
  // 0.5^16440 is an x87 subnormal, stored as 0; times 2^16000 it is back in
  // the normal range.
  const Extended tiny = Power(0.5, 16440);
  EXPECT_GT(tiny, 0);
  EXPECT_EQ(StoreReal(tiny), 0);
  EXPECT_EQ(Decompose(tiny), (X87Value{false, false, 1ull << 63, -16440 - 63}));
}

TEST(Power, UnderflowIsCarriedAndStoresAsZeroWithoutError) {
  // 0.5^1100 is beyond a Real but an extended value: a product with a large
  // factor in the same expression still comes out right.
  const Extended tiny = Power(0.5, 1100);
  EXPECT_GT(tiny, 0);
  EXPECT_EQ(StoreReal(tiny), 0);
  EXPECT_EQ(StoreReal(tiny * Power(2, 1000)), std::ldexp(1.0, -100));
  EXPECT_GT(StoreReal(Power(0.5, 1074)), 0);  // the smallest subnormal
}

TEST(Power, AResultThatStoresAsTheLargestRealIsNoOverflow) {
  // Just above the largest Real, but rounded to it when stored.
  const Extended near_top = Extended{DBL_MAX} + std::ldexp(1.0L, 965);
  EXPECT_EQ(StoreReal(Power(near_top, 1)), DBL_MAX);
}

TEST(Power, FailuresAreThoseOfTheArithmetic) {
  const struct {
    Extended base, exponent;
    ErrorCode code;
  } cases[] = {
      {0, -1, ErrorCode::kIllegalFunctionCall},
      {0, -0.5, ErrorCode::kIllegalFunctionCall},
      {-2, 0.5, ErrorCode::kIllegalFunctionCall},
      {2, 1024, ErrorCode::kOverflow},
      {0.1, -400, ErrorCode::kOverflow},
      {10, 1e6, ErrorCode::kOverflow},
      {0.5, -1024, ErrorCode::kOverflow},
      {1 - std::ldexp(1.0, -53), -1e19, ErrorCode::kOverflow},
      {10, 1e300, ErrorCode::kOverflow},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RaisedCode([&] { Power(c.base, c.exponent); }), c.code)
        << c.base << " ^ " << c.exponent;
  }
  EXPECT_EQ(RaisedCode([&] { Power(0.5, -1023); }), std::nullopt);
}

TEST(Power, OneCaseWhereTheStoredRealIsNotWhatTheHardwarePowerGave) {
  // Found by search among p^x of the binomial table: the exact cube of this
  // p is 0x1.be310115ea64b8...p-4 past the 64th bit, so the correctly rounded
  // Extended is 0xd.f18808af5325cp-7 and the Real 0x1.be310115ea64cp-4
  // (.1089334528357082 on the screen). The x87 power gave 0xd.f18808af5325bffp-7
  // and so stored 0x1.be310115ea64bp-4 (.1089334528357081).
  EXPECT_EQ(StoreReal(Power(0x1.e90cee00eed32p-2, 3)), 0x1.be310115ea64cp-4);
}

TEST(PowerOfTen, IsCorrectlyRoundedOverTheWholeRange) {
  EXPECT_EQ(PowerOfTen(0), 1);
  EXPECT_EQ(PowerOfTen(27), Extended(1000000000000000000u) * 1000000000);  // exact
  EXPECT_EQ(PowerOfTen(-1), Exactly(0xcccccccccccccccdu, -67));
  EXPECT_EQ(StoreReal(PowerOfTen(308)), 1e308);
  EXPECT_GT(PowerOfTen(4932), DBL_MAX);
  EXPECT_EQ(PowerOfTen(4933), PowerOfTen(4933) * 2);  // infinite
  EXPECT_GT(PowerOfTen(-4950), 0);
  EXPECT_EQ(PowerOfTen(-4951), 0);
}

}  // namespace

}  // namespace quantoramics
