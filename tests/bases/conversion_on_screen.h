// Runs the base conversion dialogue on the scripted host for one number and
// reads back what it shows: the echo, and the result text or the code of the
// error that the trap reports.
#ifndef QUANTORAMICS_TESTS_BASES_CONVERSION_ON_SCREEN_H_
#define QUANTORAMICS_TESTS_BASES_CONVERSION_ON_SCREEN_H_

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "bases/base_conversion.h"
#include "bases/schoolbook_conversion.h"
#include "console/screen.h"
#include "console/text_console.h"
#include "support/program_run.h"
#include "support/screen_rows.h"
#include "support/scripted_host.h"

namespace quantoramics {

// What one run of the dialogue showed.
struct ShownConversion {
  std::string echo;             // the number as "You entered " shows it
  schoolbook::Outcome outcome;  // the result text, or the error's code
  std::string screen;           // the whole screen, for failure messages
};

// The text of `screen` from the end of the last `opening` up to `closing`,
// without the blanks around it (a text that does not fit on the rest of a
// row starts on the next one), or nothing when either is missing.
inline std::optional<std::string> Between(std::string_view screen, std::string_view opening,
                                          std::string_view closing) {
  const std::size_t start = screen.rfind(opening);
  if (start == std::string_view::npos) return std::nullopt;
  const std::size_t from = start + opening.size();
  const std::size_t end = screen.find(closing, from);
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view text = screen.substr(from, end - from);
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  text.remove_suffix(text.size() - (text.find_last_not_of(' ') + 1));
  return std::string(text);
}

// Converts `text` from `base` to `target` (both written as typed) in `mode`
// through the dialogue, then reads the screen as one run of 80-column rows.
inline ShownConversion ConvertOnScreen(ConversionMode mode, std::string_view text,
                                       std::string_view base, std::string_view target) {
  ScriptedHost host;
  host.Type(mode == ConversionMode::kFun ? "f" : "s").Type(text).Type("\r");
  host.Type(base).Type("\r").Type(target).Type("\r");
  TextConsole console(host);
  RunUntilScriptEnds(console, BaseConversionDialogue);

  std::string screen;
  for (int row = 1; row <= kRows; ++row) screen += console.screen().RowText(row);
  ShownConversion shown;
  shown.screen = ScreenDump(console);
  shown.echo = Between(screen, "You entered ", ", base ").value_or("");
  if (const auto result = Between(screen, "This equals ", " base ")) {
    shown.outcome.text = *result;
    return shown;
  }
  const auto code = Between(screen, "Error ", " has occurred.");
  shown.outcome.error = code ? std::stoi(*code) : -1;  // -1: neither line is there
  return shown;
}

}  // namespace quantoramics

#endif  // QUANTORAMICS_TESTS_BASES_CONVERSION_ON_SCREEN_H_
