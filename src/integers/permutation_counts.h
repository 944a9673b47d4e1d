// The two counts of choice C, each walked step by step so that large counts
// carry the rounding of that exact order of steps.
#ifndef QUANTORAMICS_INTEGERS_PERMUTATION_COUNTS_H_
#define QUANTORAMICS_INTEGERS_PERMUTATION_COUNTS_H_

#include "arithmetic/real.h"

namespace quantoramics {

// The number of orderings of `r` things out of `n`, n! / (n - r)!, rounded to
// the nearest whole number (halves up). Walks n down over d = n - r down
// (d = 1 when n = r), each step x = (x * a) / b carried in extended precision
// and rounded once when stored. Raises ErrorCode 6 when n - r or a step's
// result is beyond the Real range.
Real PermutationCount(Real n, Real r);

// The number of selections of `r` things out of `n`, n! / (r! (n - r)!),
// walked and rounded as PermutationCount is. Raises ErrorCode 11 for r = 0
// with n not 0, ErrorCode 6 for n = r = 0 and, as PermutationCount, beyond
// the Real range.
Real CombinationCount(Real n, Real r);

}  // namespace quantoramics

#endif  // QUANTORAMICS_INTEGERS_PERMUTATION_COUNTS_H_
