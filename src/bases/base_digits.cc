#include "bases/base_digits.h"

#include <cmath>

#include "arithmetic/error_code.h"

namespace quantoramics {

void StoreDigit(DigitStore& store, int index, Real value) {
  if (index < 0 || index > kLastStoreIndex) Raise(ErrorCode::kSubscriptOutOfRange);
  store[index] = value;
}

Real ValueOfDigits(const DigitStore& digits, int count, Real base) {
  if (count < 1 || count > kLastStoreIndex) Raise(ErrorCode::kSubscriptOutOfRange);
  Real value = digits[1];
  for (int i = 2; i <= count; ++i) {
    value = StoreReal(static_cast<Extended>(value) * base + digits[i]);
  }
  return value;
}

namespace {

// The character code of the result digit `digit` in `mode`, rounded to the
// nearest whole number, halves to even. Raises ErrorCode 6 outside
// -32768..32767 and ErrorCode 5 for a code outside 0..255.
int ResultCharacterCode(Real digit, ConversionMode mode) {
  Real code = 0;
  if (mode == ConversionMode::kFun) {
    code = StoreReal(static_cast<Extended>(digit) + kFunOffset);
  } else {
    // A digit between 9 and 10 meets both tests; the letter's code wins.
    if (digit < 10) code = StoreReal(static_cast<Extended>(digit) + kNumeralOffset);
    if (digit > 9) code = StoreReal(static_cast<Extended>(digit) + kLetterOffset);
  }
  const int whole = ToSmallInteger(code);
  if (whole < 0 || whole > 255) Raise(ErrorCode::kIllegalFunctionCall);
  return whole;
}

// Divides `value` (not negative) by `base` until nothing is left, storing
// each remainder; gives how many were stored.
int StoreRemainders(Real value, Real base, DigitStore& remainders) {
  int count = 0;
  Real rest = value;
  while (rest != 0) {
    const Real quotient = StoreReal(Floor(Divide(rest, base)));
    const Real remainder = StoreReal(rest - static_cast<Extended>(quotient) * base);
    ++count;
    StoreDigit(remainders, count, remainder);
    rest = quotient;
  }
  return count;
}

}  // namespace

std::string ResultText(const DigitStore& remainders, int count, ConversionMode mode,
                       bool negative) {
  std::string result(kResultLength, ' ');
  for (int i = 1; i <= count; ++i) {
    const int position = count - i + 1;
    const int code = ResultCharacterCode(remainders[i], mode);
    if (position > kResultLength) Raise(ErrorCode::kIllegalFunctionCall);
    result[position - 1] = static_cast<char>(code);
  }
  result.erase(result.find_last_not_of(' ') + 1);
  return negative ? "-" + result : result;
}

std::string DigitsInBase(Real value, Real target_base, ConversionMode mode,
                         DigitStore& remainders) {
  // Floor division of a negative value never reaches 0 (it stays at -1), so
  // the magnitude is converted and the sign written in front.
  const int count = StoreRemainders(std::fabs(value), target_base, remainders);
  return ResultText(remainders, count, mode, value < 0);
}

}  // namespace quantoramics
