#include "console/terminal/terminal_traits.h"

#include <unistd.h>

#include <cstdlib>

#include "console/ansi/frame_writer.h"
#include "console/terminal/locale_charset.h"

// The terminfo interface defines macros named like ordinary words; it is
// kept to this one file.
#include <term.h>

namespace quantoramics {

namespace {

// Whether the terminal's entry has the string capability `name`.
bool HasStringCapability(const char* name) {
  const char* value = tigetstr(name);
  return value != nullptr && value != reinterpret_cast<char*>(-1);
}

// A terminfo string capability without its padding marks ("$<5>"), or
// `fallback` when the entry has none.
std::string StringCapability(const char* name, const char* fallback) {
  if (!HasStringCapability(name)) return fallback;
  std::string text = tigetstr(name);
  for (std::size_t start; (start = text.find("$<")) != std::string::npos;) {
    const std::size_t end = text.find('>', start);
    text.erase(start, end == std::string::npos ? std::string::npos : end - start + 1);
  }
  return text;
}

// Strings that hide the cursor and show it again.
struct CursorPair {
  std::string hide;
  std::string show;
};

// The entry's civis and cnorm when it has both, not empty; otherwise the
// frames' own pair, so that what hides the cursor always has a counterpart
// that shows it.
CursorPair CursorStrings() {
  CursorPair entry{StringCapability("civis", ""), StringCapability("cnorm", "")};
  if (entry.hide.empty() || entry.show.empty()) {
    return {std::string(kHideCursor), std::string(kShowCursor)};
  }
  return entry;
}

}  // namespace

TerminalTraits QueryTerminalTraits() {
  TerminalTraits traits;
  const char* name = std::getenv("TERM");
  traits.name = name != nullptr ? name : "";
  traits.ansi.utf8 = LocaleIsUtf8();
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != 0) {  // 0: found
    traits.enter = "\x1b[?1049h" + std::string(kHideCursor) + "\x1b[?7l";
    traits.leave = "\x1b[?7h" + std::string(kShowCursor) + "\x1b[?1049l";
    return traits;
  }
  traits.full_screen = HasStringCapability("cup") && HasStringCapability("clear");
  traits.ansi.colours =
      tigetnum("colors") >= 8 && HasStringCapability("setaf") && HasStringCapability("setab");
  traits.ansi.reverse_video = HasStringCapability("rev");
  traits.ansi.back_colour_erase = tigetflag("bce") > 0;
  traits.ansi.erase_characters = StringCapability("ech", "") == "\x1b[%p1%dX";
  traits.ansi.sixteen_colours = tigetnum("colors") >= 16;
  // Auto-wrap is off so that the last cell of row 25 can be written without
  // scrolling.
  const std::string alternate = StringCapability("smcup", "");
  traits.alternate_screen = !alternate.empty();
  const CursorPair cursor = CursorStrings();
  traits.enter = alternate + cursor.hide + StringCapability("rmam", "\x1b[?7l");
  // The frames hide the cursor with their own sequence, after `enter`: its
  // counterpart shows it first, then the entry's string undoes the entry's.
  traits.leave = StringCapability("smam", "\x1b[?7h") + std::string(kShowCursor);
  if (cursor.show != kShowCursor) traits.leave += cursor.show;
  traits.leave += StringCapability("rmcup", "");
  del_curterm(cur_term);
  return traits;
}

}  // namespace quantoramics
