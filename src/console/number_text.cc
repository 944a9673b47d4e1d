#include "console/number_text.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "arithmetic/error_code.h"

namespace quantoramics {

namespace {

// ---------------------------------------------------------------------------
// Printing

// The significant digits of a positive magnitude, d1 first (never '0'), and
// the decimal exponent of d1: the magnitude is d1.d2d3... x 10^exponent.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

constexpr int kPrintedDigits = 16;

// The first 17 significant digits of `magnitude` (finite, > 0), truncated,
// not rounded. The C library prints the exact binary value at any precision,
// so 31 digits rounded at the 31st are the exact 17 followed by 14 more,
// unless those 14 were all nines and the rounding carried into the first 17;
// that shows as 14 printed zeros, and then 770 digits, enough to hold every
// double exactly, settle it.
Decimal LeadingDigits(Real magnitude) {
  constexpr int kDigits = kPrintedDigits + 1;
  // A whole number below 2^64 is its own exact decimal expansion: its digits
  // followed by zeros, without the long printing that settles a carry.
  if (magnitude < 18446744073709551616.0 && magnitude == std::floor(magnitude)) {
    char whole[24];
    const char* end =
        std::to_chars(whole, whole + sizeof whole, static_cast<std::uint64_t>(magnitude)).ptr;
    const int count = static_cast<int>(end - whole);
    Decimal decimal;
    decimal.digits.assign(whole, static_cast<std::size_t>(std::min(count, kDigits)));
    decimal.digits.resize(kDigits, '0');
    decimal.exponent = count - 1;
    return decimal;
  }
  char buffer[800];  // "d." + 770 digits + "e-324" + NUL
  std::snprintf(buffer, sizeof buffer, "%.30e", magnitude);
  // buffer holds "d.ddd...e+XX": digit k (counted from 1) sits at index k for
  // k >= 2, the first one at index 0.
  bool carry_possible = true;
  for (int index = kDigits + 1; index <= 31; ++index) {
    if (buffer[index] != '0') carry_possible = false;
  }
  if (carry_possible) std::snprintf(buffer, sizeof buffer, "%.770e", magnitude);

  Decimal decimal;
  decimal.digits.push_back(buffer[0]);
  decimal.digits.append(buffer + 2, kDigits - 1);
  const char* exponent = std::strchr(buffer, 'e');
  decimal.exponent = std::atoi(exponent + 1);
  return decimal;
}

// `magnitude` (finite, > 0) rounded to 16 significant digits, a remainder of
// half a unit of the 16th digit or more going up, trailing zeros removed.
Decimal RoundedDigits(Real magnitude) {
  Decimal decimal = LeadingDigits(magnitude);
  const bool round_up = decimal.digits[kPrintedDigits] >= '5';
  decimal.digits.resize(kPrintedDigits);
  if (round_up) {
    int index = kPrintedDigits - 1;
    while (index >= 0 && decimal.digits[index] == '9') decimal.digits[index--] = '0';
    if (index >= 0) {
      ++decimal.digits[index];
    } else {  // 9999999999999999 became 10000000000000000
      decimal.digits.assign(1, '1');
      ++decimal.exponent;
    }
  }
  const std::size_t last = decimal.digits.find_last_not_of('0');
  decimal.digits.resize(last + 1);
  return decimal;
}

// Fixed form: "1234567.5", "13983816", ".05" (no zero before the point).
std::string FixedForm(const Decimal& decimal) {
  const int count = static_cast<int>(decimal.digits.size());
  std::string text;
  if (decimal.exponent < 0) {
    text.push_back('.');
    text.append(static_cast<std::size_t>(-decimal.exponent - 1), '0');
    text.append(decimal.digits);
    return text;
  }
  const int whole = decimal.exponent + 1;
  if (count <= whole) {
    text.append(decimal.digits);
    text.append(static_cast<std::size_t>(whole - count), '0');
    return text;
  }
  text.append(decimal.digits, 0, static_cast<std::size_t>(whole));
  text.push_back('.');
  text.append(decimal.digits, static_cast<std::size_t>(whole));
  return text;
}

// Exponent form: "1D+16", "3.333333333333333D-02", "1D+100".
std::string ExponentForm(const Decimal& decimal) {
  std::string text(1, decimal.digits[0]);
  if (decimal.digits.size() > 1) {
    text.push_back('.');
    text.append(decimal.digits, 1);
  }
  text.push_back('D');
  text.push_back(decimal.exponent < 0 ? '-' : '+');
  const int magnitude = std::abs(decimal.exponent);  // at most 324
  if (magnitude < 10) text.push_back('0');
  text.append(std::to_string(magnitude));
  return text;
}

// ---------------------------------------------------------------------------
// Reading

constexpr int kUsedDigits = 18;          // significant digits that give the value
constexpr int kLargestExponent = 32767;  // where typed exponent digits stop growing

bool IsInsideBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsLeadingBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The character at `position`, or NUL past the end of the text.
char At(std::string_view text, std::size_t position) {
  return position < text.size() ? text[position] : '\0';
}

// The value of `c` as a digit of `base` (8 or 16), or -1 when it is none.
int DigitValue(char c, int base) {
  int value = -1;
  if (IsDigit(c)) value = c - '0';
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  return value < base ? value : -1;
}

// A whole number in base 16 or 8 as read, before its value is checked.
struct HexOctalNumber {
  std::int32_t value = 0;
  bool fits = true;  // false when the digits need more than 32 bits
};

// A whole number in base 16 or 8 at `position`, which is on its "&";
// `position` is left behind its last valid digit. The digits are collected
// in 32 bits and read as a signed number; a minus sign negates in the same
// 32 bits, so every value lies in the signed 32-bit range.
HexOctalNumber ScanHexOctalNumber(std::string_view text, std::size_t& position) {
  ++position;  // the "&"
  int base = 8;
  const char prefix = At(text, position);
  if (prefix == 'H' || prefix == 'h') {
    base = 16;
    ++position;
  } else if (prefix == 'O' || prefix == 'o') {
    ++position;
  }
  bool negative = false;
  if (At(text, position) == '+' || At(text, position) == '-') {
    negative = At(text, position) == '-';
    ++position;
  }
  HexOctalNumber number;
  std::uint64_t bits = 0;
  for (int digit; (digit = DigitValue(At(text, position), base)) >= 0; ++position) {
    bits = bits * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    if (bits > UINT32_MAX) {
      number.fits = false;
      bits &= UINT32_MAX;
    }
  }
  std::uint32_t collected = static_cast<std::uint32_t>(bits);
  if (negative) collected = 0u - collected;
  number.value = static_cast<std::int32_t>(collected);
  return number;
}

// A decimal number as read: its first 18 significant digits as a whole
// number, and the power of ten that scales it.
struct DecimalNumber {
  bool negative = false;
  std::uint64_t mantissa = 0;
  long exponent = 0;
};

// A decimal number at `position`: optional sign, digits with at most one
// point, then an exponent letter (E or D, either case), an optional sign and
// digits. Blanks inside the number are skipped. `position` is left behind
// the last character that belongs to the number, and unmoved when none does.
// The exponent letter belongs to the number only after a digit or the point.
DecimalNumber ScanDecimalNumber(std::string_view text, std::size_t& position) {
  std::size_t scan = position;  // runs ahead over blanks
  const auto next = [&] { return At(text, scan); };
  const auto take = [&] {  // the character at `scan` belongs to the number
    position = ++scan;
    while (IsInsideBlank(next())) ++scan;
  };

  DecimalNumber number;
  if (next() == '+' || next() == '-') {
    number.negative = next() == '-';
    take();
  }

  int used_digits = 0;
  bool point = false;
  bool mantissa_seen = false;
  for (;; take()) {
    const char c = next();
    if (IsDigit(c)) {
      mantissa_seen = true;
      if (used_digits < kUsedDigits && (used_digits > 0 || c != '0')) {
        number.mantissa = number.mantissa * 10 + static_cast<unsigned>(c - '0');
        ++used_digits;
        if (point) --number.exponent;
      } else if (used_digits > 0 && !point) {
        ++number.exponent;  // an unused digit before the point still counts a place
      } else if (used_digits == 0 && point) {
        --number.exponent;  // a leading zero after the point
      }
    } else if (c == '.' && !point) {
      mantissa_seen = true;
      point = true;
    } else {
      break;
    }
  }

  const char letter = next();
  if (mantissa_seen && (letter == 'E' || letter == 'e' || letter == 'D' || letter == 'd')) {
    take();
    bool negative_exponent = false;
    if (next() == '+' || next() == '-') {
      negative_exponent = next() == '-';
      take();
    }
    long typed = 0;
    for (; IsDigit(next()); take()) {
      typed = std::min<long>(typed * 10 + (next() - '0'), kLargestExponent);
    }
    number.exponent += negative_exponent ? -typed : typed;
  }
  return number;
}

// The value of `number`: its mantissa scaled by its power of ten in extended
// precision, then rounded to a Real. Raises ErrorCode 6 when the rounded
// magnitude reaches the largest finite Real; a magnitude too small gives a
// subnormal or 0 without error.
Real DecimalValue(const DecimalNumber& number) {
  // A zero mantissa is 0 whatever the exponent (also against 0 x infinity),
  // and never -0.
  if (number.mantissa == 0) return 0;
  const Extended whole = static_cast<Extended>(number.mantissa);  // exact: below 10^18
  // Dividing by a power that is exact keeps .1, .25 and the like correctly
  // rounded.
  const Extended scaled = number.exponent >= 0 ? whole * PowerOfTen(number.exponent)
                                               : whole / PowerOfTen(-number.exponent);
  const Real magnitude = static_cast<Real>(scaled);
  if (!(magnitude < DBL_MAX)) Raise(ErrorCode::kOverflow);
  if (magnitude == 0) return 0;
  return number.negative ? -magnitude : magnitude;
}

// Checks the type character at `position`, if any, against `value` and
// passes over it. Raises ErrorCode 13 for a "%" on a value that is no whole
// number in -32768..32767, or an "&" on one outside the signed 32-bit range.
void ReadTypeCharacter(std::string_view text, std::size_t& position, Real value) {
  const char type = At(text, position);
  const bool whole = std::floor(value) == value;
  if (type == '%' && !(whole && value >= INT16_MIN && value <= INT16_MAX)) {
    Raise(ErrorCode::kTypeMismatch);
  }
  if (type == '&' && !(whole && value >= INT32_MIN && value <= INT32_MAX)) {
    Raise(ErrorCode::kTypeMismatch);
  }
  if (type == '#' || type == '!' || type == '%' || type == '&') ++position;
}

}  // namespace

std::string NumberText(Real value) {
  if (value == 0) return " 0";
  // A stored Real is always finite; anything else is an invalid result.
  if (!std::isfinite(value)) Raise(ErrorCode::kOverflow);
  const Decimal decimal = RoundedDigits(std::fabs(value));
  const int count = static_cast<int>(decimal.digits.size());
  const bool fixed = decimal.exponent <= 15 && count - decimal.exponent <= 17;
  const std::string sign = value < 0 ? "-" : " ";
  return sign + (fixed ? FixedForm(decimal) : ExponentForm(decimal));
}

void SkipLeadingBlanks(std::string_view text, std::size_t& position) {
  while (IsLeadingBlank(At(text, position))) ++position;
}

Real ReadNumber(std::string_view text, std::size_t& position) {
  std::size_t start = position;
  SkipLeadingBlanks(text, start);
  std::size_t end = start;
  Real value = 0;
  if (At(text, start) == '&') {
    const HexOctalNumber number = ScanHexOctalNumber(text, end);
    position = end;
    if (!number.fits) Raise(ErrorCode::kOverflow);
    value = number.value;
  } else {
    const DecimalNumber number = ScanDecimalNumber(text, end);
    if (end == start) return 0;  // no number here: `position` stays
    position = end;
    value = DecimalValue(number);
  }
  ReadTypeCharacter(text, position, value);
  return value;
}

Real TextToReal(std::string_view text) {
  std::size_t position = 0;
  return ReadNumber(text, position);
}

}  // namespace quantoramics
