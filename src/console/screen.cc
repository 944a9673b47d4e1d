/*
 * Blanks the grid, scrolls it by turning the row ring, and finds where its text ends.
 */
#include "console/screen.h"

namespace quantoramics {

Screen::Screen() {
  for (auto& row : ring_) row.fill(Cell{});
  last_row_.fill(Cell{});
}

void Screen::ScrollUp(Cell blank) {
  ScrollUpUnfilled();
  // Filled after the turn; before it, this would blank the text moving to row 23.
  FillRow(kLastScrollingRow, blank);
}

std::string Screen::RowText(int row) const {
  std::string text;
  text.reserve(kColumns);
  for (const Cell& cell : Row(row)) text += static_cast<char>(cell.character);
  return text;
}

int Screen::LastTextRow() const {
  const bool waits_on_blank_row =
      cursor_column == 1 && RowText(cursor_row).find_first_not_of(' ') == std::string::npos;
  // Waiting on a blank row 1 gives 0, no rows.
  return waits_on_blank_row ? cursor_row - 1 : cursor_row;
}

}  // namespace quantoramics
