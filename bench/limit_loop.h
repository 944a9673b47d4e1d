// The limit of the divisor loop's speed: the loop's own arithmetic, a key
// flag read at every step, and one 2-byte cell (a character and its colour)
// per step into an 80x25 screen whose 24 scrolling rows are a ring, with no
// key queue, no host and no terminal.
//
// Made as fast as that work allows: the cells are of an enum type, not a
// character type (a store of a character type may alias anything, and the
// cursor would be read back from memory after every dot), and the loop keeps
// the cursor and the current row's cells in locals, so that they stay in
// registers between two row ends (check with objdump -d: between two cell
// stores, no load or store of the cursor).
#ifndef QUANTORAMICS_BENCH_LIMIT_LOOP_H_
#define QUANTORAMICS_BENCH_LIMIT_LOOP_H_

#include <array>
#include <cstdint>
#include <utility>

#include "console/screen.h"

// A character cell: the character in the low byte, the colour in the high.
enum class LimitCell : std::uint16_t {};

// The cell of `character` in `colour`.
constexpr LimitCell LimitCellOf(char character, quantoramics::ColourAttribute colour) {
  return static_cast<LimitCell>(colour.byte() << 8 | static_cast<unsigned char>(character));
}
constexpr LimitCell kLimitBlank = LimitCellOf(' ', quantoramics::kLightGreyOnBlack);
constexpr LimitCell kLimitDot = LimitCellOf('.', quantoramics::kLightGreyOnBlack);

class LimitScreen {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kScrollingRows = 24;

  LimitScreen() {
    for (auto& row : ring_) row.fill(kLimitBlank);
    last_row_.fill(kLimitBlank);
  }

  // The divisor loop without a key queue: each step reads the key flag (set:
  // the loop stops), stores one dot cell at the cursor (after column 80 on
  // the next row; from row 24 scrolling the ring, an index step and one
  // blank row), then does the zero test, a swap or a subtraction. Returns
  // the number of steps (dots).
  long long Run(double a, double b, const volatile bool& key_waiting) {
    int top = top_;
    int row = row_;
    int column = column_;
    LimitCell* cells = ring_[RingIndex(top, row)].data();
    long long steps = 0;
    divisor_ = 0;
    for (;;) {
      if (key_waiting) break;
      ++steps;
      if (column == kColumns) {
        column = 0;
        if (row == kScrollingRows - 1) {
          ring_[top].fill(kLimitBlank);  // the old top row becomes the new last
          top = top == kScrollingRows - 1 ? 0 : top + 1;
        } else {
          ++row;
        }
        cells = ring_[RingIndex(top, row)].data();
      }
      cells[column++] = kLimitDot;
      // Two tests, each zero naming the other value the divisor, as in the
      // divisor loop (one test of a == 0 || b == 0 compiles to a longer form).
      if (a == 0) {
        divisor_ = b;
        break;
      }
      if (b == 0) {
        divisor_ = a;
        break;
      }
      if (a < b) {
        std::swap(a, b);
      } else {
        a -= b;
      }
    }
    top_ = top;
    row_ = row;
    column_ = column;
    return steps;
  }

  // The divisor found by the last Run (0 if the key flag stopped it).
  double divisor() const { return divisor_; }

  // A sum of every cell, the cursor and the divisor, so that the compiler
  // must keep the stores.
  unsigned Checksum() const {
    unsigned sum = static_cast<unsigned>(row_ * kColumns + column_ + divisor_);
    for (const auto& row : ring_) {
      for (LimitCell cell : row) sum = sum * 31 + static_cast<unsigned>(cell);
    }
    return sum;
  }

 private:
  static int RingIndex(int top, int row) {
    const int index = top + row;
    return index < kScrollingRows ? index : index - kScrollingRows;
  }

  std::array<std::array<LimitCell, kColumns>, kScrollingRows> ring_;
  std::array<LimitCell, kColumns> last_row_;  // row 25, which the dots never reach here
  int top_ = 0;     // the ring index of screen row 1
  int row_ = 0;     // the cursor, from 0
  int column_ = 0;
  double divisor_ = 0;
};

// The limit loop for `a` and `b` on `screen`; see LimitScreen::Run.
inline long long LimitLoop(double a, double b, LimitScreen& screen,
                           const volatile bool& key_waiting) {
  return screen.Run(a, b, key_waiting);
}

#endif  // QUANTORAMICS_BENCH_LIMIT_LOOP_H_
