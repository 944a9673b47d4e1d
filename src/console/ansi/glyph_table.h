// The code page 437 glyph of every character code, as the terminal shows it.
#ifndef QUANTORAMICS_CONSOLE_ANSI_GLYPH_TABLE_H_
#define QUANTORAMICS_CONSOLE_ANSI_GLYPH_TABLE_H_

#include <cstdint>
#include <optional>
#include <string_view>

namespace quantoramics {

// The Unicode code point of the glyph of `code` (0..255): the graphic
// symbols for 1..31 and 127 (1 is U+263A, 127 U+2302), ASCII for 32..126 and
// the accented letters, line drawing and symbols for 128..255. Code 0 shows
// as a blank.
char32_t GlyphCodePoint(std::uint8_t code);

// The bytes that draw `code` in a UTF-8 terminal: its glyph in UTF-8.
std::string_view GlyphUtf8(std::uint8_t code);

// One printable ASCII character standing in for the glyph of `code` in a
// terminal without UTF-8: itself for 32..126, "+", "-", "|", "=" or "#" for
// line drawing and blocks, a look-alike letter or "?" for the rest.
char GlyphAscii(std::uint8_t code);

// The bytes that draw `code`: its glyph in UTF-8 when `utf8`, otherwise its
// ASCII stand-in.
std::string_view GlyphBytes(std::uint8_t code, bool utf8);

// The character code whose glyph is `code_point`, for typed UTF-8 text;
// nothing when code page 437 has no such glyph. Never gives 0.
std::optional<std::uint8_t> CodeForGlyph(char32_t code_point);

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_ANSI_GLYPH_TABLE_H_
