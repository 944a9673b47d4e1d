#include "integers/common_divisor.h"

// Not built yet: return at once, so the menu is drawn again.
void GreatestCommonDivisorDialogue(TextConsole&) {}
void LeastCommonMultipleDialogue(TextConsole&) {}
