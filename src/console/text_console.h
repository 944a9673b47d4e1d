// The program's screen and keyboard: the in-memory model of an 80x25 colour
// text screen (cells, cursor, current colours, wrapping and scrolling
// output) and of the key queue. Only the console writes the cells; the
// dialogues print, poll and wait through it and never see what is below.
//
// Below it a host (console_host.h) shows the screen and brings the keys. The
// console asks it for keys only every so many empty polls, and while the
// program computes the host sends frames as its pacing allows; a key wait
// always shows the screen first. The hosts on displays that speak ANSI share
// ansi/ (frames of the changed cells, key decoding): the Unix terminal's in
// terminal/ and the browser page's in web/. The Windows console's, in
// windows/, writes cells and reads key records with the console's own calls.
// Tests give a scripted host; only the program's entry point makes a real
// one.
//
// The console layer (this model, number text, line input and the host
// interface) rests on the arithmetic layer alone.
#ifndef QUANTORAMICS_CONSOLE_TEXT_CONSOLE_H_
#define QUANTORAMICS_CONSOLE_TEXT_CONSOLE_H_

#include <cstdint>
#include <cstring>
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
  // How a run of dot steps ended.
  enum class DotStepsEnd { kStepFinished, kEsc };
  // Runs steps until one finishes or Esc stops them. Each step polls one key
  // (Esc ends the run before the step's dot; any other key is dropped), then
  // prints one dot as PutCharacter does, then does the step's own work:
  // `step.TakeCommonStep()`, which does the step when it is of its most
  // common kind, which is never the last, and returns true, or else changes
  // nothing and returns false; and when it refused, `step.TakeOtherStep()`,
  // which does the step and returns true when it was the last. Neither
  // raises anything. The cells, cursor, key queue and polls come out as
  // after that many plain steps (PollKey, PrintText(".") and the step), and
  // so does every frame the host is shown: only the steps whose polls cannot
  // find a key take a faster form with the same effect (see QuietDotSteps).
  // `step` holds its state by value and can be copied and assigned: the
  // faster form works on a copy and stores it back, so `step` holds the
  // state after the run's last step when the run ends.
  template <typename Step>
  DotStepsEnd RunDotSteps(Step& step);

  // Waits until a key is available and returns its report (never empty).
  KeyText WaitForKey();
  // True when a key is waiting; the key stays in the queue.
  bool KeyWaiting();
  // Shows the screen and waits until a key is waiting or `wait` has passed,
  // on the host's clock.
  void AwaitKeyFor(Clock::duration wait);
  // Shows the screen at once and keeps it on view for `hold` while the
  // program computes; the next key wait shows the screen at once.
  void ShowAndHold(Clock::duration hold) { host_.PresentAndHold(screen_, hold); }

  // Shows or hides the cursor (visible only while a line is typed).
  void SetCursorVisible(bool visible) { screen_.cursor_visible = visible; }

  // The current colour attribute for written cells.
  ColourAttribute attribute() const { return attribute_; }
  int cursor_row() const { return screen_.cursor_row; }
  int cursor_column() const { return screen_.cursor_column; }
  // The cells and display settings, for hosts and tests to read.
  const Screen& screen() const { return screen_; }

  // Switches bit 7 of every colour from blinking to bright backgrounds, for
  // the rest of the run.
  void DisableBlink() { screen_.blink_enabled = false; }
  // Fills `row` (1..25) with blanks in `attribute`; the cursor and the
  // current colours stay.
  void PaintRow(int row, ColourAttribute attribute) { screen_.FillRow(row, Cell{' ', attribute}); }
  // Copies the cells of row `from` over row `to` (both 1..25); the cursor
  // and the current colours stay.
  void CopyRow(int from, int to) { screen_.Row(to) = screen_.Row(from); }

 private:
  // The line editor alone places the cursor and writes cells without checks.
  friend class LineEditor;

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

  // The steps of RunDotSteps whose polls are known to find nothing: with the
  // queue empty, the polls before the next collection answer without asking
  // the host, and the queue changes only when the host is asked. So up to
  // that many steps are the step's work and a dot into the next cell, with
  // the cursor, the current row's cells and the count of polls kept in
  // locals (a cell store could otherwise alias them, and they would be
  // reloaded after every dot); line ends and scrolls happen here as well.
  // Nothing outside can look at the console meanwhile: the host is not
  // called, and the fields are stored back before returning. True when a
  // step finished.
  //
  // The common steps, each with its dot, run in a loop of their own, which
  // holds nothing else: a browser's compiler lays out the code of a
  // WebAssembly loop in the order it is given, and where the common step
  // shares a loop with the others, its own code lies out of the way, a jump
  // there and back for each step.
  //
  // The steps run on a copy of `step`, stored back at the end, and nothing
  // here calls out: the step's state then stays in registers for the whole
  // run. (A call in the same loop makes some compilers, a browser's among
  // them, keep floating-point values on the stack for the whole of it,
  // since every such register is lost across a call.) So a row scrolled in
  // is filled once, with the dots and then blanks. The function stays out
  // of line: a browser makes a function faster only from its next call on,
  // and this one is entered about once a collection, where the dialogue
  // that runs the steps is entered once.
  template <typename Step>
  [[gnu::noinline]] bool QuietDotSteps(Step& step);
  void CollectKeys();
  Cell Blank() const { return Cell{' ', attribute()}; }
  void WriteItem(std::string_view item);

  ConsoleHost& host_;
  Screen screen_;
  KeyQueue keys_;
  int polls_until_collect_ = 1;
  int foreground_ = ColourNumber(PcColour::kLightGrey);
  int background_ = ColourNumber(PcColour::kBlack);
  ColourAttribute attribute_ = kLightGreyOnBlack;  // derived from the two above
};

