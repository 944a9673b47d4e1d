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
  const WORD colours = blink_enabled ? static_cast<WORD>(attribute & 0x7F) : attribute;
  return colours == kLightGreyOnBlack ? static_cast<WORD>(colours | PlainColoursMark()) : colours;
}

}  // namespace quantoramics
