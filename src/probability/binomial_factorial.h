// The factorial of the binomial odds table.
#ifndef QUANTORAMICS_PROBABILITY_BINOMIAL_FACTORIAL_H_
#define QUANTORAMICS_PROBABILITY_BINOMIAL_FACTORIAL_H_

#include "arithmetic/real.h"

namespace quantoramics {

// v! for a whole v >= 0. Starts from 1 and multiplies by v, v - 1, ... while
// the factor is 1 or more, each product rounded to a Real, so any v below 1
// gives 1 (-3 gives 1) and 2.5 gives 2.5 * 1.5. Raises ErrorCode 6 when a
// product passes the largest Real (from 171 on for whole v).
Real BinomialFactorial(Real v);

}  // namespace quantoramics

#endif  // QUANTORAMICS_PROBABILITY_BINOMIAL_FACTORIAL_H_
