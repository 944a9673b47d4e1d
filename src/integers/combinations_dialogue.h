// Menu choice C: the dialogue that asks for N and R and shows the
// permutations and combinations of N things taken R at a time.
#ifndef QUANTORAMICS_INTEGERS_COMBINATIONS_DIALOGUE_H_
#define QUANTORAMICS_INTEGERS_COMBINATIONS_DIALOGUE_H_

#include "console/text_console.h"

namespace quantoramics {

// Asks for N and R and prints both counts.
void CombinationsPermutationsDialogue(TextConsole& console);

}  // namespace quantoramics

#endif  // QUANTORAMICS_INTEGERS_COMBINATIONS_DIALOGUE_H_
