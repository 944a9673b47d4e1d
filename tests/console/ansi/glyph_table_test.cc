#include "console/ansi/glyph_table.h"

#include <gtest/gtest.h>

#include <set>

namespace quantoramics {

namespace {

TEST(GlyphTableTest, CodesShowTheirCodePage437Glyphs) {
  struct Case {
    int code;
    const char* utf8;
  };
  const Case cases[] = {
      {0, " "},       {1, "☺"},  {2, "☻"},  {3, "♥"},  {7, "•"},  {8, "◘"},  {13, "♪"},
      {27, "←"},      {31, "▼"}, {32, " "},  {65, "A"},  {126, "~"}, {127, "⌂"}, {128, "Ç"},
      {155, "¢"},     {176, "░"}, {179, "│"}, {186, "║"}, {187, "╗"}, {188, "╝"}, {196, "─"},
      {200, "╚"},     {201, "╔"}, {205, "═"}, {219, "█"}, {224, "α"}, {227, "π"}, {254, "■"},
      {255, "\u00a0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GlyphUtf8(static_cast<std::uint8_t>(c.code)), c.utf8) << c.code;
  }
}

TEST(GlyphTableTest, EveryCodeButBlanksHasItsOwnGlyphAndReadsBack) {
  std::set<char32_t> seen;
  for (int code = 1; code < 256; ++code) {
    const char32_t point = GlyphCodePoint(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(point >= 32) << code;  // never a control character
    EXPECT_TRUE(seen.insert(point).second) << "code " << code << " repeats a glyph";
    EXPECT_EQ(CodeForGlyph(point), code);
  }
  EXPECT_EQ(CodeForGlyph(0), std::nullopt);
  EXPECT_EQ(CodeForGlyph(0x20AC), std::nullopt);  // the euro sign is not in the code page
}

TEST(GlyphTableTest, AsciiStandInsArePrintableAndDrawBoxes) {
  for (int code = 0; code < 256; ++code) {
    const char c = GlyphAscii(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(c >= 32 && c < 127) << code;
    if (code >= 32 && code < 127) {
      EXPECT_EQ(c, code);
    }
  }
  EXPECT_EQ(GlyphAscii(201), '+');
  EXPECT_EQ(GlyphAscii(205), '=');
  EXPECT_EQ(GlyphAscii(186), '|');
  EXPECT_EQ(GlyphAscii(196), '-');
  EXPECT_EQ(GlyphAscii(219), '#');
}

}  // namespace

}  // namespace quantoramics
