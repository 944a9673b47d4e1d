// Horner's rule and the repeated division in Real arithmetic, each step
// rounded as it is stored.
#include "bases/real_digits.h"

#include <cmath>

#include "arithmetic/error_code.h"

namespace quantoramics {

namespace {

// The remainders of dividing `magnitude` (not negative) by `base` until
// nothing is left: each quotient rounded down, each remainder what the
// quotient leaves of the dividend.
Remainders RemaindersOf(Real magnitude, Real base) {
  Remainders remainders;
  Real rest = magnitude;
  while (rest != 0) {
    const Real quotient = StoreReal(Floor(Divide(rest, base)));
    remainders.Append(StoreReal(rest - static_cast<Extended>(quotient) * base));
    rest = quotient;
  }
  return remainders;
}

}  // namespace

Real ValueOfDigits(const DigitStore& digits, int count, Real base) {
  if (count < 1 || count > kLastStoreIndex) Raise(ErrorCode::kSubscriptOutOfRange);
  Real value = digits[1];
  for (int i = 2; i <= count; ++i) {
    value = StoreReal(static_cast<Extended>(value) * base + digits[i]);
  }
  return value;
}

std::string DigitsInBase(Real value, Real target_base, ConversionMode mode) {
  // Floor division of a negative value never reaches 0 (it stays at -1), so
  // the magnitude is divided and the sign written in front.
  const Remainders remainders = RemaindersOf(std::fabs(value), target_base);
  return ResultText(remainders, mode, value < 0);
}

}  // namespace quantoramics
