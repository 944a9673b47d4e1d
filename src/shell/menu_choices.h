// The menu's one table: each choice's letter, its line and its dialogue.
//
// The shell is the top layer: the entry point, the menu loop, the error trap
// and this table, which is the one place that knows every feature.
#ifndef QUANTORAMICS_SHELL_MENU_CHOICES_H_
#define QUANTORAMICS_SHELL_MENU_CHOICES_H_

#include <span>

#include "shell/main_menu.h"

namespace quantoramics {

// The choices A to H, in the order the menu shows and compares them.
std::span<const MenuChoice> MenuChoices();

// Runs the whole program on `console` and returns its exit status.
int RunProgram(TextConsole& console);

}  // namespace quantoramics

#endif  // QUANTORAMICS_SHELL_MENU_CHOICES_H_
