// The prompted input of one typed line of comma-separated items.
#ifndef QUANTORAMICS_CONSOLE_LINE_INPUT_H_
#define QUANTORAMICS_CONSOLE_LINE_INPUT_H_

#include <string>
#include <string_view>
#include <vector>

#include "arithmetic/real.h"
#include "console/text_console.h"

namespace quantoramics {

// Shows "? ", reads a line of `count` (1 or 2) numbers and gives them in the
// order typed; a malformed line is answered with "Redo from start" (after
// "Overflow" or "Type mismatch" where a number failed) and asked again.
std::vector<Real> InputReals(TextConsole& console, int count);

// Shows "? " and reads one text item: a quoted text, or everything up to a
// comma or the line's end with leading and trailing blanks removed.
std::string InputText(TextConsole& console);

// Prints `question` as a line of its own, then reads one number as
// InputReals does.
Real AskReal(TextConsole& console, std::string_view question);

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_LINE_INPUT_H_
