#include "support/menu_rows.h"

#include <fstream>
#include <stdexcept>
#include <string_view>

namespace quantoramics {

namespace {

// The file is UTF-8, as a terminal or the page shows the menu; these are the
// only glyphs beyond ASCII that it draws: the title box's double lines.
struct BoxGlyph {
  std::string_view utf8;
  char code;
};
constexpr BoxGlyph kBoxGlyphs[] = {
    {"\u2554", '\xC9'}, {"\u2557", '\xBB'}, {"\u255A", '\xC8'},
    {"\u255D", '\xBC'}, {"\u2550", '\xCD'}, {"\u2551", '\xBA'},
};

std::string CharacterCodes(std::string_view line) {
  std::string codes;
  while (!line.empty()) {
    if (static_cast<unsigned char>(line.front()) < 0x80) {
      codes += line.front();
      line.remove_prefix(1);
      continue;
    }
    bool known = false;
    for (const BoxGlyph& glyph : kBoxGlyphs) {
      if (line.starts_with(glyph.utf8)) {
        codes += glyph.code;
        line.remove_prefix(glyph.utf8.size());
        known = true;
        break;
      }
    }
    if (!known) throw std::runtime_error("menu_rows.txt: a glyph the menu does not draw");
  }
  return codes;
}

}  // namespace

std::vector<std::string> MenuRows() {
  std::ifstream file(QUANTORAMICS_MENU_ROWS_FILE);
  if (!file) throw std::runtime_error("cannot read " QUANTORAMICS_MENU_ROWS_FILE);
  constexpr std::string_view kVersionMark = "@VERSION@";
  std::vector<std::string> rows;
  for (std::string line; std::getline(file, line);) {
    if (const std::size_t at = line.find(kVersionMark); at != std::string::npos) {
      line.replace(at, kVersionMark.size(), QUANTORAMICS_VERSION);
    }
    std::string row = CharacterCodes(line);
    row.erase(row.find_last_not_of(' ') + 1);
    rows.push_back(row);
  }
  return rows;
}

}  // namespace quantoramics
