// A single-key answer: one of a few letters, in either case.
#ifndef QUANTORAMICS_CONSOLE_KEY_CHOICE_H_
#define QUANTORAMICS_CONSOLE_KEY_CHOICE_H_

#include <string_view>

#include "console/text_console.h"

namespace quantoramics {

// Waits for a key that is one of `letters` (lower case) in either case and
// gives it in lower case; every other key is dropped without a trace.
// `letters` must not be empty.
char WaitForLetter(TextConsole& console, std::string_view letters);

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_KEY_CHOICE_H_
