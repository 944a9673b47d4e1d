// The line input on arbitrary lines. The first byte picks the request (one
// number, two numbers or one text) and whether the rest is typed through the
// editor as raw keys or only as characters that the editor stores, in which
// case the line is known and the items read from it are checked against it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/line_editor.h"
#include "console/line_input.h"
#include "console/number_text.h"
#include "support/scripted_host.h"
#include "fuzz_check.h"
#include "arithmetic/error_code.h"

using namespace quantoramics;

namespace {

// Character keys that the editor stores as typed (the control keys that it
// does not act on), so that the line is the characters typed.
bool IsStored(std::uint8_t code) {
  switch (code) {
    case 1: case 4: case 15: case 16: case 17: case 19:
    case 22: case 23: case 24: case 25: case 26:
      return true;
    default:
      return code >= 32;
  }
}

bool IsBlank(char c) { return c == ' '; }

// What an accepted text item must be, read independently of the input code:
// a quoted text up to the next quote with only blanks behind it, or the line
// without a comma, leading and trailing blanks removed.
void CheckTextItem(const std::string& line, const std::string& text) {
  std::size_t start = 0;
  while (start < line.size() && IsBlank(line[start])) ++start;
  if (start < line.size() && line[start] == '"') {
    const std::size_t close = line.find('"', start + 1);
    const std::size_t end = close == std::string::npos ? line.size() : close;
    FUZZ_CHECK(text == line.substr(start + 1, end - start - 1), "quoted item [%s]", text.c_str());
    if (close != std::string::npos) {
      for (std::size_t i = close + 1; i < line.size(); ++i) {
        FUZZ_CHECK(IsBlank(line[i]), "accepted text behind the quote in [%s]", line.c_str());
      }
    }
    return;
  }
  FUZZ_CHECK(line.find(',') == std::string::npos, "accepted a comma in [%s]", line.c_str());
  std::string expected = line.substr(start);
  expected.erase(expected.find_last_not_of(' ') + 1);
  FUZZ_CHECK(text == expected, "item [%s] of [%s]", text.c_str(), line.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int request = data[0] % 3;  // 0, 1: that many numbers plus one; 2: a text
  const bool raw_keys = (data[0] & 4) != 0;

  ScriptedHost host(1000);
  std::string line;  // the line typed, when it is known
  for (std::size_t i = 1; i < size; ++i) {
    if (raw_keys) {
      host.Press(data[i] == 0 && i + 1 < size ? Key::Extended(data[++i])
                                              : Key::Character(data[i]));
    } else if (IsStored(data[i]) && line.size() < kMaxLineLength) {
      line += static_cast<char>(data[i]);
      host.Press(Key::Character(data[i]));
    }
  }
  host.Type("\r");
  TextConsole console(host);

  try {
    if (request < 2) {
      const int count = request + 1;
      const std::vector<Real> values = InputReals(console, count);
      FUZZ_CHECK(static_cast<int>(values.size()) == count, "%zu values", values.size());
      for (Real value : values) FUZZ_CHECK(std::isfinite(value), "value %g", value);
      if (!raw_keys && count == 1) {
        FUZZ_CHECK(values[0] == TextToReal(line), "[%s] gave %g", line.c_str(), values[0]);
      }
    } else {
      const std::string text = InputText(console);
      FUZZ_CHECK(text.size() <= kMaxLineLength, "text of %zu", text.size());
      if (!raw_keys) CheckTextItem(line, text);
    }
  } catch (const ScriptEnded&) {
    // The line was refused and the prompt came again: nothing more to type.
  } catch (const ProgramEnd&) {
    FUZZ_CHECK(raw_keys, "only Ctrl+C ends the program%s", "");
  }
  FUZZ_CHECK(console.cursor_row() >= 1 && console.cursor_row() <= kRows, "row %d",
             console.cursor_row());
  FUZZ_CHECK(console.cursor_column() >= 1 && console.cursor_column() <= kColumns + 1,
             "column %d", console.cursor_column());
  FUZZ_CHECK(!console.screen().cursor_visible, "cursor left visible%s", "");
  return 0;
}
