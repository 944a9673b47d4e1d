// The menu's table from letter to dialogue.
#ifndef QUANTORAMICS_SHELL_MENU_CHOICES_H_
#define QUANTORAMICS_SHELL_MENU_CHOICES_H_

#include <span>

#include "shell/main_menu.h"

// The choices A to H, in the order the menu compares them.
std::span<const MenuChoice> MenuChoices();

// Choice H: the effect's start screen, a key, then the coloured bands until a
// key waits; that key is left for the menu to take as its next choice.
void EffectScreen(TextConsole& console);

// Runs the whole program on `console` and returns its exit status.
int RunProgram(TextConsole& console);

#endif  // QUANTORAMICS_SHELL_MENU_CHOICES_H_
