// NumberText of arbitrary doubles: the text follows the printed grammar
// (sign, at most 16 significant digits, fixed form exactly where it is due,
// otherwise d.dddD+XX) and TextToReal gives back a value within one unit of
// the 16th digit.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "console/number_text.h"
#include "fuzz_check.h"
#include "arithmetic/error_code.h"
#include "support/raised_code.h"

using namespace quantoramics;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digits and exponent that a text shows: the magnitude is
// d1.d2...dn x 10^exponent.
struct Shown {
  std::string digits;
  int exponent = 0;
  bool fixed = false;
};

// Parses the form after the sign character, aborting on any break of the
// grammar.
Shown ParseForm(const std::string& form, const std::string& text) {
  Shown shown;
  std::size_t i = 0;
  std::string whole, fraction;
  while (i < form.size() && IsDigit(form[i])) whole += form[i++];
  if (i < form.size() && form[i] == '.') {
    ++i;
    while (i < form.size() && IsDigit(form[i])) fraction += form[i++];
    FUZZ_CHECK(!fraction.empty() && fraction.back() != '0', "fraction of [%s]", text.c_str());
  }
  if (i == form.size()) {  // fixed form
    shown.fixed = true;
    if (!whole.empty()) {
      FUZZ_CHECK(whole[0] != '0', "leading zero in [%s]", text.c_str());
      shown.exponent = static_cast<int>(whole.size()) - 1;
      shown.digits = whole + fraction;
    } else {
      const std::size_t first = fraction.find_first_not_of('0');
      FUZZ_CHECK(first != std::string::npos, "no digit in [%s]", text.c_str());
      shown.exponent = -static_cast<int>(first) - 1;
      shown.digits = fraction.substr(first);
    }
    shown.digits.erase(shown.digits.find_last_not_of('0') + 1);
    return shown;
  }
  // Exponent form: one non-zero digit, an optional fraction, D, sign, digits.
  FUZZ_CHECK(whole.size() == 1 && whole[0] != '0', "mantissa of [%s]", text.c_str());
  FUZZ_CHECK(form[i] == 'D' && i + 1 < form.size(), "exponent letter of [%s]", text.c_str());
  const char sign = form[i + 1];
  FUZZ_CHECK(sign == '+' || sign == '-', "exponent sign of [%s]", text.c_str());
  const std::string exponent = form.substr(i + 2);
  FUZZ_CHECK(exponent.size() >= 2 && exponent.size() <= 3, "exponent of [%s]", text.c_str());
  for (char c : exponent) FUZZ_CHECK(IsDigit(c), "exponent digit of [%s]", text.c_str());
  const int magnitude = std::stoi(exponent);
  FUZZ_CHECK((magnitude >= 100) == (exponent.size() == 3) && (magnitude >= 10 || exponent[0] == '0'),
             "exponent width of [%s]", text.c_str());
  shown.exponent = sign == '-' ? -magnitude : magnitude;
  shown.digits = whole + fraction;
  return shown;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < sizeof(Real)) return 0;
  Real value;
  std::memcpy(&value, data, sizeof value);

  if (!std::isfinite(value)) {
    const std::optional<ErrorCode> code = RaisedCode([&] { NumberText(value); });
    FUZZ_CHECK(code.has_value(), "no failure for %g", value);
    FUZZ_CHECK(*code == ErrorCode::kOverflow, "code %d", static_cast<int>(*code));
    return 0;
  }
  const std::string text = NumberText(value);
  if (value == 0) {
    FUZZ_CHECK(text == " 0", "zero gave [%s]", text.c_str());
    return 0;
  }
  FUZZ_CHECK(text.size() >= 2 && text[0] == (value < 0 ? '-' : ' '), "sign of [%s]", text.c_str());
  const Shown shown = ParseForm(text.substr(1), text);
  const int count = static_cast<int>(shown.digits.size());
  FUZZ_CHECK(count >= 1 && count <= 16, "%d digits in [%s]", count, text.c_str());
  const bool fixed_due = shown.exponent <= 15 && count - shown.exponent <= 17;
  FUZZ_CHECK(shown.fixed == fixed_due, "form of [%s]", text.c_str());

  // Reading the text back lands within one unit of its 16th digit; held in
  // the extended range, that unit exists even below the smallest Real.
  const long double unit = std::pow(10.0L, shown.exponent - 15);
  Real back = 0;
  if (const std::optional<ErrorCode> code = RaisedCode([&] { back = TextToReal(text); })) {
    // Only a text rounded up past the largest Real reads as an overflow.
    FUZZ_CHECK(*code == ErrorCode::kOverflow && shown.exponent == 308 &&
                   shown.digits >= "1797693134862316",
               "[%s] raised %d", text.c_str(), static_cast<int>(*code));
    return 0;
  }
  const long double error = std::fabs(static_cast<long double>(back) - value);
  FUZZ_CHECK(error <= unit, "[%s] read back as %.17g from %.17g", text.c_str(), back, value);
  return 0;
}
