// Horner's rule and the repeated division on whole numbers of any size.
#include "bases/whole_digits.h"

#include <cmath>
#include <limits>

#include "arithmetic/error_code.h"

namespace quantoramics {

namespace {

// The largest finite Real as a whole number: 2^1024 - 2^971.
const BigInteger& LargestReal() {
  static const BigInteger largest{std::numeric_limits<Real>::max()};
  return largest;
}

}  // namespace

// Infinity equals its own truncation, so the finite test is what keeps it out.
bool IsWhole(Real value) { return std::isfinite(value) && std::trunc(value) == value; }

bool IsWholeConversion(const DigitStore& digits, int count, Real base, Real target_base) {
  if (!IsWhole(base) || !IsWhole(target_base)) return false;
  // The second bound keeps the reads inside the store; a larger count is left for
  // WholeValueOfDigits to raise.
  for (int i = 1; i <= count && i <= kLastStoreIndex; ++i) {
    if (!IsWhole(digits[i])) return false;
  }
  return true;
}

BigInteger WholeValueOfDigits(const DigitStore& digits, int count, const BigInteger& base) {
  if (count < 1 || count > kLastStoreIndex) Raise(ErrorCode::kSubscriptOutOfRange);
  BigInteger value = 0;
  for (int i = 1; i <= count; ++i) {
    value = value * base + BigInteger{digits[i]};
    // Tested at every step, so the value cannot grow far past the limit, and by magnitude because
    // a character below '0' gives a negative digit.
    if (abs(value) > LargestReal()) Raise(ErrorCode::kOverflow);
  }
  return value;
}

std::string WholeDigitsInBase(const BigInteger& value, const BigInteger& target_base,
                              ConversionMode mode) {
  Remainders remainders;
  BigInteger rest = abs(value);
  BigInteger quotient, remainder;
  while (rest != 0) {
    divide_qr(rest, target_base, quotient, remainder);
    remainders.Append(remainder.convert_to<Real>());
    // The quotient becomes the next dividend without a copy, and divide_qr overwrites what the
    // swap leaves in it: 31 in base 16 stores 15, then 1, and ends at 0.
    rest.swap(quotient);
  }
  return ResultText(remainders, mode, value < 0);
}

}  // namespace quantoramics
