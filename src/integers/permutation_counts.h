// The two counts of choice C, each walked step by step so that large counts
// carry the rounding of that exact order of steps.
#ifndef QUANTORAMICS_INTEGERS_PERMUTATION_COUNTS_H_
#define QUANTORAMICS_INTEGERS_PERMUTATION_COUNTS_H_

#include "arithmetic/real.h"

namespace quantoramics {

// The number of orderings of `r` things out of `n`, n! / (n - r)!, rounded to
// the nearest whole number (halves up). `d` is n - r, or 1 when n = r. Each
// step x = (x * a) / b is carried in extended precision and rounded once when
// stored. Raises ErrorCode 6 when a step's result is beyond the Real range
// and ErrorCode 11 or 6 for a division by a zero `d`.
Real PermutationCount(Real n, Real r, Real d);

// The number of selections of `r` things out of `n`, n! / (r! (n - r)!),
// rounded as PermutationCount is; `d` as there. Raises ErrorCode 11 for r = 0
// with n not 0, ErrorCode 6 for n = r = 0 and for a step beyond the Real
// range.
Real CombinationCount(Real n, Real r, Real d);

}  // namespace quantoramics

#endif  // QUANTORAMICS_INTEGERS_PERMUTATION_COUNTS_H_
