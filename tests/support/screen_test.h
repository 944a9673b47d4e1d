// Helpers for screen-level tests: run the program or a dialogue against a key
// script and read the screen back as text.
#ifndef QUANTORAMICS_TESTS_SUPPORT_SCREEN_TEST_H_
#define QUANTORAMICS_TESTS_SUPPORT_SCREEN_TEST_H_

#include <optional>
#include <string>
#include <vector>

#include "console/text_console.h"
#include "support/scripted_host.h"

namespace quantoramics {

// The text of `row` (1..25) with its trailing blanks removed.
std::string RowText(const TextConsole& console, int row);

// Rows `first` to `last` as RowText gives them.
std::vector<std::string> RowTexts(const TextConsole& console, int first, int last);

// All 25 rows joined by newlines, trailing blanks removed; for failure output.
std::string ScreenDump(const TextConsole& console);


}  // namespace quantoramics

#endif  // QUANTORAMICS_TESTS_SUPPORT_SCREEN_TEST_H_
