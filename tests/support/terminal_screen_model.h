// The cells that a terminal shows after the program's bytes, for tests that
// read what reached the terminal rather than the bytes themselves.
#ifndef QUANTORAMICS_TESTS_SUPPORT_TERMINAL_SCREEN_MODEL_H_
#define QUANTORAMICS_TESTS_SUPPORT_TERMINAL_SCREEN_MODEL_H_

#include <array>
#include <string>
#include <string_view>

namespace quantoramics {

// The 80x25 cells that a terminal shows after the program's bytes, as far
// as its frames use the terminal: cursor moves, colours (each cell keeps
// the parameters of the last SGR sequence, which the frames always send
// whole), clearing and erasing. Auto-wrap is off: the cursor stays on the
// last column.
class ScreenModel {
 public:
  struct Cell {
    char32_t glyph = ' ';
    std::string attribute = "0";
    bool operator==(const Cell&) const = default;
  };
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  // Takes `bytes` as the terminal would; an escape sequence cut off at
  // their end is dropped.
  void Feed(std::string_view bytes);
  // How many cells differ from `other`'s.
  int Differences(const ScreenModel& other) const;
  // The characters of `row` (1..25), '?' for those outside ASCII.
  std::string RowText(int row) const;
  // Whether some row shows `text`.
  bool Shows(std::string_view text) const;

 private:
  void Control(std::string_view parameters, char final);
  void Put(char32_t glyph);

  std::array<std::array<Cell, kColumns>, kRows> cells_{};
  std::string attribute_ = "0";
  int row_ = 0;
  int column_ = 0;
};

}  // namespace quantoramics

#endif  // QUANTORAMICS_TESTS_SUPPORT_TERMINAL_SCREEN_MODEL_H_
