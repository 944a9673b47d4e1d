// The screen as plain text, for a host that leaves the program's last screen
// behind it when the program ends.
#ifndef QUANTORAMICS_CONSOLE_ANSI_SCREEN_TEXT_H_
#define QUANTORAMICS_CONSOLE_ANSI_SCREEN_TEXT_H_

#include <string>

#include "console/screen.h"

namespace quantoramics {

// Rows 1 up to the cursor's row of `screen` as lines of text, each without
// its trailing blanks and ended by CR LF; the cursor's row is left out when
// the cursor waits in its column 1 and the row is blank, so that what comes
// after the text starts where the cursor was. Each character is its glyph in
// UTF-8 when `utf8`, otherwise its ASCII stand-in (as the frames draw it).
std::string ScreenText(const Screen& screen, bool utf8);

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_ANSI_SCREEN_TEXT_H_
