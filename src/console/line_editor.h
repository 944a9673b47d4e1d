// Typing of one line at the cursor, with the PC line-editing keys.
#ifndef QUANTORAMICS_CONSOLE_LINE_EDITOR_H_
#define QUANTORAMICS_CONSOLE_LINE_EDITOR_H_

#include <string>

#include "console/text_console.h"

namespace quantoramics {

// The longest line the editor holds; a key that would pass it rings the bell.
constexpr int kMaxLineLength = 255;

// Reads one line from the cursor until Enter, showing it as it is edited
// (wrapping and scrolling like all output) with the cursor visible. Leaves
// the console's cursor where the editing cursor stood when Enter was pressed.
// Ctrl+C writes "*Break*" at the end of the line and throws ProgramEnd{0}.
std::string EditLine(TextConsole& console);

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_LINE_EDITOR_H_
