// The digit store's bounds and the writing of remainders as result text.
#include "bases/digit_stores.h"

#include "arithmetic/error_code.h"

namespace quantoramics {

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

}  // namespace

void StoreDigit(DigitStore& store, int index, Real value) {
  if (index < 0 || index > kLastStoreIndex) Raise(ErrorCode::kSubscriptOutOfRange);
  store[index] = value;
}

void Remainders::Append(Real remainder) {
  StoreDigit(store_, count_ + 1, remainder);
  ++count_;
}

std::string ResultText(const Remainders& remainders, ConversionMode mode, bool negative) {
  // The text is filled from its end: the least significant digit goes to
  // the last position, so a result too long fails at its first digit.
  std::string result(kResultLength, ' ');
  const int count = remainders.count();
  for (int i = 1; i <= count; ++i) {
    const int position = count - i + 1;
    const int code = ResultCharacterCode(remainders.at(i), mode);
    if (position > kResultLength) Raise(ErrorCode::kIllegalFunctionCall);
    result[position - 1] = static_cast<char>(code);
  }
  result.erase(result.find_last_not_of(' ') + 1);
  return negative ? "-" + result : result;
}

}  // namespace quantoramics
