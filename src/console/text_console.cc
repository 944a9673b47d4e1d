// The text console's colours, clearing, cursor, output and key waits.
#include "console/text_console.h"

#include "console/number_text.h"
#include "arithmetic/error_code.h"

namespace quantoramics {

TextConsole::TextConsole(ConsoleHost& host) : host_(host) {}

void TextConsole::SetColour(std::optional<int> foreground, std::optional<int> background) {
  if (!foreground && !background) Raise(ErrorCode::kIllegalFunctionCall);
  if (foreground && (*foreground < 0 || *foreground > 31)) Raise(ErrorCode::kIllegalFunctionCall);
  if (background && (*background < 0 || *background > 15)) Raise(ErrorCode::kIllegalFunctionCall);
  if (foreground) foreground_ = *foreground;
  if (background) background_ = *background;
  // Foreground 16..31 is foreground 0..15 blinking; background 8..15 shows
  // as 0..7.
  attribute_ = ColourAttribute(PcColour(background_ % 8), PcColour(foreground_ % 16),
                               foreground_ >= 16);
}

void TextConsole::ClearScreen() {
  for (int row = 1; row <= kRows; ++row) screen_.FillRow(row, Blank());
  screen_.cursor_row = 1;
  screen_.cursor_column = 1;
}

void TextConsole::MoveCursor(int row, int column) {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) {
    Raise(ErrorCode::kIllegalFunctionCall);
  }
  screen_.cursor_row = row;
  screen_.cursor_column = column;
}

void TextConsole::LineEnd() {
  if (screen_.cursor_row >= kLastScrollingRow) {
    screen_.ScrollUp(Blank());
    screen_.cursor_row = kLastScrollingRow;
  } else {
    ++screen_.cursor_row;
  }
  screen_.cursor_column = 1;
}

// The fit rule: an item longer than the rest of the row goes to the next row
// first, unless the row is still empty; an item longer than a row then wraps.
void TextConsole::WriteItem(std::string_view item) {
  const int length = static_cast<int>(item.size());
  const int column = screen_.cursor_column;
  if (length > kColumns + 1 - column && column > 1) LineEnd();
  for (char c : item) PutCharacter(static_cast<std::uint8_t>(c));
}

void TextConsole::PrintLine(std::string_view text) {
  WriteItem(text);
  LineEnd();
}

void TextConsole::PrintNumber(Real value) {
  std::string item = NumberText(value);
  item += ' ';
  WriteItem(item);
}

void TextConsole::PrintNumberLine(Real value) {
  PrintNumber(value);
  LineEnd();
}

void TextConsole::Beep() { host_.Bell(); }

void TextConsole::CollectKeys() {
  host_.CollectKeys(screen_, keys_);
  polls_until_collect_ = host_.PollsPerCollect();
}

KeyText TextConsole::WaitForKey() {
  if (keys_.empty()) host_.AwaitKey(screen_, keys_, std::nullopt);
  // A computation that follows asks the host at its first poll: a key typed
  // ahead of it then stops it before its first step.
  polls_until_collect_ = 1;
  const Key key = keys_.front();
  keys_.pop_front();
  return KeyText(key);
}

bool TextConsole::KeyWaiting() {
  if (keys_.empty()) CollectKeys();
  return !keys_.empty();
}

void TextConsole::AwaitKeyUntil(Clock::time_point deadline) {
  if (keys_.empty()) host_.AwaitKey(screen_, keys_, deadline);
}

}  // namespace quantoramics
