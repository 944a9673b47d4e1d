// Values of the x87 80-bit format as sign, whole significand and power of
// two, and the one rounding of an exact quantity into that format.
#ifndef QUANTORAMICS_ARITHMETIC_X87_VALUE_H_
#define QUANTORAMICS_ARITHMETIC_X87_VALUE_H_

#include <cstdint>

#include "arithmetic/big_integer.h"
#include "arithmetic/real.h"

namespace quantoramics {

// (-1)^negative * significand * 2^exponent, or an infinity. A significand
// of 0 is a zero.
struct X87Value {
  bool negative = false;
  bool infinite = false;
  std::uint64_t significand = 0;
  long exponent = 0;

  friend bool operator==(const X87Value&, const X87Value&) = default;
};

// numerator / denominator * 2^scale, for numerator >= 0 and denominator > 0,
// rounded once to the x87 format: to nearest with ties to even, with x87's
// subnormals (the last place never below 2^-16445), and infinite when the
// rounded magnitude reaches 2^16384.
X87Value RoundToX87(const BigInteger& numerator, const BigInteger& denominator, long scale,
                    bool negative);

// The sign, significand and exponent of a finite `value`, exactly.
X87Value Decompose(Extended value);

// The Extended of `value`, exactly.
Extended ToExtended(const X87Value& value);

}  // namespace quantoramics

#endif  // QUANTORAMICS_ARITHMETIC_X87_VALUE_H_
