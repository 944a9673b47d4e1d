// The code page 437 glyphs as the Windows console draws them: UTF-16 code
// units, one per character code.
#ifndef QUANTORAMICS_CONSOLE_WINDOWS_CODE_PAGE_GLYPHS_H_
#define QUANTORAMICS_CONSOLE_WINDOWS_CODE_PAGE_GLYPHS_H_

#include <array>
#include <cstdint>
#include <optional>

namespace quantoramics {

// The glyph of every character code 0..255, from the system's own table of
// code page 437 with its graphic symbols for the control codes (1 is a
// smiling face, 13 a note); code 0 is a blank, as on the PC's screen.
class CodePageGlyphs {
 public:
  CodePageGlyphs();

  // The UTF-16 code unit that draws `code`.
  wchar_t Glyph(std::uint8_t code) const { return glyphs_[code]; }

  // The character code of a typed UTF-16 character: control codes (below
  // 32) as they are, DEL as Backspace (8), any other character by its
  // glyph; nothing for a character that code page 437 has no glyph for.
  std::optional<std::uint8_t> CodeForTyped(wchar_t typed) const;

 private:
  std::array<wchar_t, 256> glyphs_{};
};

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_WINDOWS_CODE_PAGE_GLYPHS_H_
