// What the program needs to know about the terminal it draws on.
#ifndef QUANTORAMICS_CONSOLE_TERMINAL_TERMINAL_TRAITS_H_
#define QUANTORAMICS_CONSOLE_TERMINAL_TERMINAL_TRAITS_H_

#include <string>

namespace quantoramics {

// The terminal's abilities and the strings that switch it into the
// program's display mode and back.
struct TerminalTraits {
  // The terminal's type as TERM names it; empty when TERM is not set.
  std::string name;
  // Can move the cursor anywhere and clear the screen (terminfo "cup" and
  // "clear"); the program cannot run on a terminal that cannot.
  bool full_screen = true;
  // Sets foreground and background colours, eight at least ("colors",
  // "setaf", "setab"). Without them no colour is sent: cells that do not
  // look light grey on black are drawn in reverse video, where there is one.
  bool colours = true;
  // Has reverse video ("rev").
  bool reverse_video = true;
  // Draws the code page 437 glyphs in UTF-8; otherwise ASCII stand-ins.
  bool utf8 = true;
  // Erasing fills with the current background colour (terminfo "bce").
  bool back_colour_erase = false;
  // Erases characters in place ("ech"); used only together with bce.
  bool erase_characters = false;
  // Has 16 colours, so bright colours are colours 8 to 15 rather than bold.
  bool sixteen_colours = true;
  // `enter` switches to an alternate screen, so that leaving it brings back
  // what the terminal showed before the run.
  bool alternate_screen = true;
  // Enters the alternate screen (where there is one), hides the cursor and
  // stops auto-wrap.
  std::string enter;
  // Undoes `enter`: auto-wrap back, cursor shown, alternate screen left.
  std::string leave;
};

// The traits of the terminal named by TERM, from its terminfo entry, and of
// the locale's character set. Without an entry (TERM unset or unknown to
// terminfo), those of an xterm without bce.
TerminalTraits QueryTerminalTraits();

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_TERMINAL_TERMINAL_TRAITS_H_
