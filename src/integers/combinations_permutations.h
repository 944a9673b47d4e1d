// Menu choice C: combinations and permutations of N things taken R at a time.
#ifndef QUANTORAMICS_INTEGERS_COMBINATIONS_PERMUTATIONS_H_
#define QUANTORAMICS_INTEGERS_COMBINATIONS_PERMUTATIONS_H_

#include "console/text_console.h"

namespace quantoramics {

// Asks for N and R and prints both counts.
void CombinationsPermutationsDialogue(TextConsole& console);

}  // namespace quantoramics

#endif  // QUANTORAMICS_INTEGERS_COMBINATIONS_PERMUTATIONS_H_
