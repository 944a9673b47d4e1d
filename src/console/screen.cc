#include "console/screen.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace quantoramics {

Screen::Screen() {
  for (auto& row : ring_) row.fill(Cell{});
  last_row_.fill(Cell{});
}

void Screen::ScrollUp(Cell blank) {
  ScrollUpUnfilled();
  FillRow(kLastScrollingRow, blank);
}

// Four cells a store: where the compiler has no vector stores to join them
// (WebAssembly without SIMD), filling cell by cell is 80 stores, which the
// dots' scroll pays every 80 dots.
void Screen::FillRow(int row, Cell blank) {
  constexpr int kCellsPerWord = sizeof(std::uint64_t) / sizeof(Cell);
  static_assert(sizeof(Cell) == sizeof(std::uint16_t) && std::is_trivially_copyable_v<Cell>);
  static_assert(kColumns % kCellsPerWord == 0);
  std::uint16_t cell_bytes;
  std::memcpy(&cell_bytes, &blank, sizeof cell_bytes);
  const std::uint64_t word = cell_bytes * std::uint64_t{0x0001'0001'0001'0001};
  Cell* const cells = Row(row).data();
  for (int column = 0; column < kColumns; column += kCellsPerWord) {
    std::memcpy(static_cast<void*>(cells + column), &word, sizeof word);
  }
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
  return waits_on_blank_row ? cursor_row - 1 : cursor_row;
}

}  // namespace quantoramics
