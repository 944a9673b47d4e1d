// The program's screen and keyboard: an 80x25 colour text screen with a
// cursor, current colours, wrapping and scrolling output, and a key queue.
//
// The console layer owns the in-memory screen and keyboard queue, number
// text and line input; it rests on the arithmetic layer alone. A host below
// it (console_host.h) shows the screen and brings the keys: the real
// terminal in terminal/, or a test's scripted host.
#ifndef QUANTORAMICS_CONSOLE_TEXT_CONSOLE_H_
#define QUANTORAMICS_CONSOLE_TEXT_CONSOLE_H_

#include <optional>
#include <string_view>

#include "console/console_host.h"
#include "console/key_text.h"
#include "console/screen.h"
#include "arithmetic/real.h"

namespace quantoramics {

class TextConsole {
 public:
  explicit TextConsole(ConsoleHost& host);
  TextConsole(const TextConsole&) = delete;
  TextConsole& operator=(const TextConsole&) = delete;

  // Sets the current colours for later output; an omitted one keeps its value.
  // Raises ErrorCode 5 for a foreground above 31, a background above 15 (or
  // below 0), or neither given. Foreground 16..31 sets the blink bit.
  void SetColour(std::optional<int> foreground, std::optional<int> background);
  // SetColour with the background alone, as the program always does.
  void SetBackground(int background) { SetColour(std::nullopt, background); }

  // Blanks all 25 rows in the current colours; cursor to row 1, column 1.
  void ClearScreen();

  // Puts the cursor at (row, column). Raises ErrorCode 5 for a row outside
  // 1..25 or a column outside 1..80; the cursor then stays where it was.
  void MoveCursor(int row, int column);
  // Puts the cursor where line editing needs it, without checks: row 1..25,
  // column 1..81, where 81 stands behind a row that is full.
  void PlaceCursor(int row, int column) {
    screen_.cursor_row = row;
    screen_.cursor_column = column;
  }
  // Stores `code` in the current colours at (row, column); the cursor stays.
  void WriteCell(int row, int column, std::uint8_t code) {
    screen_.At(row, column) = Cell{code, attribute_};
  }
  // Scrolls rows 1..24 up by one, blanking row 24 in the current colours;
  // the cursor stays.
  void ScrollUp() { screen_.ScrollUp(Blank()); }

  // Writes `text` at the cursor as one item by the fit rule (an item that
  // does not fit in the rest of the row starts on the next row, unless the
  // cursor is in column 1), wrapping at column 80 and scrolling rows 1..24
  // past the bottom; the cursor stays behind the text.
  void PrintText(std::string_view text) {
    if (text.size() == 1) {
      // A single character always fits from column 80; from column 81 the fit
      // rule's line end and the wrap are the same one line end.
      PutCharacter(static_cast<std::uint8_t>(text[0]));
      return;
    }
    WriteItem(text);
  }
  // PrintText, then a line end. PrintLine("") is a line end alone.
  void PrintLine(std::string_view text = "");
  // Writes the number text of `value` and one blank, as one item.
  void PrintNumber(Real value);
  // PrintNumber, then a line end.
  void PrintNumberLine(Real value);
  // Goes to column 1 of the next row, scrolling rows 1..24 from row 24 or 25.
  void LineEnd();
  // Stores one character at the cursor (wrapping first from column 81) in
  // the current colours, without the fit rule.
  void PutCharacter(std::uint8_t code) {
    if (screen_.cursor_column > kColumns) LineEnd();
    screen_.At(screen_.cursor_row, screen_.cursor_column) = Cell{code, attribute_};
    ++screen_.cursor_column;
  }

  // Sounds the console bell; the screen and cursor do not change.
  void Beep();

  // The oldest key's report, removed from the queue; empty if none waits.
  KeyText PollKey() {
    if (keys_.empty()) {
      if (--polls_until_collect_ > 0) return KeyText();
      CollectKeys();
      if (keys_.empty()) return KeyText();
    }
    const Key key = keys_.front();
    keys_.pop_front();
    return KeyText(key);
  }
  // Room for a quiet run: steps that each poll for a key and then write one
  // character, which the console can promise touch nothing but the cells
  // of the cursor's row. The keyboard queue changes only when the host is
  // asked, so while it is empty the polls before the next collection find
  // nothing; and a character that fits into the cursor's row changes only
  // that cell and the cursor's column.
  struct QuietRun {
    Cell* cells;  // the cell at the cursor and the rest of its row
    int length;   // the steps the run may take; 0: the next step is a plain one
  };
  // The room for the next quiet run. When there is room and the cursor
  // waits in column 81, first does the line end that the run's first
  // character would do (its poll cannot stop it), so that the run starts in
  // column 1 of the next row.
  QuietRun BeginQuietRun() {
    if (!keys_.empty() || polls_until_collect_ <= 1) return QuietRun{nullptr, 0};
    if (screen_.cursor_column > kColumns) LineEnd();
    const int room = kColumns + 1 - screen_.cursor_column;
    const int polls = polls_until_collect_ - 1;
    return QuietRun{&screen_.At(screen_.cursor_row, screen_.cursor_column),
                    polls < room ? polls : room};
  }
  // Ends a quiet run of `steps` (1 up to its length) in which the caller
  // stored one character into each of the run's first `steps` cells: counts
  // as many empty polls and moves the cursor behind the characters.
  void EndQuietRun(int steps) {
    polls_until_collect_ -= steps;
    screen_.cursor_column += steps;
  }

  // Waits until a key is available and returns its report (never empty).
  KeyText WaitForKey();
  // True when a key is waiting; the key stays in the queue.
  bool KeyWaiting();
  // Shows the screen and waits until a key is waiting or `deadline` passes.
  void AwaitKeyUntil(Clock::time_point deadline);
  // Shows the screen at once and keeps it on view for `hold` while the
  // program computes; the next key wait shows the screen at once.
  void ShowAndHold(Clock::duration hold) { host_.PresentAndHold(screen_, hold); }

  // Shows or hides the cursor (visible only while a line is typed).
  void SetCursorVisible(bool visible) { screen_.cursor_visible = visible; }

  // The current colour attribute for written cells.
  ColourAttribute attribute() const { return attribute_; }
  int cursor_row() const { return screen_.cursor_row; }
  int cursor_column() const { return screen_.cursor_column; }
  // The cells, for hosts, the screen effect and tests.
  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }

 private:
  void CollectKeys();
  Cell Blank() const { return Cell{' ', attribute()}; }
  void WriteItem(std::string_view item);

  ConsoleHost& host_;
  Screen screen_;
  KeyQueue keys_;
  int polls_until_collect_ = 1;
  int foreground_ = 7;
  int background_ = 0;
  ColourAttribute attribute_ = kLightGreyOnBlack;  // derived from the two above
};

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_TEXT_CONSOLE_H_
