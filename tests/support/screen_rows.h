// The console's rows read back as text, for tests to compare: one row, a
// range of rows, or the whole screen for a failure's output.
#ifndef QUANTORAMICS_TESTS_SUPPORT_SCREEN_ROWS_H_
#define QUANTORAMICS_TESTS_SUPPORT_SCREEN_ROWS_H_

#include <string>
#include <vector>

#include "console/text_console.h"

namespace quantoramics {

// The text of `row` (1..25) with its trailing blanks removed.
std::string RowText(const TextConsole& console, int row);

// Rows `first` to `last` as RowText gives them.
std::vector<std::string> RowTexts(const TextConsole& console, int first, int last);

// All 25 rows joined by newlines, trailing blanks removed; for failure output.
std::string ScreenDump(const TextConsole& console);

}  // namespace quantoramics

#endif  // QUANTORAMICS_TESTS_SUPPORT_SCREEN_ROWS_H_
