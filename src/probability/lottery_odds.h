// Menu choice A: the odds of each count of correct picks in a lottery.
//
// The probability folder is one of the four feature folders (probability,
// bases, integers, effects): dialogues that talk to the user only through
// the console and rest on the console and arithmetic layers.
#ifndef QUANTORAMICS_PROBABILITY_LOTTERY_ODDS_H_
#define QUANTORAMICS_PROBABILITY_LOTTERY_ODDS_H_

#include "console/text_console.h"

namespace quantoramics {

// Asks for the lottery's range, picks and prize minimum and prints the odds rows.
void LotteryOddsDialogue(TextConsole& console);

}  // namespace quantoramics

#endif  // QUANTORAMICS_PROBABILITY_LOTTERY_ODDS_H_
