/*
 * Builds every text from the trimmed RowText, so comparisons and dumps ignore blanks after the
 * last visible character.
 */
#include "support/screen_rows.h"

namespace quantoramics {

std::string RowText(const TextConsole& console, int row) {
  std::string text = console.screen().RowText(row);
  // In a blank row the search gives npos, and npos + 1 wraps to 0, so the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::vector<std::string> RowTexts(const TextConsole& console, int first, int last) {
  std::vector<std::string> rows;
  for (int row = first; row <= last; ++row) rows.push_back(RowText(console, row));
  return rows;
}

std::string ScreenDump(const TextConsole& console) {
  std::string dump;
  for (int row = 1; row <= kRows; ++row) dump += RowText(console, row) + "\n";
  return dump;
}

}  // namespace quantoramics
