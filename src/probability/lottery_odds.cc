#include "probability/lottery_odds.h"

// Not built yet: returns at once, so the menu is drawn again.
void LotteryOddsDialogue(TextConsole&) {}
