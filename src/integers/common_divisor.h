// Menu choices D and E: greatest common divisor and least common multiple by repeated subtraction.
#ifndef QUANTORAMICS_INTEGERS_COMMON_DIVISOR_H_
#define QUANTORAMICS_INTEGERS_COMMON_DIVISOR_H_

#include "console/text_console.h"

namespace quantoramics {

// Asks for two numbers and prints their greatest common divisor.
void GreatestCommonDivisorDialogue(TextConsole& console);

// Asks for two numbers and prints their least common multiple.
void LeastCommonMultipleDialogue(TextConsole& console);

}  // namespace quantoramics

#endif  // QUANTORAMICS_INTEGERS_COMMON_DIVISOR_H_
