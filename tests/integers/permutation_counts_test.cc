#include "integers/permutation_counts.h"

#include <gtest/gtest.h>

#include "arithmetic/error_code.h"
#include "support/raised_code.h"

namespace quantoramics {

namespace {

std::optional<ErrorCode> FailureOf(Real (*count)(Real, Real), Real n, Real r) {
  return RaisedCode([&] { count(n, r); });
}

TEST(PermutationCountsTest, CountsOfSettledPairs) {
  struct {
    Real n, r, permutations, combinations;
  } cases[] = {
      {15, 5, 360360, 3003},
      {10, 5, 30240, 252},
      {7, 5, 2520, 21},
      {52, 6, 14658134400, 20358520},
      {49, 6, 10068347520, 13983816},
      {5, 5, 120, 1},
      {1, 1, 1, 1},
      {2, 1, 2, 2},
      {5.5, 2, 25, 12},   // fractions are used as typed
      {6, 2.5, 55, 15},
      {5, -2, 0, 0},      // a negative R passes the limit on N - R
      {-3, -5, -1, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PermutationCount(c.n, c.r), c.permutations) << c.n << "," << c.r;
    EXPECT_EQ(CombinationCount(c.n, c.r), c.combinations) << c.n << "," << c.r;
  }
}

// Past about 15 digits the counts carry the rounding of the step order: 20!/6!
// is 3379030566912000, but the steps give the neighbour two above it.
TEST(PermutationCountsTest, LargeCountsCarryTheStepRounding) {
  EXPECT_EQ(PermutationCount(20, 14), 3379030566912002.0);
  const Real p = PermutationCount(999, 103);
  EXPECT_GT(p, 3.8e306);
  EXPECT_LT(p, 3.9e306);
  EXPECT_GT(CombinationCount(999, 103), 0);
  // 170! is a little below 7.3e306, the largest factorial in the Real range.
  const Real factorial = PermutationCount(170, 170);
  EXPECT_GT(factorial, 7.2574e306);
  EXPECT_LT(factorial, 7.2575e306);
  EXPECT_EQ(CombinationCount(170, 170), 1);
}

TEST(PermutationCountsTest, FailuresOfTheSteps) {
  // Counts beyond the Real range fail at the store of the step that passes it.
  EXPECT_EQ(FailureOf(PermutationCount, 999, 104), ErrorCode::kOverflow);
  EXPECT_EQ(FailureOf(PermutationCount, 171, 170), ErrorCode::kOverflow);
  // A tiny R: permutations 1, but the first combination step is N / R.
  EXPECT_EQ(PermutationCount(999, 1e-306), 1);
  EXPECT_EQ(FailureOf(CombinationCount, 999, 1e-306), ErrorCode::kOverflow);
  // R = 0: permutations 1, combinations divide by 0; 0 and 0 give 0 / 0.
  EXPECT_EQ(PermutationCount(5, 0), 1);
  EXPECT_EQ(FailureOf(CombinationCount, 5, 0), ErrorCode::kDivisionByZero);
  EXPECT_EQ(PermutationCount(0, 0), 0);
  EXPECT_EQ(FailureOf(CombinationCount, 0, 0), ErrorCode::kOverflow);
}

}  // namespace

}  // namespace quantoramics
