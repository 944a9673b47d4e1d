#include "integers/divisor_loop.h"

#include <chrono>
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

// a - b for a >= b >= 0, carried in extended precision and rounded once to a
// Real, as the step's rule has it. Where the plain difference is exact (its
// rounding error, found exactly by the two-sum formula, is 0) it is that
// value; only an inexact difference, which rounding twice may change, takes
// the slower extended path. The store cannot fail: the difference lies in
// 0..a, so none of the checks of StoreReal are needed.
inline Real Difference(Real a, Real b) {
  const Real difference = a - b;
  if ((a - difference) - b == 0) return difference;
  return static_cast<Real>(static_cast<Extended>(a) - b);
}

// The arithmetic of one step after its dot: true when a value is 0, with the
// other one, the divisor, in `divisor`; otherwise swaps a smaller `a` with
// `b` or subtracts `b` from `a`.
inline bool Reduce(Real& a, Real& b, Real& divisor) {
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
    a = Difference(a, b);
  }
  return false;
}

}  // namespace

void GreatestCommonDivisor(TextConsole& console, Real& caller_a, Real& caller_b, Real& result) {
  // Warnings ask the user to press Esc; the dots would scroll them off at once.
  if (PrintWarnings(console, caller_a, caller_b)) console.ShowAndHold(kWarningHold);
  // The loop works on copies of a and b that stay in registers: worked on in
  // place, they would be read back from memory after every dot (a character
  // store may alias anything), which lengthens the chain of subtractions that
  // sets the loop's speed. The caller gets back what the reduction reached
  // when the loop ends; a failure abandons the caller, so it needs nothing.
  Real a = caller_a;
  Real b = caller_b;
  Real divisor = 0;
  const auto finish = [&](Real value) {
    caller_a = a;
    caller_b = b;
    result = value;
  };
  // Every step polls one key, prints one dot, then tests for a zero, swaps
  // or subtracts, as the plain step below does. Most steps run inside quiet
  // runs instead, which keep the run's count of steps in a register beside
  // a and b. It stays exact because the console gives a run only as many
  // steps as can touch nothing but the cells of the cursor's row: their
  // polls find the queue empty without asking the host (the queue changes
  // only when the host is asked), and their dots fit into the row (a dot
  // changes only its own cell until the row is full). Such a step's poll is
  // a count and its dot a store into the row's next cell; the console takes
  // back the count of polls and the cursor when the run ends, before the
  // host or anything else can look at them, so everything is as after as
  // many plain steps. A step with a key waiting, or with the host due to be
  // asked, is a plain one.
  for (;;) {
    const TextConsole::QuietRun run = console.BeginQuietRun();
    if (run.length == 0) {
      const KeyText key = console.PollKey();
      if (!key.empty() && key.first() == code::kEsc) return finish(AbortedResult);
      console.PrintText(".");
      if (Reduce(a, b, divisor)) return finish(divisor);
      continue;
    }
    const Cell dot{'.', console.attribute()};
    int steps = 0;
    while (steps < run.length) {
      run.cells[steps++] = dot;
      if (Reduce(a, b, divisor)) {
        console.EndQuietRun(steps);
        return finish(divisor);
      }
    }
    console.EndQuietRun(steps);
  }
}

void LeastCommonMultiple(TextConsole& console, Real& a, Real& b, Real& result) {
  const Real first = a;
  const Real second = b;
  Real divisor = 0;
  GreatestCommonDivisor(console, a, b, divisor);
  result = StoreReal(Divide(static_cast<Extended>(first) * second, divisor));
}

}  // namespace quantoramics
