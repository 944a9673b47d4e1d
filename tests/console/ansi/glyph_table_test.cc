/*
 * Checks the mapping between one-byte codes and glyphs in both directions. With GlyphBytes' second
 * argument true, the tests compare UTF-8 bytes and take them back to codes through CodePoint and
 * CodeForGlyph; with it false, each code must give one printable ASCII character.
 */
#include "console/ansi/glyph_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace quantoramics {

namespace {

// The code point of a glyph's UTF-8 bytes (one to three of them).
char32_t CodePoint(std::string_view utf8) {
  const auto byte = [&](std::size_t i) {
    // Going through unsigned char keeps bytes from 0x80 up from being sign-extended where char is
    // signed.
    return static_cast<char32_t>(static_cast<unsigned char>(utf8[i]));
  };
  switch (utf8.size()) {
    case 1:
      return byte(0);
    case 2:
      return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    default:
      // For code 201 the bytes E2 95 94 give 0x2000 | 0x540 | 0x14, which is U+2554.
      return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
  }
}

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
    EXPECT_EQ(GlyphBytes(static_cast<std::uint8_t>(c.code), true), c.utf8) << c.code;
  }
}

TEST(GlyphTableTest, EveryCodeButBlanksHasItsOwnGlyphAndReadsBack) {
  std::set<char32_t> seen;
  // Starts at 1 because code 0 shows the same space as code 32, so it would count as a repeat and
  // could not read back as itself.
  for (int code = 1; code < 256; ++code) {
    const char32_t point = CodePoint(GlyphBytes(static_cast<std::uint8_t>(code), true));
    EXPECT_TRUE(point >= 32) << code;  // never a control character
    EXPECT_TRUE(seen.insert(point).second) << "code " << code << " repeats a glyph";
    EXPECT_EQ(CodeForGlyph(point), code);
  }
  EXPECT_EQ(CodeForGlyph(0), std::nullopt);
  EXPECT_EQ(CodeForGlyph(0x20AC), std::nullopt);  // the euro sign is not in the code page
}

TEST(GlyphTableTest, AsciiStandInsArePrintableAndDrawBoxes) {
  const auto stand_in = [](int code) {
    const std::string_view bytes = GlyphBytes(static_cast<std::uint8_t>(code), false);
    return bytes.size() == 1 ? bytes[0] : '\0';  // '\0': not one character
  };
  for (int code = 0; code < 256; ++code) {
    const char c = stand_in(code);
    EXPECT_TRUE(c >= 32 && c < 127) << code;
    if (code >= 32 && code < 127) {
      EXPECT_EQ(c, code);
    }
  }
  EXPECT_EQ(stand_in(201), '+');
  EXPECT_EQ(stand_in(205), '=');
  EXPECT_EQ(stand_in(186), '|');
  EXPECT_EQ(stand_in(196), '-');
  EXPECT_EQ(stand_in(219), '#');
}

}  // namespace

}  // namespace quantoramics
