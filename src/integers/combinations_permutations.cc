#include "integers/combinations_permutations.h"

// Not built yet: returns at once, so the menu is drawn again.
void CombinationsPermutationsDialogue(TextConsole&) {}
