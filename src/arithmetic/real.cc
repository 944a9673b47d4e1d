/*
 * Rounds, divides and narrows numbers, raising a Failure for operands or results it does not
 * accept.
 */
#include "arithmetic/real.h"

#include <cmath>

#include "arithmetic/error_code.h"

namespace quantoramics {

Real StoreReal(Extended value) {
  if (IsNotANumber(value)) Raise(ErrorCode::kOverflow);
  const Real stored = static_cast<Real>(value);
  // Tested after the narrowing, so a finite Extended too large for a Real raises too.
  if (std::isinf(stored)) Raise(ErrorCode::kOverflow);
  return stored;
}

Extended Divide(Extended dividend, Extended divisor) {
  if (IsNotANumber(dividend) || IsNotANumber(divisor)) Raise(ErrorCode::kOverflow);
  if (divisor == 0) {
    Raise(dividend == 0 ? ErrorCode::kOverflow : ErrorCode::kDivisionByZero);
  }
  return dividend / divisor;
}

int ToSmallInteger(Real value) {
  if (std::isnan(value)) Raise(ErrorCode::kOverflow);
  const Real whole = std::nearbyint(value);  // the default mode: halves to even
  // Tested after rounding: 32767.5 becomes 32768 and raises, while -32768.5 becomes -32768 and
  // passes.
  if (whole < -32768 || whole > 32767) Raise(ErrorCode::kOverflow);
  return static_cast<int>(whole);
}

}  // namespace quantoramics
