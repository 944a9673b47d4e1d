// The greatest common divisor by repeated subtraction, one dot per step and
// stoppable with Esc, and the least common multiple derived from it.
#ifndef QUANTORAMICS_INTEGERS_DIVISOR_LOOP_H_
#define QUANTORAMICS_INTEGERS_DIVISOR_LOOP_H_

#include "console/text_console.h"
#include "arithmetic/real.h"

namespace quantoramics {

// The result stored when the user stops the loop with Esc. Callers take any
// result below 0 as such a stop; no other result can be negative.
constexpr Real AbortedResult = -222;

// Finds the greatest common divisor of `a` and `b` (both above 0) by
// subtracting the smaller from the larger, working on `a` and `b` in place.
// First prints a warning line for each of the ratios 2000, 10000 and 20000
// that a / b or b / a exceeds, and when it printed any, has the console show
// them at once and keep them on view for about 1.5 seconds while the loop
// runs on behind them. Each step polls one key (Esc stores
// AbortedResult in `result` and returns; any other key is dropped), prints
// one dot, and then either finds a zero (storing the other value in
// `result`), swaps a smaller `a` with `b`, or subtracts `b` from `a`. Raises
// nothing; when a - b can no longer change `a`, only Esc ends the loop.
void GreatestCommonDivisor(TextConsole& console, Real& a, Real& b, Real& result);

// Stores in `result` the product of `a` and `b` (both above 0) divided by
// their GreatestCommonDivisor, which consumes `a` and `b` as it does. The
// product and quotient are carried in extended precision and stored once,
// so only a multiple beyond the Real range raises ErrorCode 6. After Esc the
// result is the product over AbortedResult, which is negative (and raises
// ErrorCode 6 if beyond the Real range).
void LeastCommonMultiple(TextConsole& console, Real& a, Real& b, Real& result);

}  // namespace quantoramics

#endif  // QUANTORAMICS_INTEGERS_DIVISOR_LOOP_H_
