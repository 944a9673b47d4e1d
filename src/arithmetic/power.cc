// The correctly rounded power: the exact power where it is formed exactly,
// else bounds or approximations made finer until their roundings agree.
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "arithmetic/error_code.h"
#include "arithmetic/real.h"
#include "arithmetic/x87_value.h"

namespace quantoramics {

namespace {

// Results whose binary logarithm lies outside these bounds are decided by an
// estimate: above, beyond the Real range; below, under half the smallest x87
// subnormal and so 0.
constexpr long kSurelyBeyondReal = 1026;
constexpr long kSurelyZero = -16448;

// Whole powers whose exact value has at most this many bits are formed
// exactly. Every power that is an x87 value or lies halfway between two has
// far fewer, as has every row of the binomial table.
constexpr long kExactBits = 20000;

// A float of `Bits` bits with an exponent range wide enough for any
// intermediate value here.
template <unsigned Bits>
using Wide = boost::multiprecision::number<
    boost::multiprecision::cpp_bin_float<Bits, boost::multiprecision::digit_base_2>,
    boost::multiprecision::et_off>;

// An exact dyadic value: (-1)^negative * odd * 2^exponent, where odd is an
// odd number, or 0 for a zero.
struct Dyadic {
  bool negative = false;
  BigInteger odd;
  long exponent = 0;
};

// `value`, a finite Extended, exactly.
Dyadic ToDyadic(Extended value) {
  const X87Value parts = Decompose(value);
  Dyadic result{parts.negative, BigInteger(parts.significand), parts.exponent};
  if (result.odd != 0) {
    const auto zeros = lsb(result.odd);
    result.odd >>= zeros;
    result.exponent += static_cast<long>(zeros);
  }
  return result;
}

// `value` exactly in a float of `Bits` >= 64 bits.
template <unsigned Bits>
Wide<Bits> ToWide(const Dyadic& value) {
  Wide<Bits> result = ldexp(Wide<Bits>(value.odd), static_cast<int>(value.exponent));
  return value.negative ? Wide<Bits>(-result) : result;
}

// The binary logarithm of |base ^ exponent|, close enough to sort out the
// results far beyond either end of the range.
double LogOfMagnitude(const Dyadic& base, const Dyadic& exponent) {
  const Wide<128> magnitude = ldexp(Wide<128>(base.odd), static_cast<int>(base.exponent));
  const Wide<128> logarithm = log2(magnitude) * abs(ToWide<128>(exponent)) *
                              (exponent.negative ? -1 : 1);
  return logarithm.convert_to<double>();
}

// The magnitude of a whole number, whose Dyadic exponent is 0 or more.
BigInteger WholeValue(const Dyadic& whole) { return whole.odd << whole.exponent; }

// A positive value mantissa * 2^exponent.
struct Scaled {
  BigInteger mantissa;
  long exponent = 0;
};

// A lower and an upper bound of a positive value.
struct Bounds {
  Scaled low;
  Scaled high;
};

// `value` with its mantissa cut to `bits` bits, rounded down or up.
Scaled Cut(Scaled value, long bits, bool up) {
  const long excess = static_cast<long>(msb(value.mantissa)) + 1 - bits;
  if (excess <= 0) return value;
  BigInteger cut = value.mantissa >> excess;
  if (up && (cut << excess) != value.mantissa) ++cut;
  return {std::move(cut), value.exponent + excess};
}

// The product of `a` and `b`, cut to `bits` bits, down or up.
Scaled Multiply(const Scaled& a, const Scaled& b, long bits, bool up) {
  return Cut({a.mantissa * b.mantissa, a.exponent + b.exponent}, bits, up);
}

// The bounds of the product of two bounded values: the lower bounds
// multiplied and cut down, the upper bounds multiplied and cut up.
Bounds Multiply(const Bounds& a, const Bounds& b, long bits) {
  return {Multiply(a.low, b.low, bits, false), Multiply(a.high, b.high, bits, true)};
}

// Bounds of odd^power * 2^(exponent * power) by repeated squaring, each step
// cut outwards to `bits` bits.
Bounds PowerBounds(const Dyadic& base, const BigInteger& power, long bits) {
  Bounds result{{1, 0}, {1, 0}};
  Bounds square{{base.odd, base.exponent}, {base.odd, base.exponent}};
  for (unsigned i = 0, top = msb(power); i <= top; ++i) {
    if (bit_test(power, i)) result = Multiply(result, square, bits);
    if (i == top) break;
    square = Multiply(square, square, bits);
  }
  return result;
}

// base ^ exponent for a whole exponent, rounded once. Small powers are formed
// exactly; larger ones are never an x87 value nor halfway between two, so
// bounds of the exact power, narrowed until both round alike, give the one
// rounding of the exact value.
X87Value WholePower(const Dyadic& base, const Dyadic& exponent) {
  const BigInteger power = WholeValue(exponent);
  const bool negative = base.negative && bit_test(power, 0);
  const long odd_bits = static_cast<long>(msb(base.odd)) + 1;
  if (power <= kExactBits / odd_bits) {
    const unsigned count = power.convert_to<unsigned>();
    const BigInteger exact = pow(base.odd, count);
    const long scale = base.exponent * static_cast<long>(count);
    return exponent.negative ? RoundToX87(1, exact, -scale, negative)
                             : RoundToX87(exact, 1, scale, negative);
  }
  // The exact power is neither an x87 value nor halfway between two: its odd
  // part has more than the 65 bits of either (a power of two this large lies
  // far outside the range, decided by the estimate). So bounds narrow enough
  // to round alike always come, and the loop ends.
  assert(base.odd != 1);
  for (long bits = 128;; bits *= 2) {
    const Bounds bounds = PowerBounds(base, power, bits);
    X87Value low;
    X87Value high;
    if (exponent.negative) {  // 1 / high .. 1 / low
      low = RoundToX87(1, bounds.high.mantissa, -bounds.high.exponent, negative);
      high = RoundToX87(1, bounds.low.mantissa, -bounds.low.exponent, negative);
    } else {
      low = RoundToX87(bounds.low.mantissa, 1, bounds.low.exponent, negative);
      high = RoundToX87(bounds.high.mantissa, 1, bounds.high.exponent, negative);
    }
    if (low == high) return low;
  }
}

// The 2^levels-th root of `value` when it is a whole number, else 0.
BigInteger WholeRoot(BigInteger value, long levels) {
  for (long i = 0; i < levels && value != 1; ++i) {
    const BigInteger root = sqrt(value);
    if (root * root != value) return 0;
    value = root;
  }
  return value;
}

// base ^ exponent for a fractional exponent and a positive base, when it is
// a dyadic value: exponent = odd / 2^j is a whole power of the base's 2^j-th
// root when that root is dyadic. Nothing otherwise.
std::optional<X87Value> DyadicRootPower(const Dyadic& base, const Dyadic& exponent) {
  assert(base.odd != 1 || base.exponent != 0);  // 1 ^ exponent is decided before
  const long levels = -exponent.exponent;  // exponent = odd / 2^levels
  // The root is dyadic only when 2^levels divides the base's power of two and
  // its odd part is a 2^levels-th power. With the odd part below 2^64 and the
  // power of two below 2^15 in magnitude, that takes the base 1 from 63
  // levels on (and long before).
  if (levels >= 63) return std::nullopt;
  const long root_count = 1L << levels;
  if (base.exponent % root_count != 0) return std::nullopt;
  const BigInteger root = WholeRoot(base.odd, levels);
  if (root == 0) return std::nullopt;
  const Dyadic root_base{false, root, base.exponent / root_count};
  const Dyadic whole{exponent.negative, exponent.odd, 0};
  return WholePower(root_base, whole);
}

// A power rounded once from an approximation, and whether the
// approximation's whole error bound rounds the same way, which makes the
// rounding that of the exact value.
struct RoundedApproximation {
  X87Value value;
  bool certain = false;
};

// exp(exponent * log(base)) with `Bits` bits, rounded once. Boost's
// logarithm and exponential are good to a few units in their last place;
// the error bound allows 2^47 such units: the 2^15 by which the product
// exponent * log(base) (at most 11400 in magnitude in range) multiplies the
// logarithm's error, and a wide margin over the rest.
template <unsigned Bits>
RoundedApproximation Transcendental(const Dyadic& base, const Dyadic& exponent) {
  const Wide<Bits> value = exp(ToWide<Bits>(exponent) * log(ToWide<Bits>(base)));
  int binary_exponent = 0;
  const Wide<Bits> fraction = frexp(value, &binary_exponent);
  const BigInteger mantissa = ldexp(fraction, static_cast<int>(Bits)).template convert_to<BigInteger>();
  const BigInteger error = (mantissa >> (Bits - 48)) + 1;
  const long scale = static_cast<long>(binary_exponent) - static_cast<long>(Bits);
  const X87Value low = RoundToX87(mantissa - error, 1, scale, false);
  const X87Value high = RoundToX87(mantissa + error, 1, scale, false);
  return {RoundToX87(mantissa, 1, scale, false), low == high};
}

// base ^ exponent for a fractional exponent and a positive base. A value that
// is not dyadic is never an x87 value nor halfway between two, so a wide
// enough approximation decides its rounding.
X87Value FractionalPower(const Dyadic& base, const Dyadic& exponent) {
  if (const auto root_power = DyadicRootPower(base, exponent)) return *root_power;
  if (const auto power = Transcendental<192>(base, exponent); power.certain) return power.value;
  if (const auto power = Transcendental<384>(base, exponent); power.certain) return power.value;
  if (const auto power = Transcendental<768>(base, exponent); power.certain) return power.value;
  // Uncertain at 1536 bits would mean a value within 2^-1488 of its own size
  // from a halfway point between x87 values; the closest of the 2^160 or so
  // operand pairs is expected near 2^-225.
  const RoundedApproximation power = Transcendental<1536>(base, exponent);
  assert(power.certain);
  return power.value;
}

bool IsInfinite(Extended value) { return value == value * 2 && value != 0; }

}  // namespace

Extended Power(Extended base, Extended exponent) {
  if (IsNotANumber(base) || IsNotANumber(exponent) || IsInfinite(base) || IsInfinite(exponent)) {
    Raise(ErrorCode::kOverflow);
  }
  if (exponent == 0) return 1;
  const bool whole = Floor(exponent) == exponent;
  if (base == 0) {
    if (exponent < 0) Raise(ErrorCode::kIllegalFunctionCall);
    return 0;
  }
  if (base < 0 && !whole) Raise(ErrorCode::kIllegalFunctionCall);
  const Dyadic b = ToDyadic(base);
  const Dyadic e = ToDyadic(exponent);
  const bool negative = b.negative && whole && e.exponent == 0 && bit_test(e.odd, 0);
  if (b.odd == 1 && b.exponent == 0) return negative ? -1 : 1;
  const double estimate = LogOfMagnitude(b, e);
  if (estimate > kSurelyBeyondReal) Raise(ErrorCode::kOverflow);
  if (estimate < kSurelyZero) return negative ? -Extended(0) : Extended(0);
  const X87Value value = whole ? WholePower(b, e) : FractionalPower(b, e);
  const Extended result = ToExtended(value);
  // Too large means beyond what the store would round to a finite Real, the
  // same line StoreReal draws.
  if (std::isinf(static_cast<Real>(result))) Raise(ErrorCode::kOverflow);
  return result;
}

Extended PowerOfTen(long exponent) {
  // 10^4932 is the largest power of ten below the x87 maximum; 10^-4951 is
  // below half the smallest subnormal.
  if (exponent > 4932) return ToExtended(X87Value{false, true, 0, 0});
  if (exponent < -4951) return 0;
  const unsigned count = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
  const BigInteger power = pow(BigInteger(10), count);
  return ToExtended(exponent < 0 ? RoundToX87(1, power, 0, false) : RoundToX87(power, 1, 0, false));
}

}  // namespace quantoramics
