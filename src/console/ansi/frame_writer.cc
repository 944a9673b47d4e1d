// The frame writer: cell changes, colours and the cursor as ANSI bytes.
#include "console/ansi/frame_writer.h"

#include <algorithm>

#include "console/ansi/glyph_table.h"

namespace quantoramics {

namespace {

// PC colour order (black, blue, green, cyan, red, magenta, brown, light grey)
// to ANSI order (black, red, green, yellow, blue, magenta, cyan, white).
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The shortest run of equal blanks worth erasing rather than writing.
constexpr int kShortestErase = 8;

void AppendNumber(int number, std::string& out) { out += std::to_string(number); }

}  // namespace

std::string AttributeSequence(ColourAttribute attribute, bool blink_enabled,
                              bool sixteen_colours) {
  const int foreground = ColourNumber(attribute.foreground());
  const int background = ColourNumber(attribute.ShownBackground(blink_enabled));
  const bool blinks = attribute.blink() && blink_enabled;

  std::string sequence = "\x1b[0;";
  if (foreground < 8) {
    AppendNumber(30 + kAnsiColour[foreground], sequence);
  } else if (sixteen_colours) {
    AppendNumber(90 + kAnsiColour[foreground - 8], sequence);
  } else {
    sequence += "1;";
    AppendNumber(30 + kAnsiColour[foreground - 8], sequence);
  }
  sequence += ';';
  if (background >= 8 && sixteen_colours) {
    AppendNumber(100 + kAnsiColour[background - 8], sequence);
  } else {
    AppendNumber(40 + kAnsiColour[background % 8], sequence);
  }
  if (blinks) sequence += ";5";
  sequence += 'm';
  return sequence;
}

bool DrawnReversed(Cell cell, bool blink_enabled) {
  const bool black_background = cell.attribute.ShownBackground(blink_enabled) == PcColour::kBlack;
  // A blank shows no foreground.
  const bool plain_foreground =
      cell.character == ' ' || cell.attribute.foreground() == PcColour::kLightGrey;
  return !black_background || !plain_foreground;
}

void FrameWriter::AppendFrame(const Screen& screen, std::string& out) {
  FollowBlinkSwitch(screen.blink_enabled);
  const std::size_t start_size = out.size();
  const bool draw_all = !valid_;
  if (draw_all) StartOver(out);
  for (int row = 1; row <= kRows; ++row) AppendRow(row, screen.Row(row), draw_all, out);
  AppendCursorPlace(screen, out.size() != start_size, out);
  AppendCursorVisibility(screen.cursor_visible, out);
}

// The blink switch changes how bit 7 looks in every cell: a change of it
// draws the whole screen again.
void FrameWriter::FollowBlinkSwitch(bool blink_enabled) {
  if (blink_enabled == blink_enabled_) return;
  blink_enabled_ = blink_enabled;
  valid_ = false;
}

void FrameWriter::AppendRow(int row, const CellRow& cells, bool draw_all, std::string& out) {
  const CellRow& shown = shown_[row - 1];
  for (int column = 1; column <= kColumns;) {
    if (!draw_all && shown[column - 1] == cells[column - 1]) {
      ++column;
    } else {
      column += AppendCellsFrom(row, column, cells, draw_all, out);
    }
  }
}

int FrameWriter::AppendCellsFrom(int row, int column, const CellRow& cells, bool draw_all,
                                 std::string& out) {
  const Cell cell = cells[column - 1];
  CellRow& shown = shown_[row - 1];
  const int run = BlankRun(row, column, cells, draw_all);
  if (run >= kShortestErase) {
    AppendErase(row, column, run, cell, out);
    std::fill_n(shown.begin() + (column - 1), run, cell);
    return run;
  }
  AppendCell(row, column, cell, out);
  shown[column - 1] = cell;
  return 1;
}

int FrameWriter::BlankRun(int row, int column, const CellRow& cells, bool draw_all) const {
  const Cell cell = cells[column - 1];
  // Erasing fills with the background colour; reverse video may not.
  const bool erasable = capabilities_.colours && capabilities_.back_colour_erase &&
                        capabilities_.erase_characters && cell.character == ' ';
  if (!erasable) return 1;
  const CellRow& shown = shown_[row - 1];
  int run = 1;
  while (column + run <= kColumns && cells[column + run - 1] == cell &&
         (draw_all || shown[column + run - 1] != cell)) {
    ++run;
  }
  return run;
}

void FrameWriter::AppendCursorPlace(const Screen& screen, bool cells_drawn, std::string& out) {
  const int row = screen.cursor_row;
  // Column 81, behind a full row, is shown on column 80.
  const int column = std::min(screen.cursor_column, kColumns);
  if (!cells_drawn && row == shown_cursor_row_ && column == shown_cursor_column_) return;
  AppendMove(row, column, out);
  shown_cursor_row_ = row;
  shown_cursor_column_ = column;
}

void FrameWriter::AppendCursorVisibility(bool visible, std::string& out) {
  if (visible == cursor_shown_) return;
  out += visible ? kShowCursor : kHideCursor;
  cursor_shown_ = visible;
}

// Clears the whole terminal in its default colours, so that a terminal
// larger than 80x25 shows nothing beside the screen; the frame then draws
// every cell.
void FrameWriter::StartOver(std::string& out) {
  out += "\x1b[0m\x1b[H\x1b[2J";
  out += kHideCursor;
  cursor_shown_ = false;
  attribute_ = -1;
  cursor_row_ = 1;
  cursor_column_ = 1;
  shown_cursor_row_ = 0;
  valid_ = true;
}

void FrameWriter::AppendCell(int row, int column, Cell cell, std::string& out) {
  AppendMove(row, column, out);
  AppendAttribute(cell, out);
  out += GlyphBytes(cell.character, capabilities_.utf8);
  // Auto-wrap is off: after column 80 the cursor stays on it.
  cursor_column_ = column < kColumns ? column + 1 : 0;
}

void FrameWriter::AppendErase(int row, int column, int count, Cell blank, std::string& out) {
  AppendMove(row, column, out);
  AppendAttribute(blank, out);
  out += "\x1b[";
  AppendNumber(count, out);
  out += 'X';
}

void FrameWriter::AppendMove(int row, int column, std::string& out) {
  if (row == cursor_row_ && column == cursor_column_) return;
  out += "\x1b[";
  AppendNumber(row, out);
  out += ';';
  AppendNumber(column, out);
  out += 'H';
  cursor_row_ = row;
  cursor_column_ = column;
}

void FrameWriter::AppendAttribute(Cell cell, std::string& out) {
  if (!capabilities_.colours) {
    const int reversed = capabilities_.reverse_video && DrawnReversed(cell, blink_enabled_) ? 1 : 0;
    if (reversed == attribute_) return;
    out += reversed != 0 ? "\x1b[0;7m" : "\x1b[0m";
    attribute_ = reversed;
    return;
  }
  if (cell.attribute.byte() == attribute_) return;
  out += AttributeSequence(cell.attribute, blink_enabled_, capabilities_.sixteen_colours);
  attribute_ = cell.attribute.byte();
}

}  // namespace quantoramics
