// Tests of the screen as plain text.
#include "console/ansi/screen_text.h"

#include <gtest/gtest.h>

#include <string>

namespace quantoramics {

namespace {

// The background comes before the foreground in this constructor. The colours differ from light
// grey on black, so the expected texts also show that colour leaves no trace in the output.
constexpr ColourAttribute kYellowOnBlue(PcColour::kBlue, PcColour::kYellow);

// Puts one character in each cell from the given place on. Nothing wraps here, so the caller keeps
// the text within its row, and the screen's cursor stays where it was.
void Write(Screen& screen, int row, int column, const std::string& text) {
  for (char c : text) screen.At(row, column++) = Cell{static_cast<std::uint8_t>(c), kYellowOnBlue};
}

TEST(ScreenTextTest, RowsUpToTheCursorWithoutTrailingBlanks) {
  const struct {
    const char* name;
    int cursor_row;
    int cursor_column;
    const char* text;
  } cases[] = {
      {"a blank cursor row at column 1 is left out", 3, 1, "Menu\r\n  two  x\r\n"},
      {"a cursor further on keeps its row", 3, 4, "Menu\r\n  two  x\r\n\r\n"},
      {"a written cursor row is kept", 2, 1, "Menu\r\n  two  x\r\n"},
      {"the cursor in row 1 of a blank screen: nothing", 1, 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    // The case with the cursor in row 1 skips the writing and so gets an empty screen.
    if (c.cursor_row > 1) {
      Write(screen, 1, 1, "Menu");
      Write(screen, 2, 3, "two  x");
    }
    screen.cursor_row = c.cursor_row;
    screen.cursor_column = c.cursor_column;
    EXPECT_EQ(ScreenText(screen, true), c.text);
  }
}

TEST(ScreenTextTest, GlyphsInUtf8OrTheirAsciiStandIns) {
  Screen screen;
  const std::uint8_t box[] = {201, 205, 187, 1, 65};
  // The bytes are PC character codes: 201, 205 and 187 draw a double-lined box top, and 1 is the
  // smiling face. Columns count from 1, the array from 0.
  for (int i = 0; i < 5; ++i) screen.At(1, i + 1) = Cell{box[i], kLightGreyOnBlack};
  screen.cursor_row = 2;
  EXPECT_EQ(ScreenText(screen, true), "╔═╗☺A\r\n");
  EXPECT_EQ(ScreenText(screen, false), "+=+@A\r\n");
}

}  // namespace

}  // namespace quantoramics
