// Menu choices D and E: the dialogues that ask for two numbers and show their
// greatest common divisor or least common multiple by repeated subtraction.
#ifndef QUANTORAMICS_INTEGERS_DIVISOR_DIALOGUES_H_
#define QUANTORAMICS_INTEGERS_DIVISOR_DIALOGUES_H_

#include "console/text_console.h"

namespace quantoramics {

// Asks for two numbers and prints their greatest common divisor.
void GreatestCommonDivisorDialogue(TextConsole& console);

// Asks for two numbers and prints their least common multiple.
void LeastCommonMultipleDialogue(TextConsole& console);

}  // namespace quantoramics

#endif  // QUANTORAMICS_INTEGERS_DIVISOR_DIALOGUES_H_
