// The whole program with the fuzz input as its key stream: it must end (at
// the exit screen, by Ctrl+C, or waiting for keys that never come) with the
// cursor and the cells of the screen valid.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "support/program_run.h"

using namespace quantoramics;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ScriptedHost host(kShortEmptyPollLimit);
  QueueKeyBytes(host, std::string_view(reinterpret_cast<const char*>(data), size));
  TextConsole console(host);
  const std::optional<int> status = RunWholeProgram(console);
  FUZZ_CHECK(!status || *status == 0, "exit status %d", *status);
  const std::string fault = ScreenFault(console);
  FUZZ_CHECK(fault.empty(), "%s", fault.c_str());
  return 0;
}
