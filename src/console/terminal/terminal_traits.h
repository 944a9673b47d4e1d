// What the program needs to know about the terminal it draws on.
#ifndef QUANTORAMICS_CONSOLE_TERMINAL_TERMINAL_TRAITS_H_
#define QUANTORAMICS_CONSOLE_TERMINAL_TERMINAL_TRAITS_H_

#include <string>

#include "console/ansi/ansi_capabilities.h"

namespace quantoramics {

// The terminal's abilities and the strings that switch it into the
// program's display mode and back.
struct TerminalTraits {
  // The terminal's type as TERM names it; empty when TERM is not set.
  std::string name;
  // Can move the cursor anywhere and clear the screen (terminfo "cup" and
  // "clear"); the program cannot run on a terminal that cannot.
  bool full_screen = true;
  // How the frames are drawn and the keys decoded.
  AnsiCapabilities ansi;
  // `enter` switches to an alternate screen, so that leaving it brings back
  // what the terminal showed before the run.
  bool alternate_screen = true;
  // Enters the alternate screen (where there is one), hides the cursor (with
  // the entry's civis where it has civis and cnorm, not empty, or else with
  // the frames' own sequence) and stops auto-wrap.
  std::string enter;
  // Undoes `enter` and the frames: auto-wrap back, the cursor shown with the
  // frames' own sequence and then with the entry's cnorm where `enter` used
  // its civis, the alternate screen left.
  std::string leave;
};

// The traits of the terminal named by TERM, from its terminfo entry, and of
// the locale's character set. Without an entry (TERM unset or unknown to
// terminfo), those of an xterm without bce.
TerminalTraits QueryTerminalTraits();

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_TERMINAL_TERMINAL_TRAITS_H_
