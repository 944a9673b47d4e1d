#include "console/windows/console_attributes.h"

#include "console/windows/wine_console.h"

namespace quantoramics {

namespace {

// A bit of the console attribute that wine's console on a terminal shows
// nothing for (a grid line that only real consoles draw).
WORD PlainColoursMark() {
  static const WORD mark = RunsUnderWine() ? COMMON_LVB_GRID_HORIZONTAL : 0;
  return mark;
}

}  // namespace

WORD ConsoleAttribute(ColourAttribute attribute, bool blink_enabled) {
  // The console's colour bits are the PC's, with bit 7 a bright background,
  // as the PC shows it once blinking is off. A console cannot blink, so while
  // blinking is on a blinking cell shows steady on its own background.
  const ColourAttribute shown =
      blink_enabled ? ColourAttribute(attribute.background(), attribute.foreground()) : attribute;
  const auto colours = static_cast<WORD>(shown.byte());
  return shown == kLightGreyOnBlack ? static_cast<WORD>(colours | PlainColoursMark()) : colours;
}

}  // namespace quantoramics
