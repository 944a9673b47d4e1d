/*
 * Leaves the layout of lines to TextOfScreen and supplies only each code's bytes, through
 * GlyphBytes.
 */
#include "console/ansi/screen_text.h"

#include "console/ansi/glyph_table.h"

namespace quantoramics {

std::string ScreenText(const Screen& screen, bool utf8) {
  return TextOfScreen<std::string>(
      screen, [utf8](std::uint8_t code) { return GlyphBytes(code, utf8); });
}

}  // namespace quantoramics
