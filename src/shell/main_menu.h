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

// Choice G: the credit line and "Hit any key to exit", then a key; ends the
// program with status 0 by throwing ProgramEnd.
void ExitScreen(TextConsole& console);

// Runs the menu until the program ends and returns the exit status: draws
// the title box and the lines of `choices` on a cleared black screen (the
// cursor then at row 18, column 1, for the eight choices of the program),
// drops every key that selects no row, runs the chosen dialogue, and starts
// again after it returns or after the error trap has reported its failure.
int MainMenu(TextConsole& console, std::span<const MenuChoice> choices);

}  // namespace quantoramics

#endif  // QUANTORAMICS_SHELL_MAIN_MENU_H_
