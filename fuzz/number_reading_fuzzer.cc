// Reading numbers from arbitrary bytes: TextToReal and ReadNumber never read
// outside the text, end in a finite value or in ErrorCode 6 or 13, and agree
// with each other.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "console/number_text.h"
#include "fuzz_check.h"
#include "arithmetic/error_code.h"
#include "support/raised_code.h"

using namespace quantoramics;

namespace {

struct Reading {
  std::optional<Real> value;  // nothing when reading raised
  std::optional<ErrorCode> failure;
  std::size_t end = 0;
};

Reading ReadAt(std::string_view text, std::size_t position) {
  Reading reading;
  reading.end = position;
  reading.failure = RaisedCode([&] { reading.value = ReadNumber(text, reading.end); });
  return reading;
}

void CheckReading(std::string_view text, std::size_t start, const Reading& reading) {
  FUZZ_CHECK(reading.end >= start && reading.end <= text.size(), "end %zu", reading.end);
  if (reading.failure) {
    FUZZ_CHECK(*reading.failure == ErrorCode::kOverflow ||
                   *reading.failure == ErrorCode::kTypeMismatch,
               "code %d", static_cast<int>(*reading.failure));
    return;
  }
  FUZZ_CHECK(std::isfinite(*reading.value), "value %g", *reading.value);
  if (reading.end == start) FUZZ_CHECK(*reading.value == 0, "no number gave %g", *reading.value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const Reading first = ReadAt(text, 0);
  CheckReading(text, 0, first);
  std::optional<Real> leading;
  const std::optional<ErrorCode> leading_failure =
      RaisedCode([&] { leading = TextToReal(text); });
  FUZZ_CHECK(leading_failure == first.failure, "TextToReal and ReadNumber fail apart%s", "");
  if (leading) FUZZ_CHECK(*leading == *first.value, "%g vs %g", *leading, *first.value);

  // Read on from the end of every number, as the items of a line are read;
  // a position that does not move is passed over by one character.
  std::size_t position = 0;
  while (position < text.size()) {
    const Reading reading = ReadAt(text, position);
    CheckReading(text, position, reading);
    position = reading.end > position ? reading.end : position + 1;
  }
  return 0;
}
