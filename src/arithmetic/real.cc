#include "arithmetic/real.h"

#include <cmath>

#include "arithmetic/error_code.h"

namespace quantoramics {

Real StoreReal(Extended value) {
  if (std::isnan(value)) Raise(ErrorCode::kOverflow);
  const Real stored = static_cast<Real>(value);
  if (std::isinf(stored)) Raise(ErrorCode::kOverflow);
  return stored;
}

Extended Divide(Extended dividend, Extended divisor) {
  if (std::isnan(dividend) || std::isnan(divisor)) Raise(ErrorCode::kOverflow);
  if (divisor == 0) {
    Raise(dividend == 0 ? ErrorCode::kOverflow : ErrorCode::kDivisionByZero);
  }
  return dividend / divisor;
}

int ToSmallInteger(Real value) {
  if (std::isnan(value)) Raise(ErrorCode::kOverflow);
  const Real whole = std::nearbyint(value);  // the default mode: halves to even
  if (whole < -32768 || whole > 32767) Raise(ErrorCode::kOverflow);
  return static_cast<int>(whole);
}

Extended Power(Extended base, Extended exponent) {
  if (std::isnan(base) || std::isnan(exponent)) Raise(ErrorCode::kOverflow);
  if (exponent == 0) return 1;
  if (base == 0) {
    if (exponent < 0) Raise(ErrorCode::kIllegalFunctionCall);
    return 0;
  }
  if (base < 0 && std::floor(exponent) != exponent) {
    Raise(ErrorCode::kIllegalFunctionCall);
  }
  const Extended result = std::pow(base, exponent);
  // Too large means beyond what the store would round to a finite Real, the
  // same line StoreReal draws.
  if (std::isnan(result) || std::isinf(static_cast<Real>(result))) {
    Raise(ErrorCode::kOverflow);
  }
  return result;
}

}  // namespace quantoramics
