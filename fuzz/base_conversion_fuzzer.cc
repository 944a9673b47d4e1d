// The base conversion dialogue with whole bases: the fuzz input chooses the
// mode, both bases and a number text that passes the dialogue's tests; the
// screen must show the exact conversion, or the failure that it calls for,
// as the schoolbook conversion of the tests works them out.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "bases/conversion_case.h"
#include "bases/conversion_on_screen.h"
#include "bases/schoolbook_conversion.h"
#include "fuzz_check.h"

using namespace quantoramics;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ConversionCase c =
      CaseFromBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  if (c.text.empty()) return 0;
  const schoolbook::Outcome expected = ExpectedOutcome(c);
  const ShownConversion shown =
      ConvertOnScreen(c.mode, c.text, std::to_string(c.base), std::to_string(c.target));
  FUZZ_CHECK(shown.outcome == expected,
             "[%s] base %d to %d: shown [%s] error %d, expected [%s] error %d\n%s", c.text.c_str(),
             c.base, c.target, shown.outcome.text.c_str(), shown.outcome.error,
             expected.text.c_str(), expected.error, shown.screen.c_str());
  FUZZ_CHECK(expected.error != 0 || shown.echo == ExpectedEcho(c), "echo [%s] of [%s]",
             shown.echo.c_str(), c.text.c_str());
  return 0;
}
