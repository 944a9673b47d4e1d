// The program's one control loop: the restart point, the menu and its
// dispatch, the exit screen and the error trap.
#ifndef QUANTORAMICS_SHELL_MAIN_MENU_H_
#define QUANTORAMICS_SHELL_MAIN_MENU_H_

#include <span>

#include "console/text_console.h"
#include "shell/error_code.h"

// One row of the menu's table: a letter (lower case; either case selects it)
// and the dialogue it runs. A row without a dialogue behaves like no choice.
struct MenuChoice {
  char letter;
  void (*dialogue)(TextConsole& console);
};

// Restart: sets the background to black, clears the screen and draws the
// title box and the eight choices, leaving the cursor at row 18, column 1.
void DrawMenu(TextConsole& console);

// The choice wait: takes keys until one selects a row of `choices` and
// returns that row. Any other key is dropped without a trace.
const MenuChoice& WaitForChoice(TextConsole& console, std::span<const MenuChoice> choices);

// Choice G: the credit line and "Hit any key to exit", then a key; ends the
// program with status 0 by throwing ProgramEnd.
void ExitScreen(TextConsole& console);

// Reports `code` from the cursor ("Error  6  has occurred.", "Any key to try
// again.") and waits for a key. A failure while the report is shown writes
// its message text on a new line and ends the program with status 1.
void ErrorTrap(TextConsole& console, ErrorCode code);

// Runs the menu until the program ends and returns the exit status: draws
// the menu, runs the chosen dialogue, and starts again after it returns or
// after the error trap has reported its failure.
int MainMenu(TextConsole& console, std::span<const MenuChoice> choices);

#endif  // QUANTORAMICS_SHELL_MAIN_MENU_H_
