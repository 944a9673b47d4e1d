// The Windows console's cell attribute for each PC colour attribute.
#ifndef QUANTORAMICS_CONSOLE_WINDOWS_CONSOLE_ATTRIBUTES_H_
#define QUANTORAMICS_CONSOLE_WINDOWS_CONSOLE_ATTRIBUTES_H_

#include <windows.h>

#include "console/screen.h"

namespace quantoramics {

// The console attribute that shows `attribute`. The console's colour bits
// are the PC's; it cannot blink, so while bit 7 means blinking
// (`blink_enabled`) the cell shows steadily on its background, and once
// blinking is off bit 7 is the bright background, as on the PC. Light grey
// on black carries the console's plain colours mark (console_quirks.h).
WORD ConsoleAttribute(ColourAttribute attribute, bool blink_enabled);

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_WINDOWS_CONSOLE_ATTRIBUTES_H_
