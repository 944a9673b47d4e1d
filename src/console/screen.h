// The 25x80 cell grid of the text screen, with the cursor and the display
// settings that a host needs to show it.
#ifndef QUANTORAMICS_CONSOLE_SCREEN_H_
#define QUANTORAMICS_CONSOLE_SCREEN_H_

#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace quantoramics {

constexpr int kRows = 25;
constexpr int kColumns = 80;
constexpr int kLastScrollingRow = 24;  // rows 1..24 scroll; row 25 never does

// The 16 colours of the PC text palette; 8..15 are the bright forms of 0..7.
enum class PcColour : std::uint8_t {
  kBlack,
  kBlue,
  kGreen,
  kCyan,
  kRed,
  kMagenta,
  kBrown,
  kLightGrey,
  kDarkGrey,
  kLightBlue,
  kLightGreen,
  kLightCyan,
  kLightRed,
  kLightMagenta,
  kYellow,
  kWhite,
};

// The colour number of `colour`, 0..15.
constexpr int ColourNumber(PcColour colour) { return static_cast<int>(colour); }

// The 8-bit colour of a cell: bit 7 blink (or bright background once blinking
// is off), bits 6..4 background 0..7, bits 3..0 foreground 0..15. Every byte
// is a valid attribute.
class ColourAttribute {
 public:
  // The attribute of background 0..7 (asserted), foreground 0..15, and the
  // blink bit when `blink`.
  constexpr ColourAttribute(PcColour background, PcColour foreground, bool blink = false)
      : byte_(static_cast<std::uint8_t>((blink ? kBlinkBit : 0) |
                                        ColourNumber(background) << kBackgroundShift |
                                        ColourNumber(foreground))) {
    assert(ColourNumber(background) <= kBackgroundMask);
  }
  // The attribute whose byte is `byte`.
  constexpr explicit ColourAttribute(std::uint8_t byte) : byte_(byte) {}

  // The attribute as one byte, as the PC's text memory holds it.
  constexpr std::uint8_t byte() const { return byte_; }
  // The foreground, bits 3..0: 0..15.
  constexpr PcColour foreground() const { return PcColour(byte_ & kForegroundMask); }
  // The background, bits 6..4: 0..7.
  constexpr PcColour background() const {
    return PcColour(byte_ >> kBackgroundShift & kBackgroundMask);
  }
  // Bit 7: the cell blinks, or once blinking is off has a bright background.
  constexpr bool blink() const { return (byte_ & kBlinkBit) != 0; }
  // The background as shown: with blinking off, bit 7 selects the bright
  // form (8..15) of the background; with blinking on it is the background.
  constexpr PcColour ShownBackground(bool blink_enabled) const {
    return blink() && !blink_enabled ? PcColour(ColourNumber(background()) + kBrightForm)
                                     : background();
  }

  bool operator==(const ColourAttribute&) const = default;

 private:
  static constexpr int kForegroundMask = 0x0F;
  static constexpr int kBackgroundShift = 4;
  static constexpr int kBackgroundMask = 0x07;
  static constexpr int kBlinkBit = 0x80;
  static constexpr int kBrightForm = 8;  // colour c + 8 is the bright form of c

  std::uint8_t byte_;
};
static_assert(sizeof(ColourAttribute) == 1);

// The program's two colours: its text, and its title box.
constexpr ColourAttribute kLightGreyOnBlack(PcColour::kBlack, PcColour::kLightGrey);
constexpr ColourAttribute kLightGreyOnRed(PcColour::kRed, PcColour::kLightGrey);

// One character cell: a code page 437 character code and its colour.
struct Cell {
  std::uint8_t character = ' ';
  ColourAttribute attribute = kLightGreyOnBlack;
  bool operator==(const Cell&) const = default;
};
// Two bytes a cell, so that a cell is stored in one move.
static_assert(sizeof(Cell) == 2);

// The cells, counted from row 1 and column 1. Rows 1..24 are kept as a ring,
// so that scrolling them moves an index and not 24 rows of cells; every
// reader sees the same cells either way.
class Screen {
 public:
  Screen();

