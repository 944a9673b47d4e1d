// The program's one control loop: the restart point, the menu and its
// dispatch, and the exit screen.
#ifndef QUANTORAMICS_SHELL_MAIN_MENU_H_
#define QUANTORAMICS_SHELL_MAIN_MENU_H_

#include <span>

#include "console/text_console.h"

namespace quantoramics {

// One row of the menu's table: a letter (lower case; either case selects it),
// the line the menu shows for it, and the dialogue it runs.
struct MenuChoice {
  char letter;
  const char* label;
  void (*dialogue)(TextConsole& console);
};

// Restart: sets the background to black, clears the screen and draws the
// title box and the lines of `choices`, leaving the cursor below them (row
// 18, column 1, for the eight choices of the program).
void DrawMenu(TextConsole& console, std::span<const MenuChoice> choices);

// The choice wait: takes keys until one selects a row of `choices` and
// returns that row. Any other key is dropped without a trace.
const MenuChoice& WaitForChoice(TextConsole& console, std::span<const MenuChoice> choices);

// Choice G: the credit line and "Hit any key to exit", then a key; ends the
// program with status 0 by throwing ProgramEnd.
void ExitScreen(TextConsole& console);

// Runs the menu until the program ends and returns the exit status: draws
// the menu, runs the chosen dialogue, and starts again after it returns or
// after the error trap has reported its failure.
int MainMenu(TextConsole& console, std::span<const MenuChoice> choices);

}  // namespace quantoramics

#endif  // QUANTORAMICS_SHELL_MAIN_MENU_H_
