#include "bases/base_conversion.h"

#include <string>
#include <string_view>

#include "bases/base_digits.h"
#include "bases/whole_digits.h"
#include "console/key_choice.h"
#include "console/line_input.h"
#include "console/number_text.h"
#include "arithmetic/error_code.h"

namespace quantoramics {

namespace {

// The working stores of one conversion; they live on the dialogue's frame,
// so they are given back on every way out, the error trap's included.
struct ConversionStores {
  DigitStore digits{};
  DigitStore remainders{};
};

// The number as typed and its original base, once both passed their tests.
struct TypedNumber {
  std::string text;
  Real base = 0;
};

constexpr Real kLowestBase = 2;
constexpr Real kHighestBase = 255;

// The code of the first character of `text`. Raises ErrorCode 5 for the
// empty text, which has no character to take the code of.
int FirstCode(std::string_view text) {
  if (text.empty()) Raise(ErrorCode::kIllegalFunctionCall);
  return static_cast<unsigned char>(text.front());
}

bool InRange(int code, int lowest, int highest) { return code >= lowest && code <= highest; }

bool IsBase(Real base) { return base >= kLowestBase && base <= kHighestBase; }

void PrintExplanation(TextConsole& console) {
  console.PrintLine("There are two types of base conversions; serious and for fun.");
  console.PrintLine("Serious conversions include the numerals 0-9, such as hexadecimals.");
  console.PrintLine("Fun conversions use the English alphabet and start with A at 1 (@ = 0).");
  console.PrintLine("'Fun' conversions do not use the numerals 0-9.  The English alphabet is base");
  console.PrintLine("27.  Please do not use space or special characters in your original numbers.");
}

// Asks for the mode and waits for s or f in either case; other keys are
// ignored without a trace.
ConversionMode AskMode(TextConsole& console) {
  console.PrintLine("");
  console.PrintLine("Use which calculation method? S/F");
  return WaitForLetter(console, "sf") == 's' ? ConversionMode::kSerious : ConversionMode::kFun;
}

// Reads the number and its base until the first characters and the base's
// range pass. Both texts are read before either is tested; the first
// characters are judged by their codes as typed, the number's first.
TypedNumber AskNumberAndBase(TextConsole& console, ConversionMode mode) {
  const bool fun = mode == ConversionMode::kFun;
  const std::string_view complaint =
      fun ? "Something entered wrong. No numerals in FUN." : "Something entered wrong.";
  const int lowest_number_code = fun ? 'A' : '1';
  for (;;) {
    console.PrintLine("");
    console.PrintLine("Input # to be converted.");
    TypedNumber number;
    number.text = InputText(console);
    console.PrintLine("Input original base.");
    const std::string base_text = InputText(console);
    number.base = TextToReal(base_text);

    if (!InRange(FirstCode(number.text), lowest_number_code, 'z') ||
        !InRange(FirstCode(base_text), '1', 'z')) {
      console.PrintLine(complaint);
      continue;
    }
    if (!IsBase(number.base)) continue;
    return number;
  }
}

// Reads the digit values of `number` into `digits`, turning its lower-case
// letters and the codes above them into the codes 'a' - 'A' lower (so
// letters echo in upper case).
// Gives false after telling of a digit too large for the base; characters
// behind it are not read. Raises ErrorCode 9 for a text longer than the store.
bool ReadDigits(TextConsole& console, ConversionMode mode, TypedNumber& number,
                DigitStore& digits) {
  // Cleared for every number, so that a character without a digit value of
  // its own never brings back a digit of an earlier attempt.
  digits.fill(0);
  const Real largest_digit = number.base - 1;
  for (int i = 1; i <= static_cast<int>(number.text.size()); ++i) {
    if (i > kLastStoreIndex) Raise(ErrorCode::kSubscriptOutOfRange);
    char& character = number.text[i - 1];
    int code = static_cast<unsigned char>(character);
    if (code >= 'a') {
      code -= 'a' - 'A';
      character = static_cast<char>(code);
    }
    if (mode == ConversionMode::kFun) {
      StoreDigit(digits, i, code - kFunOffset);
      if (digits[i] > largest_digit) {
        console.PrintLine("Digit too large for base entered.");
        return false;
      }
      continue;
    }
    // kSerious: ':' to '@', between the numerals and the letters, have no
    // digit value and no test.
    const bool numeral = code <= '9';
    const bool letter = code >= 'A';
    if (numeral) StoreDigit(digits, i, code - kNumeralOffset);
    if (letter) StoreDigit(digits, i, code - kLetterOffset);
    if (letter && digits[i] > largest_digit) {
      console.PrintLine("");
      console.PrintLine("Digit too large for base entered.");
      return false;
    }
    if (numeral && digits[i] > largest_digit) {
      console.PrintLine("Digit too large for base entered.");
      return false;
    }
  }
  return true;
}

// Asks for the target base until it lies in 2..255; silent on a miss.
Real AskTargetBase(TextConsole& console) {
  for (;;) {
    console.PrintLine("Input target base (base to convert to).");
    const Real target_base = TextToReal(InputText(console));
    if (IsBase(target_base)) return target_base;
  }
}

// The number's digits in the target base: its value, then the repeated division.
// Whole bases and whole digits convert exactly, whatever the size of the
// value; a fractional base or digit keeps the Real arithmetic.
std::string ConvertedDigits(const TypedNumber& number, Real target_base, ConversionMode mode,
                            ConversionStores& stores) {
  const int count = static_cast<int>(number.text.size());
  if (IsWholeConversion(stores.digits, count, number.base, target_base)) {
    const BigInteger value = ValueOfDigits(stores.digits, count, BigInteger{number.base});
    return DigitsInBase(value, BigInteger{target_base}, mode, stores.remainders);
  }
  const Real value = ValueOfDigits(stores.digits, count, number.base);
  return DigitsInBase(value, target_base, mode, stores.remainders);
}

void PrintReport(TextConsole& console, const TypedNumber& number, std::string_view result,
                 Real target_base) {
  console.PrintText("You entered ");
  console.PrintText(number.text);
  console.PrintText(", base ");
  console.PrintNumber(number.base);
  console.PrintLine(".");
  console.PrintLine("");
  console.PrintText("This equals ");
  console.PrintText(result);
  console.PrintText(" base ");
  console.PrintNumber(target_base);
  console.PrintLine(".");
  console.PrintLine("");
  console.PrintLine("Any key to menu.");
  console.WaitForKey();
}

}  // namespace

void BaseConversionDialogue(TextConsole& console) {
  ConversionStores stores;
  console.ClearScreen();
  PrintExplanation(console);

  ConversionMode mode;
  TypedNumber number;
  do {
    mode = AskMode(console);
    number = AskNumberAndBase(console, mode);
  } while (!ReadDigits(console, mode, number, stores.digits));

  const Real target_base = AskTargetBase(console);
  const std::string result = ConvertedDigits(number, target_base, mode, stores);
  PrintReport(console, number, result, target_base);
}

}  // namespace quantoramics