  // The cell at (row, column): row 1..25, column 1..80, asserted.
  Cell& At(int row, int column) {
    assert(column >= 1 && column <= kColumns);
    return Row(row)[column - 1];
  }
  const Cell& At(int row, int column) const {
    assert(column >= 1 && column <= kColumns);
    return Row(row)[column - 1];
  }

  // The 80 cells of `row` (1..25, asserted).
  std::array<Cell, kColumns>& Row(int row) {
    assert(row >= 1 && row <= kRows);
    return row == kRows ? last_row_ : ring_[RingIndex(row)];
  }
  const std::array<Cell, kColumns>& Row(int row) const {
    assert(row >= 1 && row <= kRows);
    return row == kRows ? last_row_ : ring_[RingIndex(row)];
  }

  // Moves rows 2..24 up to rows 1..23 and fills row 24 with `blank`.
  void ScrollUp(Cell blank);
  // Moves rows 2..24 up to rows 1..23 and leaves in row 24 what row 1 held,
  // for a caller that fills all of it at once.
  void ScrollUpUnfilled() { top_ = (top_ + 1) % kLastScrollingRow; }
  // Fills every cell of `row` with `blank`.
  void FillRow(int row, Cell blank) { FillCells(Row(row).data(), kColumns, blank); }
  // Stores `cell` into `count` cells from `cells` on, four cells a store:
  // where the compiler has no vector stores to join them (WebAssembly
  // without SIMD), filling cell by cell is 80 stores a row, which the dots'
  // scroll pays every 80 dots. Inline, so that a loop that must call
  // nothing can fill cells too.
  static void FillCells(Cell* cells, int count, Cell cell) {
    constexpr int kCellsPerWord = sizeof(std::uint64_t) / sizeof(Cell);
    static_assert(sizeof(Cell) == sizeof(std::uint16_t) && std::is_trivially_copyable_v<Cell>);
    std::uint16_t cell_bytes;
    std::memcpy(&cell_bytes, &cell, sizeof cell_bytes);
    const std::uint64_t word = cell_bytes * std::uint64_t{0x0001'0001'0001'0001};
    int filled = 0;
    for (; filled + kCellsPerWord <= count; filled += kCellsPerWord) {
      std::memcpy(static_cast<void*>(cells + filled), &word, sizeof word);
    }
    for (; filled < count; ++filled) {
      std::memcpy(static_cast<void*>(cells + filled), &cell_bytes, sizeof cell_bytes);
    }
  }
  // The 80 character codes of `row`, one byte each.
  std::string RowText(int row) const;
  // The last row that the screen leaves behind as text when the program
  // ends: the cursor's row, or the row above it when the cursor waits in
  // column 1 of a blank row, so that what follows starts where it was.
  int LastTextRow() const;

  // The cursor: row 1..25, column 1..81 (81: the last write filled column 80).
  int cursor_row = 1;
  int cursor_column = 1;
  // The cursor is shown only while a line is typed.
  bool cursor_visible = false;
  // Off once the screen effect has switched bit 7 to bright backgrounds.
  bool blink_enabled = true;

 private:
  // The ring index of scrolling row `row` (1..24).
  int RingIndex(int row) const {
    const int index = top_ + row - 1;
    return index < kLastScrollingRow ? index : index - kLastScrollingRow;
  }

  std::array<std::array<Cell, kColumns>, kLastScrollingRow> ring_;
  std::array<Cell, kColumns> last_row_;
  int top_ = 0;  // the ring index of screen row 1
};

// Rows 1 to LastTextRow() of `screen` as lines of text, each without its
// trailing blanks and ended by CR LF, in `Text` (a std::string or a
// std::wstring); `glyph(code)` gives what one character code appends.
template <typename Text, typename Glyph>
Text TextOfScreen(const Screen& screen, Glyph glyph) {
  using Character = typename Text::value_type;
  Text text;
  for (int row = 1; row <= screen.LastTextRow(); ++row) {
    Text line;
    for (const Cell& cell : screen.Row(row)) line += glyph(cell.character);
    line.erase(line.find_last_not_of(Character(' ')) + 1);
    text += line;
    text += Character('\r');
    text += Character('\n');
  }
  return text;
}

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_SCREEN_H_