template <typename Step>
TextConsole::DotStepsEnd TextConsole::RunDotSteps(Step& step) {
  for (;;) {
    if (keys_.empty() && polls_until_collect_ > 1) {
      if (QuietDotSteps(step)) return DotStepsEnd::kStepFinished;
      continue;
    }
    const KeyText key = PollKey();
    if (!key.empty() && key.first() == code::kEsc) return DotStepsEnd::kEsc;
    PutCharacter('.');
    if (!step.TakeCommonStep() && step.TakeOtherStep()) return DotStepsEnd::kStepFinished;
  }
}

template <typename Step>
bool TextConsole::QuietDotSteps(Step& step) {
  Step local = step;
  // The dot with its colour as the two bytes of a cell, stored in one move.
  static_assert(sizeof(Cell) == sizeof(std::uint16_t));
  const Cell dot{'.', attribute_};
  std::uint16_t dot_bytes;
  std::memcpy(&dot_bytes, &dot, sizeof dot_bytes);
  const int steps = polls_until_collect_ - 1;
  int row = screen_.cursor_row;
  int column = screen_.cursor_column;
  int taken = 0;
  bool finished = false;
  while (taken < steps && !finished) {
    bool scrolled = false;
    if (column > kColumns) {
      // The line end of PutCharacter, scrolling rows 1..24 from row 24 or 25.
      if (row >= kLastScrollingRow) {
        screen_.ScrollUpUnfilled();
        scrolled = true;
        row = kLastScrollingRow;
      } else {
        ++row;
      }
      column = 1;
    }
    // The steps whose dots fit in this row, one loop counter for both limits.
    const int room = kColumns + 1 - column;
    const int count = room < steps - taken ? room : steps - taken;
    Cell* const cells = screen_.Row(row).data() + (column - 1);
    const auto store_dot = [&](int index) {
      std::memcpy(static_cast<void*>(cells + index), &dot_bytes, sizeof dot_bytes);
    };
    int done = 0;
    while (done < count) {
      while (done < count && local.TakeCommonStep()) store_dot(done++);
      if (done == count) break;
      store_dot(done++);
      if (local.TakeOtherStep()) {
        finished = true;
        break;
      }
    }
    if (scrolled) Screen::FillCells(cells + done, kColumns - done, Blank());
    column += done;
    taken += done;
  }
  step = local;
  screen_.cursor_row = row;
  screen_.cursor_column = column;
  polls_until_collect_ -= taken;
  return finished;
}

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_TEXT_CONSOLE_H_
