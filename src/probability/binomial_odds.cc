#include "probability/binomial_odds.h"

// Not built yet: returns at once, so the menu is drawn again.
void BinomialOddsDialogue(TextConsole&) {}
