// The limit of the divisor loop's speed: the loop's own arithmetic and one
// byte per step into an 80x25 buffer whose 24 scrolling rows are a ring,
// with no key poll, no cell colours and no terminal.
#ifndef QUANTORAMICS_BENCH_LIMIT_LOOP_H_
#define QUANTORAMICS_BENCH_LIMIT_LOOP_H_

#include <array>
#include <cstdint>
#include <utility>

class LimitBuffer {
 public:
  LimitBuffer() {
    for (auto& row : rows_) row.fill(' ');
  }

  // One byte at the cursor, wrapping after column 80 and scrolling the ring.
  void Put(std::uint8_t byte) {
    if (column_ == 80) {
      column_ = 0;
      if (row_ == 23) {
        top_ = top_ == 23 ? 0 : top_ + 1;
        rows_[top_ == 0 ? 23 : top_ - 1].fill(' ');
      } else {
        ++row_;
      }
    }
    const int index = top_ + row_ < 24 ? top_ + row_ : top_ + row_ - 24;
    rows_[index][column_++] = byte;
  }

  // A sum of every byte, so that the compiler must keep the writes.
  unsigned Checksum() const {
    unsigned sum = static_cast<unsigned>(row_ * 80 + column_);
    for (const auto& row : rows_) {
      for (std::uint8_t byte : row) sum = sum * 31 + byte;
    }
    return sum;
  }

 private:
  std::array<std::array<std::uint8_t, 80>, 25> rows_;  // row 25 stays blank
  int top_ = 0;
  int row_ = 0;
  int column_ = 0;
};

// The divisor loop without its key poll: one dot per step, then a zero test,
// a swap or a subtraction. Returns the number of steps (dots).
inline long long LimitLoop(double a, double b, LimitBuffer& buffer) {
  long long steps = 0;
  for (;;) {
    ++steps;
    buffer.Put('.');
    if (a == 0 || b == 0) return steps;
    if (a < b) {
      std::swap(a, b);
    } else {
      a -= b;
    }
  }
}

#endif  // QUANTORAMICS_BENCH_LIMIT_LOOP_H_
