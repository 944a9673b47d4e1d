// Menu choice F: the paged binomial odds table.
#ifndef QUANTORAMICS_PROBABILITY_BINOMIAL_ODDS_H_
#define QUANTORAMICS_PROBABILITY_BINOMIAL_ODDS_H_

#include "console/text_console.h"

namespace quantoramics {

// Asks for n, x and p and shows the paged table and the chance of at least x.
void BinomialOddsDialogue(TextConsole& console);

}  // namespace quantoramics

#endif  // QUANTORAMICS_PROBABILITY_BINOMIAL_ODDS_H_
