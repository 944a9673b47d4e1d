// Menu choice A: the odds of each count of correct picks in a lottery.
#ifndef QUANTORAMICS_PROBABILITY_LOTTERY_ODDS_H_
#define QUANTORAMICS_PROBABILITY_LOTTERY_ODDS_H_

#include "console/text_console.h"

namespace quantoramics {

// Asks for the lottery's range, picks and prize minimum and prints the odds rows.
void LotteryOddsDialogue(TextConsole& console);

}  // namespace quantoramics

#endif  // QUANTORAMICS_PROBABILITY_LOTTERY_ODDS_H_
