/*
 * Prompts for a line, edits it and parses it, repeating until a parser accepts the whole line. The
 * parsers share one position: an item reader leaves it behind its item, and EndOfItem then demands
 * a comma or the line's end. Results reach the caller through captured variables, which hold the
 * accepted line's values once the loop returns.
 */
#include "console/line_input.h"

#include <optional>
#include <string_view>

#include "console/line_editor.h"
#include "console/number_text.h"
#include "arithmetic/error_code.h"

namespace quantoramics {

namespace {

// Passes the comma before the next item, or checks that the line ends after
// the last one.
bool EndOfItem(std::string_view line, std::size_t& position, bool more_wanted) {
  SkipLeadingBlanks(line, position);
  if (!more_wanted) return position == line.size();
  if (position == line.size() || line[position] != ',') return false;
  ++position;
  return true;
}

std::string ReadTextItem(std::string_view line, std::size_t& position) {
  SkipLeadingBlanks(line, position);
  if (position < line.size() && line[position] == '"') {
    const std::size_t start = position + 1;
    const std::size_t close = line.find('"', start);
    if (close == std::string_view::npos) {
      position = line.size();
      // Without a closing quote the text runs to the line's end, commas and trailing blanks
      // included.
      return std::string(line.substr(start));
    }
    position = close + 1;
    return std::string(line.substr(start, close - start));
  }
  const std::size_t end = std::min(line.find(',', position), line.size());
  std::string item(line.substr(position, end - position));
  // For an item of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole item
  // is erased.
  item.erase(item.find_last_not_of(' ') + 1);
  position = end;
  return item;
}

// Shows the prompt and reads lines until `parse` accepts one. `parse` gives
// false for a malformed line and raises for a number that does not fit.
template <typename Parse>
void ReadLineUntilAccepted(TextConsole& console, Parse parse) {
  for (;;) {
    console.PrintText("? ");
    const std::string line = EditLine(console);
    console.LineEnd();
    std::optional<ErrorCode> error;
    try {
      if (parse(std::string_view(line))) return;
    } catch (const Failure& failure) {
      error = failure.code();
    }
    if (error) {
      console.LineEnd();
      console.PrintText(MessageText(*error));
    }
    console.LineEnd();
    console.PrintText("Redo from start");
    console.LineEnd();
  }
}

}  // namespace

std::vector<Real> InputReals(TextConsole& console, int count) {
  std::vector<Real> values;
  ReadLineUntilAccepted(console, [&](std::string_view line) {
    // Drops what a rejected line left: with two wanted, "5" stores 5 before it fails.
    values.clear();
    std::size_t position = 0;
    for (int item = 1; item <= count; ++item) {
      // An item without a number reads as 0 and leaves the position unmoved, so "," gives 0 and 0,
      // while "abc" fails in EndOfItem.
      values.push_back(ReadNumber(line, position));
      if (!EndOfItem(line, position, item < count)) return false;
    }
    return true;
  });
  return values;
}

std::string InputText(TextConsole& console) {
  std::string text;
  ReadLineUntilAccepted(console, [&](std::string_view line) {
    std::size_t position = 0;
    text = ReadTextItem(line, position);
    // A comma after the text rejects the line, so a text containing one must be quoted.
    return EndOfItem(line, position, false);
  });
  return text;
}

Real AskReal(TextConsole& console, std::string_view question) {
  console.PrintLine(question);
  return InputReals(console, 1).front();
}

}  // namespace quantoramics
