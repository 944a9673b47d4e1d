// The factorial of the lottery dialogue.
#ifndef QUANTORAMICS_PROBABILITY_LOTTERY_FACTORIAL_H_
#define QUANTORAMICS_PROBABILITY_LOTTERY_FACTORIAL_H_

#include "arithmetic/real.h"

namespace quantoramics {

// x! for a whole x >= 0. Starts from x itself and multiplies by x - 1, x - 2,
// ... while the factor is 2 or more, each product rounded to a Real, so any
// other x below 2 gives x unchanged (-3 gives -3, 0.5 gives 0.5) and 3.5 gives
// 3.5 * 2.5. 0 and 1 give 1. Raises ErrorCode 6 when a product passes the
// largest Real (from 171 on for whole x).
Real LotteryFactorial(Real x);

}  // namespace quantoramics

#endif  // QUANTORAMICS_PROBABILITY_LOTTERY_FACTORIAL_H_
