// Turns the console's cells into the bytes that show them on a terminal,
// sending only what changed since the last frame.
#ifndef QUANTORAMICS_CONSOLE_ANSI_FRAME_WRITER_H_
#define QUANTORAMICS_CONSOLE_ANSI_FRAME_WRITER_H_

#include <array>
#include <string>
#include <string_view>

#include "console/screen.h"
#include "console/ansi/ansi_capabilities.h"

namespace quantoramics {

// The sequences with which the frames hide and show the terminal's cursor,
// whatever the terminal's own strings for it are: a host that gives the
// terminal back shows the cursor with the second.
inline constexpr std::string_view kHideCursor = "\x1b[?25l";
inline constexpr std::string_view kShowCursor = "\x1b[?25h";

// Remembers what the terminal shows in its top left 80x25 cells and writes
// frames against it. Every cell is drawn with its own colours; erasing is
// used only where the terminal fills with the background colour. On a
// terminal without colours no colour is sent: a cell is drawn plain or in
// reverse video.
class FrameWriter {
 public:
  explicit FrameWriter(const AnsiCapabilities& capabilities) : capabilities_(capabilities) {}

  // Forgets what the terminal shows: the next frame clears the terminal and
  // draws every cell.
  void Invalidate() { valid_ = false; }

  // Appends to `out` the bytes that make the terminal show `screen`: the
  // changed cells, then the cursor at its place, visible only while
  // `screen.cursor_visible`. Nothing is appended when nothing changed.
  void AppendFrame(const Screen& screen, std::string& out);

 private:
  using CellRow = std::array<Cell, kColumns>;

  // Takes the screen's blink switch; a change of it draws every cell again.
  void FollowBlinkSwitch(bool blink_enabled);
  // Appends the cells of `row` that the terminal does not show (all of them
  // when `draw_all`).
  void AppendRow(int row, const CellRow& cells, bool draw_all, std::string& out);
  // Appends the cell at `column` of `row`, or the run of blanks from there
  // when erasing them is shorter, and records them as shown. Returns how
  // many cells it appended.
  int AppendCellsFrom(int row, int column, const CellRow& cells, bool draw_all,
                      std::string& out);
  // The number of cells from `column` that one erase can draw: the blanks
  // equal to the one at `column` that still need drawing, on a terminal that
  // erases in the background colour; 1 where erasing does not apply.
  int BlankRun(int row, int column, const CellRow& cells, bool draw_all) const;
  // Moves the terminal's cursor to the screen's when either moved or cells
  // were drawn (column 81 is shown on column 80).
  void AppendCursorPlace(const Screen& screen, bool cells_drawn, std::string& out);
  // Shows or hides the terminal's cursor when that changed.
  void AppendCursorVisibility(bool visible, std::string& out);
  // Clears the terminal and forgets what it showed.
  void StartOver(std::string& out);
  // Appends `cell` at (row, column).
  void AppendCell(int row, int column, Cell cell, std::string& out);
  // Appends an erase of `count` cells from (row, column) in the colours of
  // `blank`.
  void AppendErase(int row, int column, int count, Cell blank, std::string& out);
  // Moves the terminal's cursor to (row, column) unless it is there.
  void AppendMove(int row, int column, std::string& out);
  // Sends the colours of `cell` (or plain or reverse video) unless they are
  // the ones last sent.
  void AppendAttribute(Cell cell, std::string& out);

  AnsiCapabilities capabilities_;
  bool valid_ = false;
  bool blink_enabled_ = true;  // the blink switch the shown cells were drawn with
  std::array<std::array<Cell, kColumns>, kRows> shown_{};
  // The terminal's cursor, 0 when its place is not known, and its colours.
  int cursor_row_ = 0;
  int cursor_column_ = 0;
  // The colours last sent, or on a terminal without colours 0 for plain and
  // 1 for reverse video; -1: not known.
  int attribute_ = -1;
  int shown_cursor_row_ = 0;
  int shown_cursor_column_ = 0;
  bool cursor_shown_ = false;
};

// The SGR sequence for `attribute`: PC colours in ANSI order, colours 8 to 15
// as the bright colours (or bold foregrounds on an 8-colour terminal), and
// bit 7 as blink or, once blinking is off, as the bright background.
std::string AttributeSequence(ColourAttribute attribute, bool blink_enabled,
                              bool sixteen_colours);

// Whether a terminal without colours draws a cell in reverse video: when it
// does not look like light grey on black, that is when its background is
// not black (bit 7 counting as a bright background once blinking is off) or
// it shows a character, not a blank, in another colour than light grey.
bool DrawnReversed(Cell cell, bool blink_enabled);

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_ANSI_FRAME_WRITER_H_
