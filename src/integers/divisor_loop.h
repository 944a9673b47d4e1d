// The greatest common divisor by repeated subtraction, one dot per step and
// stoppable with Esc, and the least common multiple derived from it.
#ifndef QUANTORAMICS_INTEGERS_DIVISOR_LOOP_H_
#define QUANTORAMICS_INTEGERS_DIVISOR_LOOP_H_

#include "console/text_console.h"
#include "arithmetic/real.h"

namespace quantoramics {

// How the divisor loop ended.
struct DivisorResult {
  Real divisor = 0;      // the greatest common divisor; 0 when aborted
  bool aborted = false;  // Esc stopped the loop
  Real a = 0, b = 0;     // the two values as the reduction left them
};

// Finds the greatest common divisor of `a` and `b` (both above 0) by
// subtracting the smaller from the larger. First prints a warning line for
// each of the ratios 2000, 10000 and 20000 that a / b or b / a exceeds, and
// when it printed any, has the console show them at once and keep them on
// view for about 1.5 seconds while the loop runs on behind them. Each step
// polls one key (Esc ends the loop, aborted; any other key is dropped),
// prints one dot, and then either finds a zero (the other value is the
// divisor), swaps a smaller `a` with `b`, or subtracts `b` from `a`, the
// difference rounded once from extended precision. Raises nothing; when
// a - b can no longer change `a`, only Esc ends the loop.
DivisorResult GreatestCommonDivisor(TextConsole& console, Real a, Real b);

// The least common multiple of `a` and `b` (both above 0), or how Esc left it.
struct MultipleResult {
  Real multiple = 0;
  bool aborted = false;  // Esc stopped the divisor loop
};

// The product of `a` and `b` divided by their GreatestCommonDivisor, carried
// in extended precision and stored once, so only a multiple beyond the Real
// range raises ErrorCode 6. After Esc the product is still divided, by a
// negative stand-in for the divisor, and so a product too far beyond the
// Real range raises ErrorCode 6 then as well; the multiple is then negative.
MultipleResult LeastCommonMultiple(TextConsole& console, Real a, Real b);

}  // namespace quantoramics

#endif  // QUANTORAMICS_INTEGERS_DIVISOR_LOOP_H_
