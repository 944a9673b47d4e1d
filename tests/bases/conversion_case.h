// Conversions for the dialogue drawn from bytes (a fuzz input or a seeded
// random stream): a mode, whole bases from 2 to 255 and a number text that
// passes the dialogue's tests, so that every case reaches the conversion.
#ifndef QUANTORAMICS_TESTS_BASES_CONVERSION_CASE_H_
#define QUANTORAMICS_TESTS_BASES_CONVERSION_CASE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bases/digit_stores.h"
#include "bases/schoolbook_conversion.h"

namespace quantoramics {

// One conversion as a user types it.
struct ConversionCase {
  ConversionMode mode = ConversionMode::kSerious;
  int base = 10;
  int target = 10;
  std::string text;
};

// The characters that may stand in a number text of `base` in `mode`: codes
// 33 to 255 (the first character: the codes the first-character test
// accepts) whose digit value is at most base - 1, without the comma and the
// quote, which the line input reads as its own.
inline std::string DigitCharacters(ConversionMode mode, int base, bool first) {
  const int lowest = !first ? 33 : mode == ConversionMode::kFun ? 'A' : '1';
  const int highest = first ? 'z' : 255;
  std::string characters;
  for (int code = lowest; code <= highest; ++code) {
    if (code == ',' || code == '"') continue;
    const std::string character(1, static_cast<char>(code));
    if (schoolbook::DigitValues(character, mode).front() <= base - 1) characters += character;
  }
  return characters;
}

// The case that `bytes` stand for: the mode, the base, the target base and
// the length (1 to 210, so that a text beyond 200 characters comes up too)
// from the first four bytes, then one byte for each character, taken from
// DigitCharacters, until the length or the bytes run out.
inline ConversionCase CaseFromBytes(std::string_view bytes) {
  ConversionCase c;
  if (bytes.size() < 5) return c;
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
  c.mode = byte(0) % 2 == 0 ? ConversionMode::kSerious : ConversionMode::kFun;
  c.base = 2 + byte(1) % 254;
  c.target = 2 + byte(2) % 254;
  const std::size_t length = 1 + byte(3) % 210;
  const std::string first = DigitCharacters(c.mode, c.base, true);
  const std::string rest = DigitCharacters(c.mode, c.base, false);
  for (std::size_t i = 4; i < bytes.size() && c.text.size() < length; ++i) {
    const std::string& choices = c.text.empty() ? first : rest;
    c.text += choices[byte(i) % choices.size()];
  }
  return c;
}

// What the dialogue must show for `c`, by the schoolbook conversion: a text
// beyond the 200-place digit store is ErrorCode 9 before any conversion.
inline schoolbook::Outcome ExpectedOutcome(const ConversionCase& c) {
  if (c.text.size() > kLastStoreIndex) return {9, ""};
  return schoolbook::Convert(schoolbook::DigitValues(c.text, c.mode), c.base, c.target, c.mode);
}

// The echo that the dialogue must show for `c`: codes above 96 lowered by 32.
inline std::string ExpectedEcho(const ConversionCase& c) {
  std::string echo = c.text;
  for (char& character : echo) {
    if (static_cast<std::uint8_t>(character) > 96) character = static_cast<char>(character - 32);
  }
  return echo;
}

}  // namespace quantoramics

#endif  // QUANTORAMICS_TESTS_BASES_CONVERSION_CASE_H_
