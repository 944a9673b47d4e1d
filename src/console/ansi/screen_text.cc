#include "console/ansi/screen_text.h"

#include "console/ansi/glyph_table.h"

namespace quantoramics {

std::string ScreenText(const Screen& screen, bool utf8) {
  int last = screen.cursor_row;
  if (screen.cursor_column == 1 &&
      screen.RowText(last).find_first_not_of(' ') == std::string::npos) {
    --last;
  }
  std::string text;
  for (int row = 1; row <= last; ++row) {
    std::string line;
    for (const Cell& cell : screen.Row(row)) line += GlyphBytes(cell.character, utf8);
    line.erase(line.find_last_not_of(' ') + 1);
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace quantoramics
