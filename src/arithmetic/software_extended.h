// The x87 80-bit format in software, for platforms whose long double is some
// other format: a 64-bit binary significand, round to nearest with ties to
// even, and the x87 exponent range at the top.
#ifndef QUANTORAMICS_ARITHMETIC_SOFTWARE_EXTENDED_H_
#define QUANTORAMICS_ARITHMETIC_SOFTWARE_EXTENDED_H_

#include <boost/multiprecision/cpp_bin_float.hpp>
#include <compare>
#include <concepts>
#include <cstdint>
#include <ostream>

namespace quantoramics {

// A value of the x87 format held in Boost.Multiprecision's binary float.
//
// From 2^-16382 up every result is what x87 gives, bit for bit: the same
// values, the same rounding and the same overflow to infinity past the
// largest finite value. Below it x87 drops significand bits (its subnormals,
// down to 2^-16445, with 0 from half of that down) while this type keeps all
// 64 bits down to 2^-16446 and gives 0 below. Every x87 value is thus one of
// this type's; such a tiny value stored as a Real is 0 either way, and it
// has the same floor but right at 2^-16446. The program's
// expressions of Reals never come near that range: only a Power result can,
// and it is stored after one product with a Real.
class SoftwareExtended {
 public:
  // The backing type: exponent e means a magnitude in [2^e, 2^(e+1)).
  using Number = boost::multiprecision::number<
      boost::multiprecision::cpp_bin_float<64, boost::multiprecision::digit_base_2, void,
                                           std::int32_t, -16446, 16383>,
      boost::multiprecision::et_off>;

  SoftwareExtended() = default;
  // Exact: every double and every integer of up to 64 bits is a value.
  SoftwareExtended(double value) : value_(value) {}  // NOLINT: implicit like long double
  template <std::integral Integer>
  SoftwareExtended(Integer value) : value_(value) {}  // NOLINT: implicit like long double
  explicit SoftwareExtended(const Number& value) : value_(value) {}

  // Rounded once to the nearest double, ties to even, subnormals included;
  // infinite at and beyond 2^1024 after rounding.
  explicit operator double() const { return value_.convert_to<double>(); }

  // The backing value, for exact conversions.
  const Number& number() const { return value_; }

  friend SoftwareExtended operator+(const SoftwareExtended& a, const SoftwareExtended& b) {
    return SoftwareExtended(Sum(a.value_, b.value_));
  }
  friend SoftwareExtended operator-(const SoftwareExtended& a, const SoftwareExtended& b) {
    return SoftwareExtended(Sum(a.value_, -b.value_));
  }
  friend SoftwareExtended operator*(const SoftwareExtended& a, const SoftwareExtended& b) {
    return SoftwareExtended(a.value_ * b.value_);
  }
  friend SoftwareExtended operator/(const SoftwareExtended& a, const SoftwareExtended& b) {
    return SoftwareExtended(a.value_ / b.value_);
  }
  friend SoftwareExtended operator-(const SoftwareExtended& a) { return SoftwareExtended(-a.value_); }
  SoftwareExtended& operator+=(const SoftwareExtended& b) { return *this = *this + b; }
  SoftwareExtended& operator-=(const SoftwareExtended& b) { return *this = *this - b; }
  SoftwareExtended& operator*=(const SoftwareExtended& b) { return *this = *this * b; }
  SoftwareExtended& operator/=(const SoftwareExtended& b) { return *this = *this / b; }

  // IEEE comparisons: a NaN is unordered, -0 equals 0.
  friend bool operator==(const SoftwareExtended& a, const SoftwareExtended& b) {
    return a.value_ == b.value_;
  }
  friend std::partial_ordering operator<=>(const SoftwareExtended& a, const SoftwareExtended& b) {
    if (a.value_ < b.value_) return std::partial_ordering::less;
    if (a.value_ > b.value_) return std::partial_ordering::greater;
    if (a.value_ == b.value_) return std::partial_ordering::equivalent;
    return std::partial_ordering::unordered;
  }

  // The largest whole number not above `a`.
  friend SoftwareExtended Floor(const SoftwareExtended& a) {
    return SoftwareExtended(boost::multiprecision::floor(a.value_));
  }
  friend bool IsNotANumber(const SoftwareExtended& a) {
    return boost::multiprecision::isnan(a.value_);
  }
  friend std::ostream& operator<<(std::ostream& out, const SoftwareExtended& a) {
    return out << a.value_;
  }

 private:
  // a + b rounded once. Boost 1.74 rounds a sum wrongly when the exponents
  // are exactly 65 apart (its rule for the case ignores the low operand's
  // part below the last place); the sum is then formed exactly in a wider
  // float and rounded from there.
  static Number Sum(const Number& a, const Number& b) {
    const auto ea = a.backend().exponent();
    const auto eb = b.backend().exponent();
    if (ea > Number::backend_type::max_exponent || eb > Number::backend_type::max_exponent ||
        (ea - eb != 65 && eb - ea != 65)) {
      return a + b;  // a zero, infinity or NaN, or exponents not at that distance
    }
    using Wide = boost::multiprecision::number<
        boost::multiprecision::cpp_bin_float<192, boost::multiprecision::digit_base_2>,
        boost::multiprecision::et_off>;
    return Number(Wide(a) + Wide(b));
  }

  Number value_;
};

}  // namespace quantoramics

#endif  // QUANTORAMICS_ARITHMETIC_SOFTWARE_EXTENDED_H_
