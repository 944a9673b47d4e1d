// A whole number of any size: the exact quantities of the power's rounding
// and of the base conversion of whole numbers.
#ifndef QUANTORAMICS_ARITHMETIC_BIG_INTEGER_H_
#define QUANTORAMICS_ARITHMETIC_BIG_INTEGER_H_

#include <boost/multiprecision/cpp_int.hpp>

namespace quantoramics {

// Boost.Multiprecision's whole number, which grows as it needs to.
using BigInteger = boost::multiprecision::cpp_int;

}  // namespace quantoramics

#endif  // QUANTORAMICS_ARITHMETIC_BIG_INTEGER_H_
