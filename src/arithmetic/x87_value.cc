#include "arithmetic/x87_value.h"

#include <algorithm>
#include <cmath>

namespace quantoramics {

namespace {

constexpr long kLastPlaceOfSmallest = -16445;  // the unit of the smallest subnormal
constexpr long kTopLimit = 16384;              // magnitudes from 2^16384 are infinite
constexpr int kSignificandBits = 64;

}  // namespace

X87Value RoundToX87(const BigInteger& numerator, const BigInteger& denominator, long scale,
                    bool negative) {
  X87Value result;
  result.negative = negative;
  if (numerator == 0) return result;
  // A quotient of 66 or 67 bits: the 64 kept, a rounding bit and more below
  // it, with what the division leaves as the sticky part.
  const long shift = 66 - (static_cast<long>(msb(numerator)) - static_cast<long>(msb(denominator)));
  BigInteger quotient;
  BigInteger remainder;
  if (shift >= 0) {
    divide_qr(BigInteger(numerator << shift), denominator, quotient, remainder);
  } else {
    divide_qr(numerator, BigInteger(denominator << -shift), quotient, remainder);
  }
  const long unit = scale - shift;  // the value is (quotient + fraction) * 2^unit
  const long top = static_cast<long>(msb(quotient));
  // Bits to drop: down to 64 significant ones, or fewer where the value is
  // subnormal. The kept part is never above 64 bits, the dropped at least 2.
  const long drop = std::max(top + 1 - kSignificandBits, kLastPlaceOfSmallest - unit);
  if (drop > top + 1) return result;  // below half the smallest subnormal: 0
  const BigInteger kept = quotient >> drop;
  const BigInteger rest = quotient - (kept << drop);
  const BigInteger half = BigInteger(1) << (drop - 1);
  BigInteger rounded = kept;
  if (rest > half || (rest == half && (remainder != 0 || bit_test(kept, 0)))) ++rounded;
  if (rounded == 0) return result;  // at most half the smallest subnormal: 0
  long exponent = unit + drop;
  if (msb(rounded) >= kSignificandBits) {  // rounded up to the next power of two
    rounded >>= 1;
    ++exponent;
  }
  if (static_cast<long>(msb(rounded)) + exponent >= kTopLimit) {
    result.infinite = true;
    return result;
  }
  result.significand = rounded.convert_to<std::uint64_t>();
  result.exponent = exponent;
  return result;
}

#ifdef QUANTORAMICS_EXTENDED_IN_SOFTWARE

X87Value Decompose(Extended value) {
  X87Value result;
  result.negative = value < 0;
  if (value == 0) return result;
  int exponent = 0;
  const SoftwareExtended::Number fraction = frexp(abs(value.number()), &exponent);
  result.significand = ldexp(fraction, kSignificandBits).convert_to<std::uint64_t>();
  result.exponent = exponent - kSignificandBits;
  return result;
}

Extended ToExtended(const X87Value& value) {
  using Number = SoftwareExtended::Number;
  Number magnitude = value.infinite ? std::numeric_limits<Number>::infinity()
                                    : ldexp(Number(value.significand), static_cast<int>(value.exponent));
  return Extended(value.negative ? Number(-magnitude) : magnitude);
}

#else

X87Value Decompose(Extended value) {
  X87Value result;
  result.negative = std::signbit(value);
  if (value == 0) return result;
  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(value), &exponent);
  result.significand = static_cast<std::uint64_t>(std::ldexp(fraction, kSignificandBits));
  result.exponent = exponent - kSignificandBits;
  return result;
}

Extended ToExtended(const X87Value& value) {
  // Exact: the significand has at most 64 bits and lies on the grid of its
  // binade, subnormal ones included.
  const long double magnitude =
      value.infinite ? HUGE_VALL
                     : std::ldexp(static_cast<long double>(value.significand), static_cast<int>(value.exponent));
  return value.negative ? -magnitude : magnitude;
}

#endif

}  // namespace quantoramics
