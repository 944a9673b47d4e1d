// The code page 437 glyph of every character code, as the terminal shows it.
#ifndef QUANTORAMICS_CONSOLE_ANSI_GLYPH_TABLE_H_
#define QUANTORAMICS_CONSOLE_ANSI_GLYPH_TABLE_H_

#include <cstdint>
#include <optional>
#include <string_view>

namespace quantoramics {

// The bytes that draw `code` (0..255). When `utf8`, its code page 437 glyph
// in UTF-8: the graphic symbols for 1..31 and 127 (1 is U+263A, 127 U+2302),
// ASCII for 32..126 and the accented letters, line drawing and symbols for
// 128..255; code 0 shows as a blank. Otherwise one printable ASCII character
// standing in for the glyph: itself for 32..126, "+", "-", "|", "=" or "#"
// for line drawing and blocks, a look-alike letter or "?" for the rest.
std::string_view GlyphBytes(std::uint8_t code, bool utf8);

// The character code whose glyph is `code_point`, for typed UTF-8 text;
// nothing when code page 437 has no such glyph. Never gives 0.
std::optional<std::uint8_t> CodeForGlyph(char32_t code_point);

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_ANSI_GLYPH_TABLE_H_
