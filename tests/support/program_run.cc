// Whole-program runs, key streams from bytes, and the checks of the screen after a run.
#include "support/program_run.h"

#include "arithmetic/error_code.h"
#include "shell/error_trap.h"
#include "shell/menu_choices.h"

namespace quantoramics {

namespace {

// Light grey on black and on red: the only colours the menu and the
// dialogues write. The colour-band effect paints blanks with foreground 0 on
// every background, bright or blinking.
bool IsWrittenColour(ColourAttribute attribute) {
  return attribute == kLightGreyOnBlack || attribute == kLightGreyOnRed ||
         attribute.foreground() == PcColour::kBlack;
}

}  // namespace

void QueueKeyBytes(ScriptedHost& host, std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(bytes[i]);
    if (byte != 0) {
      host.Press(Key::Character(byte));
      continue;
    }
    if (++i >= bytes.size()) break;
    const auto scan_code = static_cast<std::uint8_t>(bytes[i]);
    if (scan_code != 0) {
      host.Press(Key::Extended(scan_code));
      continue;
    }
    if (++i >= bytes.size()) break;
    host.Idle(100L * static_cast<std::uint8_t>(bytes[i]));
  }
}

std::optional<int> RunWholeProgram(TextConsole& console) {
  try {
    return RunProgram(console);
  } catch (const ScriptEnded&) {
    return std::nullopt;
  }
}

std::string ScreenFault(const TextConsole& console) {
  const Screen& screen = console.screen();
  if (screen.cursor_row < 1 || screen.cursor_row > kRows) return "cursor row out of range";
  if (screen.cursor_column < 1 || screen.cursor_column > kColumns + 1) {
    return "cursor column out of range";
  }
  if (screen.cursor_visible) return "cursor left visible";
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      if (!IsWrittenColour(screen.At(row, column).attribute)) {
        return "unexpected colour at row " + std::to_string(row) + ", column " +
               std::to_string(column);
      }
    }
  }
  return "";
}

void RunUntilScriptEnds(TextConsole& console, const std::function<void(TextConsole&)>& body) {
  try {
    try {
      body(console);
    } catch (const Failure& failure) {
      ErrorTrap(console, failure.code());
    }
  } catch (const ScriptEnded&) {
  }
}

}  // namespace quantoramics
