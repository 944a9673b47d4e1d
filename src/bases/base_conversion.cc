// The base conversion dialogue: its questions, their tests, the digit
// reading and the report.
#include "bases/base_conversion.h"

#include <optional>
#include <string>
#include <string_view>

#include "bases/digit_stores.h"
#include "bases/real_digits.h"
#include "bases/whole_digits.h"
#include "console/key_choice.h"
#include "console/line_input.h"
#include "console/number_text.h"
#include "arithmetic/error_code.h"

namespace quantoramics {

namespace {

// The number as typed and its original base, once both passed their tests.
struct TypedNumber {
  std::string text;
  Real base = 0;
};

// A typed number whose every digit passed its test, ready to convert.
struct NumberToConvert {
  ConversionMode mode = ConversionMode::kSerious;
  std::string echo;  // the text as the report shows it, see EchoText
  Real base = 0;
  DigitStore digits{};  // the digit values, index 1 the leftmost character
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

// The code by which a character of the number is read: the codes from 'a'
// on ('a' to 'z' and every code after them) come down by 'a' - 'A', so that
// letters of either case read alike.
int ReadingCode(char character) {
  const int code = static_cast<unsigned char>(character);
  return code >= 'a' ? code - ('a' - 'A') : code;
}

// The number text as the report echoes it: every character replaced by the
// one of its reading code, so its letters show in upper case.
std::string EchoText(std::string_view text) {
  std::string echo;
  for (char character : text) echo += static_cast<char>(ReadingCode(character));
  return echo;
}

// The digit values of `number`, from index 1; nothing when a digit is too
// large for the base, after telling so (characters behind it are not read).
// Raises ErrorCode 9 for a text longer than the store.
std::optional<DigitStore> ReadDigits(TextConsole& console, ConversionMode mode,
                                     const TypedNumber& number) {
  // A fresh store for every number, so that a character without a digit
  // value of its own never brings back a digit of an earlier attempt.
  DigitStore digits{};
  const Real largest_digit = number.base - 1;
  for (int i = 1; i <= static_cast<int>(number.text.size()); ++i) {
    if (i > kLastStoreIndex) Raise(ErrorCode::kSubscriptOutOfRange);
    const int code = ReadingCode(number.text[i - 1]);
    if (mode == ConversionMode::kFun) {
      StoreDigit(digits, i, code - kFunOffset);
      if (digits[i] > largest_digit) {
        console.PrintLine("Digit too large for base entered.");
        return std::nullopt;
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
      return std::nullopt;
    }
    if (numeral && digits[i] > largest_digit) {
      console.PrintLine("Digit too large for base entered.");
      return std::nullopt;
    }
  }
  return digits;
}

// Asks for the mode, the number and its base until every digit of the
// number passes its test; a digit too large brings back the mode question.
NumberToConvert AskNumber(TextConsole& console) {
  for (;;) {
    const ConversionMode mode = AskMode(console);
    const TypedNumber typed = AskNumberAndBase(console, mode);
    const std::optional<DigitStore> digits = ReadDigits(console, mode, typed);
    if (digits) return {mode, EchoText(typed.text), typed.base, *digits};
  }
}

// Asks for the target base until it lies in 2..255; silent on a miss.
Real AskTargetBase(TextConsole& console) {
  for (;;) {
    console.PrintLine("Input target base (base to convert to).");
    const Real target_base = TextToReal(InputText(console));
    if (IsBase(target_base)) return target_base;
  }
}

// The number's digits in the target base: its value, then the repeated
// division. Whole bases and whole digits convert exactly, whatever the size
// of the value; a fractional base or digit keeps the Real arithmetic.
std::string ConvertedDigits(const NumberToConvert& number, Real target_base) {
  const int count = static_cast<int>(number.echo.size());
  if (IsWholeConversion(number.digits, count, number.base, target_base)) {
    const BigInteger value = WholeValueOfDigits(number.digits, count, BigInteger{number.base});
    return WholeDigitsInBase(value, BigInteger{target_base}, number.mode);
  }
  const Real value = ValueOfDigits(number.digits, count, number.base);
  return DigitsInBase(value, target_base, number.mode);
}

void PrintReport(TextConsole& console, const NumberToConvert& number, std::string_view result,
                 Real target_base) {
  console.PrintText("You entered ");
  console.PrintText(number.echo);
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
  console.ClearScreen();
  PrintExplanation(console);
  const NumberToConvert number = AskNumber(console);
  const Real target_base = AskTargetBase(console);
  const std::string result = ConvertedDigits(number, target_base);
  PrintReport(console, number, result, target_base);
}

}  // namespace quantoramics
