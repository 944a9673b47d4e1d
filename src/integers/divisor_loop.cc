#include "integers/divisor_loop.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <utility>

namespace quantoramics {

namespace {

struct Warning {
  Real ratio;  // printed when a / b or b / a is strictly above this
  const char* line;
};
constexpr Warning kWarnings[] = {
    {2000, "This will take a LONG time. Hit <ESC> if you wanna quit."},
    {10000, "This will take a VERY LONG time. Hit <ESC> to quit."},
    {20000, "This is RIDICULOUS. Hit <ESC> when you get tired."},
};

// Warns of the number of steps to come, which grows with the ratio of the two
// values; true when a line was printed. The quotients are only compared:
// held in extended range, a quotient beyond the Real range is simply above
// every threshold.
bool PrintWarnings(TextConsole& console, Real a, Real b) {
  const Extended a_over_b = static_cast<Extended>(a) / b;
  const Extended b_over_a = static_cast<Extended>(b) / a;
  bool printed = false;
  for (const Warning& warning : kWarnings) {
    if (a_over_b > warning.ratio || b_over_a > warning.ratio) {
      console.PrintLine(warning.line);
      printed = true;
    }
  }
  return printed;
}

// How long the warnings stay on view before the dots may scroll them away.
constexpr auto kWarningHold = std::chrono::milliseconds(1500);

// The significand widths of a Real and of the extended format in which each
// difference is carried before it is stored.
constexpr int kRealSignificandBits = 53;
constexpr int kExtendedSignificandBits = 64;

// The exponent of the lowest set bit of `x` (finite, above 0): `x` is an odd
// whole multiple of 2 to this power.
int LowestBitExponent(Real x) {
  int exponent = 0;
  const Real fraction = std::frexp(x, &exponent);  // x = fraction * 2^exponent
  const auto significand =
      static_cast<std::uint64_t>(std::ldexp(fraction, kRealSignificandBits));
  return exponent - kRealSignificandBits + std::countr_zero(significand);
}

// True when the plain subtraction gives every difference of the loop as
// rounding once from extended precision does: `a` and `b` are whole
// multiples of one power of two, 2^e, by multiples below 2^64. The exact
// difference of two such values (a >= b) is again such a multiple, so the
// extended format holds it exactly, and its one rounding to a Real is the
// plain subtraction's correctly rounded result. That result is a multiple of
// 2^e too, no larger than `a`, and a swap keeps the pair: every step of the
// loop keeps the condition. Whole numbers below 2^64, as D always has after
// rounding down, are the common case.
bool PlainDifferencesSuffice(Real a, Real b) {
  if (!std::isfinite(a) || !std::isfinite(b) || a <= 0 || b <= 0) return false;
  const int grid = std::min(LowestBitExponent(a), LowestBitExponent(b));
  return std::ilogb(std::max(a, b)) - grid < kExtendedSignificandBits;
}

// a - b where PlainDifferencesSuffice holds for the loop.
Real PlainDifference(Real a, Real b) { return a - b; }

// a - b for a >= b >= 0, carried in extended precision and rounded once to a
// Real, as the step's rule has it. Where the plain difference is exact (its
// rounding error, found exactly by the two-sum formula, is 0) it is that
// value; only an inexact difference, which rounding twice may change, takes
// the slower extended path. The store cannot fail: the difference lies in
// 0..a, so none of the checks of StoreReal are needed.
Real RoundedDifference(Real a, Real b) {
  const Real difference = a - b;
  if ((a - difference) - b == 0) return difference;
  return static_cast<Real>(static_cast<Extended>(a) - b);
}

// One step of the reduction, with `difference` as its subtraction; the two
// values and the divisor are held by value, so that the console's run keeps
// them in registers.
template <Real (*difference)(Real, Real)>
struct ReductionStep {
  Real a;
  Real b;
  Real divisor = 0;

  // The most common step: the values are never below 0, so a larger `a`
  // and a `b` above 0 leave only the subtraction, tested with two
  // comparisons rather than three. The test is `b > 0` rather than
  // `b != 0` (the same for such values): an ordered comparison, which needs
  // no second test for an unordered result, as `!=` does on x86-64 and in
  // the browsers' code for WebAssembly. It makes the loop about 7 % faster
  // natively and 10 to 15 % in two of the three browser engines. True when
  // it was that step; otherwise nothing changed.
  bool TakeCommonStep() {
    if (a > b && b > 0) {
      a = difference(a, b);
      return true;
    }
    return false;
  }

  // Any other step, where TakeCommonStep refused: a zero test, a swap or a
  // subtraction; true when the divisor is found.
  bool TakeOtherStep() {
    if (a == 0) {
      divisor = b;
      return true;
    }
    if (b == 0) {
      divisor = a;
      return true;
    }
    if (a < b) {
      std::swap(a, b);
    } else {
      a = difference(a, b);
    }
    return false;
  }
};

// The steps after the warnings, with `difference` as the step's subtraction.
template <Real (*difference)(Real, Real)>
DivisorResult ReduceWithDots(TextConsole& console, Real a, Real b) {
  ReductionStep<difference> step{a, b};
  const TextConsole::DotStepsEnd end = console.RunDotSteps(step);
  return DivisorResult{step.divisor, end == TextConsole::DotStepsEnd::kEsc, step.a, step.b};
}

}  // namespace

DivisorResult GreatestCommonDivisor(TextConsole& console, Real a, Real b) {
  // Warnings ask the user to press Esc; the dots would scroll them off at once.
  if (PrintWarnings(console, a, b)) console.ShowAndHold(kWarningHold);
  // Each step: a poll (Esc stops), a dot, then a zero test, a swap or a
  // subtraction. Where the plain subtraction is proved to round as the
  // extended one does for the whole loop, the step needs no test of its
  // difference.
  if (PlainDifferencesSuffice(a, b)) return ReduceWithDots<PlainDifference>(console, a, b);
  return ReduceWithDots<RoundedDifference>(console, a, b);
}

MultipleResult LeastCommonMultiple(TextConsole& console, Real a, Real b) {
  // What the product is divided by when Esc stopped the divisor loop: a
  // negative stand-in, which makes the multiple negative.
  constexpr Real kAbortedDivisor = -222;
  const DivisorResult loop = GreatestCommonDivisor(console, a, b);
  const Real divisor = loop.aborted ? kAbortedDivisor : loop.divisor;
  return MultipleResult{StoreReal(Divide(static_cast<Extended>(a) * b, divisor)), loop.aborted};
}

}  // namespace quantoramics
