// Large lottery odds as a whole number with commas between groups of three.
#ifndef QUANTORAMICS_PROBABILITY_GROUP_THOUSANDS_H_
#define QUANTORAMICS_PROBABILITY_GROUP_THOUSANDS_H_

#include <string>

#include "arithmetic/real.h"

namespace quantoramics {

// `odds` rounded to a whole number (halves up) and written with a "," between
// groups of three digits, with no sign position: 1032 gives "1,032" and
// 13983816 gives "13,983,816". Meant for 1000 <= odds < 10000000272564224;
// from 10^16 on the exact digits of the whole number are grouped as well.
std::string GroupThousands(Real odds);

}  // namespace quantoramics

#endif  // QUANTORAMICS_PROBABILITY_GROUP_THOUSANDS_H_
