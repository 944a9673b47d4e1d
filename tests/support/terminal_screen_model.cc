/*
 * Interprets terminal output and keeps the cells, cursor and attribute that result, so that
 * screens can be compared and searched. Feed splits the bytes into control sequences for Control
 * and characters for Put, which share a cursor counted from 0, while RowText counts rows from 1.
 * Nothing of an unfinished sequence is kept between calls, so each call to Feed must end on a
 * whole sequence or character.
 */
#include "support/terminal_screen_model.h"

namespace quantoramics {

void ScreenModel::Feed(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == 0x1b && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      std::size_t end = i + 2;
      while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7e)) ++end;
      if (end >= bytes.size()) return;
      Control(bytes.substr(i + 2, end - i - 2), bytes[end]);
      i = end + 1;
    } else if (byte == 0x1b) {
      i += 2;  // no frame sends other escapes
    } else if (byte < 0x20) {
      ++i;
    } else {
      // One UTF-8 character.
      int length = byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc0 ? 2 : 1;
      // The mask keeps the payload bits of the lead byte. For the bytes e2 96 88 the length is 3
      // and the mask 0x0f, leaving 2; the two following bytes add six bits each, giving 0x96 and
      // then 0x2588.
      char32_t glyph = length == 1 ? byte : byte & (0x3f >> (length - 1));
      for (int k = 1; k < length && i + k < bytes.size(); ++k) {
        glyph = glyph << 6 | (static_cast<unsigned char>(bytes[i + k]) & 0x3f);
      }
      Put(glyph);
      i += static_cast<std::size_t>(length);
    }
  }
}

int ScreenModel::Differences(const ScreenModel& other) const {
  int count = 0;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      if (!(cells_[row][column] == other.cells_[row][column])) ++count;
    }
  }
  return count;
}

std::string ScreenModel::RowText(int row) const {
  std::string text;
  for (const Cell& cell : cells_[row - 1]) {
    // One character per cell keeps positions in the text equal to columns.
    text += cell.glyph < 0x80 ? static_cast<char>(cell.glyph) : '?';
  }
  return text;
}

bool ScreenModel::Shows(std::string_view text) const {
  for (int row = 1; row <= kRows; ++row) {
    if (RowText(row).find(text) != std::string::npos) return true;
  }
  return false;
}

void ScreenModel::Control(std::string_view parameters, char final) {
  const int first =
      parameters.empty() || parameters[0] == '?' ? 0 : std::stoi(std::string(parameters));
  switch (final) {
    case 'H': {
      const std::size_t semicolon = parameters.find(';');
      // The sequence counts from 1 and the cursor from 0: "3;10" gives row 2 and column 9, and no
      // parameters give the top left corner.
      row_ = parameters.empty() ? 0 : first - 1;
      column_ = semicolon == std::string_view::npos
                    ? 0
                    : std::stoi(std::string(parameters.substr(semicolon + 1))) - 1;
      break;
    }
    case 'J':
      for (auto& row : cells_) row.fill(Cell{' ', attribute_});
      break;
    case 'X':
      // Blanks cells from the cursor on without moving it, stopping at the row's end.
      for (int k = 0; k < first && column_ + k < kColumns; ++k) {
        cells_[row_][column_ + k] = Cell{' ', attribute_};
      }
      break;
    // The attribute is the parameter text itself and replaces the previous one, so cells compare
    // equal only if their texts match.
    case 'm': attribute_ = parameters.empty() ? "0" : std::string(parameters); break;
    default: break;
  }
}

void ScreenModel::Put(char32_t glyph) {
  if (row_ < 0 || row_ >= kRows || column_ < 0 || column_ >= kColumns) return;
  cells_[row_][column_] = Cell{glyph, attribute_};
  // The cursor stays in the last column, so a further character overwrites that cell instead of
  // wrapping.
  if (column_ < kColumns - 1) ++column_;
}

}  // namespace quantoramics
