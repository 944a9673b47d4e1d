#include "console/windows/console_attributes.h"

#include "console/windows/console_quirks.h"

namespace quantoramics {

WORD ConsoleAttribute(ColourAttribute attribute, bool blink_enabled) {
  // The console's colour bits are the PC's, with bit 7 a bright background,
  // as the PC shows it once blinking is off. A console cannot blink, so while
  // blinking is on a blinking cell shows steady on its own background.
  const ColourAttribute shown =
      blink_enabled ? ColourAttribute(attribute.background(), attribute.foreground()) : attribute;
  const auto colours = static_cast<WORD>(shown.byte());
  if (shown != kLightGreyOnBlack) return colours;
  return static_cast<WORD>(colours | QuirksOfThisConsole().plain_colours_mark);
}

std::optional<CONSOLE_SCREEN_BUFFER_INFO> BlankBuffer(HANDLE out) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(out, &info)) return std::nullopt;
  const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  DWORD written = 0;
  FillConsoleOutputCharacterW(out, L' ', cells, COORD{0, 0}, &written);
  FillConsoleOutputAttribute(out, ConsoleAttribute(kLightGreyOnBlack, true), cells, COORD{0, 0},
                             &written);
  return info;
}

}  // namespace quantoramics
