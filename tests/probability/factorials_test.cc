/*
 * Checks two factorial routines side by side, since they agree for whole arguments from 0 up but
 * not for fractions or negative numbers. One table holds both expected results for each argument,
 * and the other tests cover the top of the Real range and the overflow beyond it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "probability/binomial_factorial.h"
#include "probability/lottery_factorial.h"
#include "arithmetic/error_code.h"
#include "support/raised_code.h"

namespace quantoramics {

namespace {

struct FactorialCase {
  Real argument;
  Real lottery;   // LotteryFactorial: starts from x, stops at factor 2
  Real binomial;  // BinomialFactorial: starts from 1, stops at factor 1
};

// For 2.5 the next factor would be 1.5: the lottery loop stops before it and gives 2.5, while the
// binomial loop takes it and gives 3.75.
constexpr FactorialCase kFactorialCases[] = {
    {0, 1, 1},
    {1, 1, 1},
    {2, 2, 2},
    {6, 720, 720},
    {13, 6227020800, 6227020800},
    {0.5, 0.5, 1},
    {-3, -3, 1},
    {-0.0, 1, 1},
    {1.5, 1.5, 1.5},
    {2.5, 2.5, 3.75},
    {3.5, 8.75, 3.5 * 2.5 * 1.5},
};

TEST(Factorials, FollowTheirOwnLoopForEveryKindOfArgument) {
  for (const FactorialCase& c : kFactorialCases) {
    EXPECT_EQ(LotteryFactorial(c.argument), c.lottery) << c.argument;
    EXPECT_EQ(BinomialFactorial(c.argument), c.binomial) << c.argument;
  }
}

TEST(Factorials, ReachTheLargestWholeFactorialAt170) {
  // 170! is 7.257415615307999e306 exactly; the stored products drift only in
  // the last places.
  EXPECT_NEAR(LotteryFactorial(170) / 7.257415615307999e306, 1, 1e-14);
  EXPECT_NEAR(BinomialFactorial(170) / 7.257415615307999e306, 1, 1e-14);
}

// In a Real, 1e17 - 1 rounds back to 1e17, so counting down makes no progress there and only the
// overflow ends the loop.
TEST(Factorials, RaiseOverflowFrom171On) {
  for (Real argument : {171.0, 200.0, 1e17, 1e300}) {
    EXPECT_EQ(RaisedCode([&] { LotteryFactorial(argument); }), ErrorCode::kOverflow)
        << "LotteryFactorial(" << argument << ")";
    EXPECT_EQ(RaisedCode([&] { BinomialFactorial(argument); }), ErrorCode::kOverflow)
        << "BinomialFactorial(" << argument << ")";
  }
}

}  // namespace

}  // namespace quantoramics
