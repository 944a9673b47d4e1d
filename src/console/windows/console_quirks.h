// What the program does otherwise on wine's console, which draws on a
// terminal, than on a Windows console: one policy, chosen once for the
// console the program runs on.
#ifndef QUANTORAMICS_CONSOLE_WINDOWS_CONSOLE_QUIRKS_H_
#define QUANTORAMICS_CONSOLE_WINDOWS_CONSOLE_QUIRKS_H_

#include <windows.h>

namespace quantoramics {

// Each field is what a Windows console does without: its value there is
// the default, and the code reads plainly as a Windows console's with one
// step added where a field asks for it.
struct ConsoleQuirks {
  // A bit added to the attribute of light grey on black cells, one that no
  // console on a terminal shows (a grid line): wine's console sends no
  // colours for a cell of exactly 7 after one of another background, and
  // would leave it in that background.
  WORD plain_colours_mark = 0;
  // A hidden cursor is shown for a moment, which places it, wherever it
  // moved or cells were drawn: wine's console places a terminal's cursor
  // only while it is visible, so a hidden one would stay behind the cells
  // drawn last.
  bool show_cursor_to_place_it = false;
  // When the console is given back, the program's buffer is first blanked,
  // with the user's cursor in its place and shape: wine's console does not
  // draw the user's buffer again when it becomes active, and leaves the
  // terminal's cursor as the program's buffer had it. A Windows console
  // shows the user's buffer as it was.
  bool blank_before_restore = false;
};

// The quirks of wine's console.
constexpr ConsoleQuirks kWineConsoleQuirks{
    .plain_colours_mark = COMMON_LVB_GRID_HORIZONTAL,
    .show_cursor_to_place_it = true,
    .blank_before_restore = true,
};

// The policy for the console the program runs on: wine's under wine (its
// ntdll has a call of its own), none on Windows.
const ConsoleQuirks& QuirksOfThisConsole();

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_WINDOWS_CONSOLE_QUIRKS_H_
