#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "arithmetic/error_code.h"
#include "arithmetic/real.h"
#include "support/raised_code.h"

namespace quantoramics {

namespace {

struct PowerCase {
  Extended base;
  Extended exponent;
  Extended result;
};

const PowerCase kPowerCases[] = {
    {0.5L, 0, 1},
    {0, 0, 1},
    {0, 3, 0},
    {0, 0.5L, 0},
    {0.5L, 3, 0.125L},
    {0.5L, -2, 4},
    {-2, 3, -8},
    {1, -1000, 1},
};

TEST(Power, FollowsTheTableCases) {
  for (const PowerCase& c : kPowerCases) {
    EXPECT_EQ(Power(c.base, c.exponent), c.result) << c.base << " ^ " << c.exponent;
  }
}

TEST(Power, UnderflowIsCarriedAndStoresAsZeroWithoutError) {
  // 0.5^1100 is beyond a Real but an extended value: a product with a large
  // factor in the same expression still comes out right.
  const Extended tiny = Power(0.5L, 1100);
  EXPECT_GT(tiny, 0);
  EXPECT_EQ(StoreReal(tiny), 0);
  EXPECT_EQ(StoreReal(tiny * Power(2, 1000)), std::ldexp(1.0, -100));
  EXPECT_GT(StoreReal(Power(0.5L, 1074)), 0);  // the smallest subnormal
}

TEST(Power, RaisesForZeroToANegativePowerAndNegativeBaseToAFraction) {
  const struct {
    Extended base, exponent;
    ErrorCode code;
  } cases[] = {
      {0, -1, ErrorCode::kIllegalFunctionCall},
      {0, -0.5L, ErrorCode::kIllegalFunctionCall},
      {-2, 0.5L, ErrorCode::kIllegalFunctionCall},
      {2, 1024, ErrorCode::kOverflow},
      {0.1L, -400, ErrorCode::kOverflow},
      {10, 1e6L, ErrorCode::kOverflow},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RaisedCode([&] { Power(c.base, c.exponent); }), c.code)
        << c.base << " ^ " << c.exponent;
  }
}

TEST(Power, AResultThatStoresAsTheLargestRealIsNoOverflow) {
  // Just above the largest Real, but rounded to it when stored.
  const Extended near_top = Extended{DBL_MAX} + std::ldexp(1.0L, 965);
  EXPECT_EQ(StoreReal(Power(near_top, 1)), DBL_MAX);
}

}  // namespace

}  // namespace quantoramics
