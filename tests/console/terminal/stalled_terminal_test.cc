// The built program on a terminal that stops reading for a while: whatever
// the program wrote meanwhile arrives whole once it reads again, also on a
// non-blocking terminal file, where a full terminal makes a write fail with
// EAGAIN. The menu drawn afterwards is right in every cell.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>

#include "support/pseudo_terminal.h"

namespace quantoramics {

namespace {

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

  void Feed(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      if (byte == 0x1b && i + 1 < bytes.size() && bytes[i + 1] == '[') {
        std::size_t end = i + 2;
        while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7e)) ++end;
        if (end >= bytes.size()) return;
        Control(bytes.substr(i + 2, end - i - 2), bytes[end]);
        i = end + 1;
      } else if (byte == 0x1b) {
        i += 2;  // no frame sends other escapes
      } else if (byte < 0x20) {
        ++i;
      } else {
        // One UTF-8 character.
        int length = byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc0 ? 2 : 1;
        char32_t glyph = length == 1 ? byte : byte & (0x3f >> (length - 1));
        for (int k = 1; k < length && i + k < bytes.size(); ++k) {
          glyph = glyph << 6 | (static_cast<unsigned char>(bytes[i + k]) & 0x3f);
        }
        Put(glyph);
        i += static_cast<std::size_t>(length);
      }
    }
  }

  // How many cells differ from `other`'s.
  int Differences(const ScreenModel& other) const {
    int count = 0;
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        if (!(cells_[row][column] == other.cells_[row][column])) ++count;
      }
    }
    return count;
  }

  std::string RowText(int row) const {
    std::string text;
    for (const Cell& cell : cells_[row - 1]) {
      text += cell.glyph < 0x80 ? static_cast<char>(cell.glyph) : '?';
    }
    return text;
  }

 private:
  void Control(std::string_view parameters, char final) {
    const int first = parameters.empty() || parameters[0] == '?' ? 0 : std::stoi(std::string(parameters));
    switch (final) {
      case 'H': {
        const std::size_t semicolon = parameters.find(';');
        row_ = parameters.empty() ? 0 : first - 1;
        column_ = semicolon == std::string_view::npos
                      ? 0
                      : std::stoi(std::string(parameters.substr(semicolon + 1))) - 1;
        break;
      }
      case 'J':
        for (auto& row : cells_) row.fill(Cell{' ', attribute_});
        break;
      case 'X':
        for (int k = 0; k < first && column_ + k < kColumns; ++k) {
          cells_[row_][column_ + k] = Cell{' ', attribute_};
        }
        break;
      case 'm': attribute_ = parameters.empty() ? "0" : std::string(parameters); break;
      default: break;
    }
  }

  void Put(char32_t glyph) {
    if (row_ < 0 || row_ >= kRows || column_ < 0 || column_ >= kColumns) return;
    cells_[row_][column_] = Cell{glyph, attribute_};
    if (column_ < kColumns - 1) ++column_;
  }

  std::array<std::array<Cell, kColumns>, kRows> cells_{};
  std::string attribute_ = "0";
  int row_ = 0;
  int column_ = 0;
};

TEST(StalledTerminalTest, OutputWrittenWhileTheTerminalDidNotReadArrivesWhole) {
  const struct {
    const char* name;
    bool non_blocking;
  } cases[] = {
      {"non-blocking terminal", true},
      {"blocking terminal", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PseudoTerminalOptions options;
    // Without erasing in the background colour every cell is written, so
    // the frames are large.
    options.environment = {{"TERM", "screen-256color"}, {"LC_ALL", "C.UTF-8"}};
    options.non_blocking = c.non_blocking;
    // Its controlling terminal, so that a change of size signals it.
    options.session = TerminalSessionKind::kOrphanedGroup;
    PseudoTerminalRun run(QUANTORAMICS_PROGRAM, options);
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.ReadUntil("Hit letter of choice"));
    run.ReadFor(std::chrono::milliseconds(200));
    ScreenModel menu;
    menu.Feed(run.output());

    ASSERT_TRUE(StartBandsAndStopReading(run));
    run.Resize(80, 25);
    // Still not reading, a key ends the bands: the menu's frame goes to
    // the full terminal, and then the program waits for a key, with no
    // later frame to mend a frame that was lost.
    ASSERT_TRUE(run.Send("x"));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    run.ReadFor(std::chrono::milliseconds(500));
    ScreenModel after;
    after.Feed(run.output());
    EXPECT_EQ(after.Differences(menu), 0) << "row 1: " << after.RowText(1) << "\nrow 17: "
                                          << after.RowText(17);
    EXPECT_FALSE(run.WaitForEnd(std::chrono::milliseconds(10)).has_value()) << "it ended";
  }
}

}  // namespace

}  // namespace quantoramics
