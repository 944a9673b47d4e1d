#include "shell/menu_choices.h"

#include "bases/base_conversion.h"
#include "effects/colour_band_scroll.h"
#include "integers/combinations_permutations.h"
#include "integers/common_divisor.h"
#include "probability/binomial_odds.h"
#include "probability/lottery_odds.h"

namespace {

constexpr MenuChoice kChoices[] = {
    {'a', LotteryOddsDialogue},
    {'b', BaseConversionDialogue},
    {'c', CombinationsPermutationsDialogue},
    {'d', GreatestCommonDivisorDialogue},
    {'e', LeastCommonMultipleDialogue},
    {'f', BinomialOddsDialogue},
    {'g', ExitScreen},
    {'h', EffectScreen},
};

}  // namespace

void EffectScreen(TextConsole& console) {
  console.ClearScreen();
  console.PrintLine("Any key to start, any key to end");
  console.WaitForKey();
  ColourBandScroll(console);
}

std::span<const MenuChoice> MenuChoices() { return kChoices; }

int RunProgram(TextConsole& console) { return MainMenu(console, MenuChoices()); }
