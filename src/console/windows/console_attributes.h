// The Windows console's cell attribute for each PC colour attribute, and a
// buffer blanked in the plain colours.
#ifndef QUANTORAMICS_CONSOLE_WINDOWS_CONSOLE_ATTRIBUTES_H_
#define QUANTORAMICS_CONSOLE_WINDOWS_CONSOLE_ATTRIBUTES_H_

#include <windows.h>

#include <optional>

#include "console/screen.h"

namespace quantoramics {

// The console attribute that shows `attribute`. The console's colour bits
// are the PC's; it cannot blink, so while bit 7 means blinking
// (`blink_enabled`) the cell shows steadily on its background, and once
// blinking is off bit 7 is the bright background, as on the PC. Light grey
// on black carries the console's plain colours mark (console_quirks.h).
WORD ConsoleAttribute(ColourAttribute attribute, bool blink_enabled);

// Blanks the whole of the console buffer `out` in light grey on black.
// Gives the buffer's layout, or none when the console does not tell it
// (and nothing was blanked).
std::optional<CONSOLE_SCREEN_BUFFER_INFO> BlankBuffer(HANDLE out);

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_WINDOWS_CONSOLE_ATTRIBUTES_H_
