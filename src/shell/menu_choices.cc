/*
 * Passes MainMenu one table of letters, labels and dialogues, from which it draws the menu and
 * calls the chosen row's function.
 */
#include "shell/menu_choices.h"

#include "bases/base_conversion.h"
#include "effects/effect_screen.h"
#include "integers/combinations_dialogue.h"
#include "integers/divisor_dialogues.h"
#include "probability/binomial_odds.h"
#include "probability/lottery_odds.h"

namespace quantoramics {

namespace {

// Keep the letters distinct: WaitForChoice takes the first matching row, so a repeated letter's
// later row never runs.
constexpr MenuChoice kChoices[] = {
    {'a', "A.  Lottery Odds figurer", LotteryOddsDialogue},
    {'b', "B.  Base Number Conversions", BaseConversionDialogue},
    {'c', "C.  Combinations and Permutations", CombinationsPermutationsDialogue},
    {'d', "D.  Greatest Common Divisor", GreatestCommonDivisorDialogue},
    {'e', "E.  Least Common Multiple", LeastCommonMultipleDialogue},
    {'f', "F.  Binomial Odds", BinomialOddsDialogue},
    {'g', "G.  Exit Program", ExitScreen},
    {'h', "H.  Do something funny with your screen", EffectScreen},
};

}  // namespace

// The span stays valid after the return because kChoices has static storage.
std::span<const MenuChoice> MenuChoices() { return kChoices; }

int RunProgram(TextConsole& console) { return MainMenu(console, MenuChoices()); }

}  // namespace quantoramics
