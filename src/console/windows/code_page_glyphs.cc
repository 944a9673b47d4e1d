#include "console/windows/code_page_glyphs.h"

#include <windows.h>

namespace quantoramics {

namespace {

constexpr unsigned kCodePage437 = 437;
constexpr wchar_t kDel = 127;  // what some consoles give for Backspace

}  // namespace

CodePageGlyphs::CodePageGlyphs() {
  char codes[256];
  for (int code = 0; code < 256; ++code) codes[code] = static_cast<char>(code);
  // MB_USEGLYPHCHARS gives the symbols for 1..31 and 127 (a house) instead
  // of the control codes.
  if (MultiByteToWideChar(kCodePage437, MB_USEGLYPHCHARS, codes, 256, glyphs_.data(), 256) !=
      256) {
    // No code page 437 on this system: ASCII at least shows, the rest as "?".
    for (int code = 0; code < 256; ++code) {
      glyphs_[code] = code >= 32 && code < 127 ? static_cast<wchar_t>(code) : L'?';
    }
  }
  glyphs_[0] = L' ';
}

std::optional<std::uint8_t> CodePageGlyphs::CodeForTyped(wchar_t typed) const {
  if (typed == kDel) return 8;
  if (typed < 32) return static_cast<std::uint8_t>(typed);
  if (typed < 127) return static_cast<std::uint8_t>(typed);
  for (int code = 1; code < 256; ++code) {
    if (code >= 32 && code < 127) continue;
    if (glyphs_[code] == typed) return static_cast<std::uint8_t>(code);
  }
  return std::nullopt;
}

}  // namespace quantoramics
